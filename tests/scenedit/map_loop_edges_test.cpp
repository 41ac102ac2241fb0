// The map's commands at the edges of the map: structures moved or added so
// that their footprint would reach past the last row or column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/map/map_commands.h"
#include "scenedit/operations.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

class MapEdgeTest : public AppTest {
 protected:
  OrvaneState& Map() {
    WriteFile("SCENA001.INI", JoinLines({"[Atreides]", "Brain=Human", "[UNITS]",
                                         "ID001=Atreides,Tank,256,200,64,Guard", "[STRUCTURES]",
                                         "ID002=Atreides,Palace,256,1500"}));
    OrvaneState& state = LoadedState();
    DrawMap(state);
    session_ = StartMapSession(state);
    return state;
  }
  void Key(int cell, toolkit::KeyCode key) {
    session_.cursor.row = CellRow(cell);
    session_.cursor.column = CellColumn(cell);
    ASSERT_TRUE(MapKey(*state_, session_, key));
    RedrawCursorAndPanel(*state_, session_.cursor, session_.currentHouse);
  }
  MapSession session_;
};

TEST_F(MapEdgeTest, StructuresReachingPastTheEdgeKeepTheMapWhole) {
  OrvaneState& state = Map();
  int source = 1500;
  for (int target : {64, 4096, 4032, 4095}) {
    Key(source, 'M');
    Key(target, 'M');
    EXPECT_EQ(state.document.Line(6), "ID002=Atreides,Palace,256," + std::to_string(target));
    source = target;
  }
  // A full redraw keeps the white bars that frame the map.
  Key(1, '*');
  for (int y = 0; y < 456; y += 5) EXPECT_EQ(machine_->display.GetPixel(452, y), 15) << y;
  for (int x = 0; x < 456; x += 5) EXPECT_EQ(machine_->display.GetPixel(x, 452), 15) << x;
  // Adds on the last column and the last cell go through without harm.
  for (int cell : {64, 4096}) {
    Key(cell, k::kAltT);
    Key(cell, k::kAltC);
  }
  EXPECT_EQ(state.document.lineCount, 10);
}

TEST_F(MapEdgeTest, ConvertLooksForTheHouseNamesInOrderAndCaseSensitively) {
  const struct {
    const char* line;
    const char* want;  // with the current house Fremen
  } cases[] = {
      {"ID001=Atreides,Tank,256,200,64,Guard", "ID001=Fremen,Tank,256,200,64,Guard"},
      // Atreides is looked for before Ordos, wherever it stands.
      {"ID001=Ordos,Tank,256,200,64,Atreides", "ID001=Ordos,Tank,256,200,64,Fremen"},
      // Names in capitals are not found: the line stays.
      {"ID001=ATREIDES,Tank,256,200,64,Guard", "ID001=ATREIDES,Tank,256,200,64,Guard"},
  };
  for (const auto& c : cases) {
    OrvaneState& state = Map();
    state.document.SetLine(4, c.line);
    state.grid.Cell(200).Fline = 4;
    session_.currentHouse = 5;
    Key(200, k::kBackspace);
    EXPECT_EQ(state.document.Line(4), c.want);
  }
}

}  // namespace
}  // namespace orvane::testing
