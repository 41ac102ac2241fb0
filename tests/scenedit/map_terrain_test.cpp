// The terrain under the map view: T switches it on and off; on, free cells
// show their landscape class, units and structures stay visible, the area
// outside MapScale is hatched and the panel names the cursor cell's class;
// off, the picture is the plain map's, pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/map/map_commands.h"
#include "scenedit/map/terrain_view.h"
#include "scenedit/operations.h"
#include "tests/scenedit/app_fixture.h"

namespace orvane::testing {
namespace {

// Seed 353, MapScale 1 (rows and columns 16..47 of the game). Editor cell n
// stands on game cell n: 1626..1629 and 1690..1693 are entire rock, 1300
// and 1365 sand, 1962 partial mountain.
const std::vector<std::string> kTerrainLines = {
    "[BASIC]",                                // 1
    "MapScale=1",                             // 2
    "TacticalPos=1616",                       // 3
    "[MAP]",                                  // 4
    "Seed=353",                               // 5
    "Bloom=1819",                             // 6
    "Field=2274",                             // 7
    "[Atreides]",                             // 8
    "Brain=Human",                            // 9
    "[UNITS]",                                // 10
    "ID001=Atreides,Tank,256,1300,64,Guard",  // 11
    "[STRUCTURES]",                           // 12
    "ID001=Atreides,Const Yard,256,1626",     // 13
};

class MapTerrainTest : public AppTest {
 protected:
  OrvaneState& Map(const std::vector<std::string>& lines = kTerrainLines) {
    WriteFile("SCENA001.INI", JoinLines(lines));
    OrvaneState& state = LoadedState();
    DrawMap(state);
    session_ = StartMapSession(state);
    RedrawCursorAndPanel(state, session_.cursor, session_.currentHouse);
    return state;
  }
  void Key(toolkit::KeyCode key) {
    ASSERT_TRUE(MapKey(*state_, session_, key));
    RedrawCursorAndPanel(*state_, session_.cursor, session_.currentHouse);
  }
  void Goto(int cell) {
    session_.cursor.MarkLeft();
    session_.cursor.row = CellRow(cell);
    session_.cursor.column = CellColumn(cell);
    RedrawCursorAndPanel(*state_, session_.cursor, session_.currentHouse);
  }
  std::vector<std::uint8_t> Pixels() const {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) pixels.push_back(machine_->display.GetPixel(x, y));
    }
    return pixels;
  }
  // Pixel (dx, dy) of editor cell n.
  std::uint8_t At(int cell, int dx, int dy) const {
    return machine_->display.GetPixel(7 * (CellColumn(cell) - 1) + dx,
                                      7 * (CellRow(cell) - 1) + dy);
  }
  // The panel's two terrain rows, joined by " / ", without trailing blanks.
  std::string Status() const {
    auto panel = [this](int row) {
      std::string text = Row(row).size() >= 58 ? Row(row).substr(58) : "";
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    };
    return panel(kTerrainStatusRow) + " / " + panel(kTerrainStatusRow + 1);
  }
  MapSession session_;
};

TEST_F(MapTerrainTest, OffIsThePlainMapPixelForPixel) {
  Map();
  const std::vector<std::uint8_t> plain = Pixels();
  const std::string text = Screen();
  Key('T');
  EXPECT_NE(Pixels(), plain);
  Key('t');
  EXPECT_EQ(Pixels(), plain);
  EXPECT_EQ(Screen(), text);
}

TEST_F(MapTerrainTest, FreeCellsShowTheirClass) {
  Map();
  Key('T');
  const struct {
    int cell;
    std::uint8_t colour;
  } cells[] = {
      {1365, 6},  // sand
      {1628, 8},  // entire rock beside the Const Yard
      {1819, 5},  // a bloom
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.cell);
    EXPECT_EQ(At(cell.cell, 0, 0), cell.colour);
    EXPECT_EQ(At(cell.cell, 3, 4), cell.colour);
    EXPECT_EQ(At(cell.cell, 6, 3), 0);  // the grid line stays black
  }
}

TEST_F(MapTerrainTest, StructureOnRockAndUnitOnSandStayVisible) {
  Map();
  Key('T');
  // The Const Yard (2 x 2 on 1626) keeps its black frame and Atreides blue.
  EXPECT_EQ(At(1626, 0, 0), 0);
  EXPECT_EQ(At(1626, 2, 2), kStructureColour[1]);
  EXPECT_EQ(At(1626, 11, 11), kStructureColour[1]);
  // The Tank on sand: its outline, a black ring, the sand in the middle.
  EXPECT_EQ(At(1300, 0, 0), kUnitColour[1]);
  EXPECT_EQ(At(1300, 5, 5), kUnitColour[1]);
  EXPECT_EQ(At(1300, 1, 1), 0);
  EXPECT_EQ(At(1300, 2, 2), 6);
  EXPECT_EQ(At(1300, 3, 3), 6);
}

TEST_F(MapTerrainTest, OutsideThePlayableAreaIsHatched) {
  Map();
  Key('T');
  // Cell 72 (game row 1) is sand outside rows 16..47: every other pixel black.
  ASSERT_EQ(state_->terrain.ClassAt(72), 0);
  EXPECT_EQ(At(72, 0, 0), 6);
  EXPECT_EQ(At(72, 1, 0), 0);
  EXPECT_EQ(At(72, 0, 1), 0);
  EXPECT_EQ(At(72, 1, 1), 6);
  // Inside, sand is solid.
  EXPECT_EQ(At(1365, 1, 0), 6);
}

TEST_F(MapTerrainTest, StartViewIsFramed) {
  Map();
  Key('T');
  // TacticalPos 1616: game row 25, column 16; the frame runs on the grid
  // line right of cell 1615 and below cell 1552.
  EXPECT_EQ(At(1615, 6, 3), kViewFrameColour);
  EXPECT_EQ(At(1616 - 64, 3, 6), kViewFrameColour);
  EXPECT_EQ(At(1616 + 14, 6, 3), kViewFrameColour);
  EXPECT_EQ(At(1616 + 9 * 64, 3, 6), kViewFrameColour);
  EXPECT_EQ(At(1616 + 10 * 64, 6, 3), 0);
}

TEST_F(MapTerrainTest, PanelNamesTheCursorCellsClassAndTheCursorIsWhite) {
  Map();
  Key('T');
  Goto(1628);
  EXPECT_EQ(Status(), "Terrain {T} / entire rock");
  EXPECT_EQ(At(1628, 0, 0), kTerrainCursorColour);
  EXPECT_EQ(At(1628, 1, 2), 0);
  Goto(1962);
  EXPECT_EQ(Status(), "Terrain {T} / partial mountain");
  EXPECT_EQ(At(1628, 0, 0), 8);  // the cell left behind shows its rock again
  Goto(72);
  EXPECT_EQ(Status(), "Terrain {T} outside / sand");
  Goto(2279);  // 5 cells right of the field's centre, on sand: its ragged rim
  EXPECT_EQ(Status(), "Terrain {T} / sand +spice?");
  Goto(4096);
  EXPECT_EQ(Status(), "Terrain {T} / none (no game cell)");
}

TEST_F(MapTerrainTest, NoSeedNoTerrain) {
  std::vector<std::string> lines = kTerrainLines;
  lines[4] = "Seed=";
  Map(lines);
  const std::vector<std::uint8_t> plain = Pixels();
  Key('T');
  EXPECT_EQ(Status(), "Terrain {T} / none: Seed= no number");
  EXPECT_EQ(At(1365, 0, 0), 7);  // the plain empty cell
}

}  // namespace
}  // namespace orvane::testing
