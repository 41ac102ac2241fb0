// Map geometry: cell numbers, footprints, space states and the grid records.
#include "scenedit/map/map_grid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace orvane {
namespace {

TEST(MapGrid, CellNumbersAndRowsAndColumns) {
  struct Case {
    int row, column, cell;
  };
  const std::vector<Case> cases = {
      {1, 1, 1}, {1, 64, 64}, {2, 1, 65}, {64, 64, 4096}, {24, 28, 1500}, {64, 1, 4033},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellNumber(c.row, c.column), c.cell);
    EXPECT_EQ(CellRow(c.cell), c.row) << c.cell;
    EXPECT_EQ(CellColumn(c.cell), c.column) << c.cell;
  }
  for (int n = 1; n <= kCellCount; ++n) ASSERT_EQ(CellNumber(CellRow(n), CellColumn(n)), n);
}

// A footprint lists consecutive cell numbers per row, each row 64 further on. So anchor 63 at 3
// wide runs 63, 64, 65, where 65 is row 2, column 1. Anything past cell 4096 is dropped: 4095 at 3
// x 3 keeps only 4095 and 4096. A zero size gives an empty list.
TEST(MapGrid, FootprintsWrapAtTheRightEdgeAndStopAtTheLastCell) {
  struct Case {
    int anchor, x, y;
    std::vector<std::int16_t> cells;
  };
  const std::vector<Case> cases = {
      {1500, 2, 2, {1500, 1501, 1564, 1565}},
      {63, 3, 3, {63, 64, 65, 127, 128, 129, 191, 192, 193}},
      {700, 1, 1, {700}},
      {4096, 2, 2, {4096}},
      {4030, 3, 2, {4030, 4031, 4032, 4094, 4095, 4096}},
      {4095, 3, 3, {4095, 4096}},
      {10, 0, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FootprintCells(c.anchor, c.x, c.y), c.cells) << c.anchor;
}

// A type of 0 is vacant only while the part is 0, and in use otherwise. Types 1 to 3 ignore the
// part. Any other type, negative ones included, is kOther.
TEST(MapGrid, SpaceStates) {
  struct Case {
    std::int16_t type, part;
    SpaceState state;
  };
  const std::vector<Case> cases = {
      {0, 0, SpaceState::kVacant},      {0, 1500, SpaceState::kInUse},
      {1, 0, SpaceState::kUnit},        {1, 77, SpaceState::kUnit},
      {2, 1500, SpaceState::kBuilding}, {3, 2000, SpaceState::kConcreteOrWall},
      {4, 0, SpaceState::kOther},       {-1, 5, SpaceState::kOther},
  };
  for (const Case& c : cases) {
    MapCell cell;
    cell.Ftype = c.type;
    cell.Fpart = c.part;
    EXPECT_EQ(SpaceStateOf(cell), c.state) << c.type << " " << c.part;
  }
}

// Place writes the whole record at the anchor with Fpart set to it. The other footprint cells,
// such as 1565 one row down and one column right, only name the anchor as occupant and carry no
// line.
TEST(MapGrid, PlaceMarksTheFootprintAndClearCopiesTheBlankRecord) {
  MapGrid grid;
  MapCell windtrap{7, 2, kCellStructure, 17, 0, 2, 2, 0};
  ASSERT_TRUE(grid.Place(1500, windtrap));
  windtrap.Fpart = 1500;
  EXPECT_EQ(grid.Record(1500), windtrap);
  EXPECT_EQ(grid.Occupant(1565), 1500);
  EXPECT_EQ(grid.Record(1565).Fline, 0);

  // A unit placed on a footprint cell takes that cell over completely.
  ASSERT_TRUE(grid.Place(1501, MapCell{9, 1, kCellUnit, 0, 13, 1, 1, 0}));
  EXPECT_EQ(grid.Record(1501), (MapCell{9, 1, kCellUnit, 0, 13, 1, 1, 1501}));
  EXPECT_EQ(grid.StateOf(1501), SpaceState::kUnit);

  // Cells 0 and 4097 fall outside 1..4096, so they are refused, and record 0 stays blank.
  EXPECT_FALSE(grid.Place(0, windtrap));
  EXPECT_FALSE(grid.Place(4097, windtrap));
  EXPECT_EQ(grid.Record(0), MapCell{});

  // Clear resets every record, 0 included.
  grid.Clear();
  for (int n = 0; n <= kCellCount; ++n) ASSERT_EQ(grid.Record(n), MapCell{}) << n;
}

TEST(MapGrid, ExchangeSwapsWholeRecordsAndRecordZeroCannotBeWritten) {
  MapGrid grid;
  grid.Place(700, MapCell{3, 2, kCellUnit, 0, 7, 1, 1, 0});
  grid.Exchange(700, 705);
  // Fpart is set by hand after the swap, before the whole record is compared.
  grid.Cell(705).Fpart = 705;
  EXPECT_EQ(grid.Record(705), (MapCell{3, 2, kCellUnit, 0, 7, 1, 1, 705}));
  EXPECT_EQ(grid.Record(700), MapCell{});

  // Cell refuses 0 and anything past 4096, while Record reads 0 through 4096 and throws only
  // outside that.
  EXPECT_THROW(grid.Cell(0), std::out_of_range);
  EXPECT_THROW(grid.Cell(4097), std::out_of_range);
  EXPECT_THROW(grid.Record(-1), std::out_of_range);
  EXPECT_NO_THROW(grid.Record(4096));
}

}  // namespace
}  // namespace orvane
