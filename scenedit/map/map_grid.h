// The occupancy of the 64 x 64 cell battlefield: one record per cell saying
// which scenario entry stands on it.
//
// Cells are numbered 1..4096 row by row from the top left:
//   n = 64 * (row - 1) + column, row and column 1..64.
// The same number is the position written in scenario entries. The grid is
// derived data: the document evaluation empties it and fills it from the
// scenario lines; nothing in it is ever saved.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace orvane {

inline constexpr int kMapSide = 64;
inline constexpr int kCellCount = kMapSide * kMapSide;  // 4096

// Cell number of row `row` and column `column` (both 1..64).
constexpr std::int16_t CellNumber(int row, int column) {
  return static_cast<std::int16_t>(kMapSide * (row - 1) + column);
}
// Row (1..64) and column (1..64) of cell `n` (1..4096).
constexpr int CellRow(int n) {
  return (n - 1) / kMapSide + 1;
}
constexpr int CellColumn(int n) {
  return n - kMapSide * (CellRow(n) - 1);
}
constexpr bool IsMapCell(int n) {
  return n >= 1 && n <= kCellCount;
}

// Kinds of entry held in `MapCell::Ftype`.
inline constexpr std::int16_t kCellNone = 0;
inline constexpr std::int16_t kCellUnit = 1;
inline constexpr std::int16_t kCellStructure = 2;  // from an ID entry
inline constexpr std::int16_t kCellGeneral = 3;    // from a GEN entry (concrete, wall ...)

// One cell's record. The anchor cell of an entry (the cell its position
// names) carries all eight fields; the other cells of its footprint carry
// only `Fpart`, the anchor's cell number. All zero means vacant.
struct MapCell {
  std::int16_t Fline = 0;    // document line of the entry anchored here, 0 = none
  std::int16_t Fwho = 0;     // HouseId of that entry (1..5)
  std::int16_t Ftype = 0;    // kCellNone, kCellUnit, kCellStructure, kCellGeneral
  std::int16_t Fstruct = 0;  // structure type index (1..19) of a structure or general entry
  std::int16_t Fitem = 0;    // unit name index of a unit entry
  std::int16_t Fsize1 = 0;   // footprint width in cells (1 for a unit)
  std::int16_t Fsize2 = 0;   // footprint height in cells (1 for a unit)
  std::int16_t Fpart = 0;    // anchor of the footprint covering this cell, 0 = none

  friend bool operator==(const MapCell&, const MapCell&) = default;
};

// What the map view calls the cell under its cursor, from the cell's own record.
enum class SpaceState {
  kVacant,          // Ftype 0, Fpart 0
  kInUse,           // Ftype 0, Fpart > 0: covered by a structure anchored elsewhere
  kUnit,            // Ftype 1
  kBuilding,        // Ftype 2
  kConcreteOrWall,  // Ftype 3
  kOther,           // any other Ftype (shown with its value); also Ftype 0 with Fpart < 0
};
SpaceState SpaceStateOf(const MapCell& cell);

// The cells of a footprint `xSize` wide and `ySize` high anchored on
// `anchor`: anchor + (x - 1) + 64 * (y - 1), x = 1..xSize, y = 1..ySize, in
// that order (x fastest). The arithmetic does not stop at the right edge: a
// footprint reaching past column 64 continues in column 1 of the next rows.
// Cells outside 1..4096 do not exist and are left out.
std::vector<std::int16_t> FootprintCells(int anchor, int xSize, int ySize);

// 4097 records: record 0 is the blank template (all zero, never written),
// records 1..4096 are the cells.
class MapGrid {
 public:
  // Record n for n in 0..4096 (record 0 is the all-zero template). Throws
  // std::out_of_range for other n.
  const MapCell& Record(int n) const;
  // Writable record of cell n, n in 1..4096 only (record 0 cannot be
  // changed). Throws std::out_of_range for other n.
  MapCell& Cell(int n);

  // Every cell 1..4096 becomes a copy of record 0.
  void Clear();

  // Places an entry: cell `anchor` becomes `anchorRecord` with Fpart =
  // anchor, and every other existing cell of its Fsize1 x Fsize2 footprint
  // gets Fpart = anchor (their other fields stay). A later placement
  // overwrites an earlier one without any check. Returns false and changes
  // nothing when `anchor` is not a cell.
  bool Place(int anchor, const MapCell& anchorRecord);

  // Anchor of the footprint covering cell n (its Fpart), 0 when none.
  std::int16_t Occupant(int n) const { return Record(n).Fpart; }
  SpaceState StateOf(int n) const { return SpaceStateOf(Record(n)); }

  // Exchanges the whole records of cells a and b (both 1..4096).
  void Exchange(int a, int b);

 private:
  std::array<MapCell, kCellCount + 1> records_{};
};

}  // namespace orvane
