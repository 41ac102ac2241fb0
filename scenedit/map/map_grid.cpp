/*
 * Holds the occupancy records of the 64 x 64 map. Clear resets every cell to the blank record 0.
 * Place writes an anchor record and stamps the anchor's number into each footprint cell that
 * FootprintCells yields. SpaceStateOf classifies a record for the view.
 */
#include "scenedit/map/map_grid.h"

#include <stdexcept>
#include <utility>

namespace orvane {

SpaceState SpaceStateOf(const MapCell& cell) {
  switch (cell.Ftype) {
    case kCellNone:
      if (cell.Fpart == 0) return SpaceState::kVacant;
      // A negative Fpart with no type counts as kOther, not vacant.
      return cell.Fpart > 0 ? SpaceState::kInUse : SpaceState::kOther;
    case kCellUnit:
      return SpaceState::kUnit;
    case kCellStructure:
      return SpaceState::kBuilding;
    case kCellGeneral:
      return SpaceState::kConcreteOrWall;
    default:
      return SpaceState::kOther;
  }
}

std::vector<std::int16_t> FootprintCells(int anchor, int xSize, int ySize) {
  std::vector<std::int16_t> cells;
  if (xSize < 1 || ySize < 1) return cells;
  for (int y = 1; y <= ySize; ++y) {
    for (int x = 1; x <= xSize; ++x) {
      // Anchor 63 with a 3 x 2 footprint gives 63, 64, 65, 127, 128, 129; cell 65 is column 1 of
      // row 2, because no edge check is made.
      const long n = static_cast<long>(anchor) + (x - 1) + static_cast<long>(kMapSide) * (y - 1);
      if (n >= 1 && n <= kCellCount) cells.push_back(static_cast<std::int16_t>(n));
    }
  }
  return cells;
}

const MapCell& MapGrid::Record(int n) const {
  // Unlike Cell, n = 0 is accepted, so looking up the Fpart 0 of an unoccupied cell reads the
  // blank template.
  if (n < 0 || n > kCellCount) throw std::out_of_range("map cell out of range");
  return records_[static_cast<std::size_t>(n)];
}

MapCell& MapGrid::Cell(int n) {
  if (!IsMapCell(n)) throw std::out_of_range("map cell out of range");
  return records_[static_cast<std::size_t>(n)];
}

void MapGrid::Clear() {
  for (int n = 1; n <= kCellCount; ++n) records_[static_cast<std::size_t>(n)] = records_[0];
}

bool MapGrid::Place(int anchor, const MapCell& anchorRecord) {
  if (!IsMapCell(anchor)) return false;
  MapCell& record = Cell(anchor);
  record = anchorRecord;
  record.Fpart = static_cast<std::int16_t>(anchor);
  // The anchor is in its own footprint and gets its Fpart again; the cells are already within
  // 1..4096, so Cell cannot throw here.
  for (std::int16_t n : FootprintCells(anchor, anchorRecord.Fsize1, anchorRecord.Fsize2)) {
    Cell(n).Fpart = static_cast<std::int16_t>(anchor);
  }
  return true;
}

void MapGrid::Exchange(int a, int b) {
  std::swap(Cell(a), Cell(b));
}

}  // namespace orvane
