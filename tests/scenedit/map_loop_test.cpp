// The map loop's keys and what they do to the cursor, the current house
// and the document's lines; RunMap itself with scripted keys.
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

const std::vector<std::string> kMapLines = {
    "[Atreides]",                            // 1
    "Credits=1000",                          // 2
    "Brain=Human",                           // 3
    "[Ordos]",                               // 4
    "Credits=500",                           // 5
    "Brain=CPU",                             // 6
    "[UNITS]",                               // 7
    "ID001=Atreides,Tank,256,200,64,Guard",  // 8
    "ID007=Ordos,Quad,256,700,64,Normal",    // 9
    "ID008=Ordos,Trike,256,710,64,Normal",   // 10
    "[STRUCTURES]",                          // 11
    "GEN1000=Atreides,Wall",                 // 12
    "ID002=Ordos,Windtrap,256,1500",         // 13
};

class MapLoopTest : public AppTest {
 protected:
  OrvaneState& Map() {
    WriteFile("SCENA001.INI", JoinLines(kMapLines));
    OrvaneState& state = LoadedState();
    DrawMap(state);
    session_ = StartMapSession(state);
    return state;
  }
  void Goto(int cell) {
    session_.cursor.row = session_.cursor.previousRow = CellRow(cell);
    session_.cursor.column = session_.cursor.previousColumn = CellColumn(cell);
  }
  // One key and the panel redraw that follows it in the loop.
  bool Key(toolkit::KeyCode key) {
    const bool stay = MapKey(*state_, session_, key);
    if (stay) RedrawCursorAndPanel(*state_, session_.cursor, session_.currentHouse);
    return stay;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int n = 1; n <= state_->document.lineCount; ++n) lines.push_back(state_->document.Line(n));
    return lines;
  }
  std::string PanelRow(int row) const {
    std::string text = machine_->display.TextRow(row).substr(kPanelColumn - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  MapSession session_;
};

TEST_F(MapLoopTest, CursorKeysStayOnTheMap) {
  Map();
  const struct {
    int row, column;
    toolkit::KeyCode key;
    int wantRow, wantColumn;
  } cases[] = {
      {1, 1, k::kUp, 1, 1},       {1, 1, k::kLeft, 1, 1},
      {1, 1, k::kDown, 2, 1},     {1, 1, k::kRight, 1, 2},
      {64, 64, k::kDown, 64, 64}, {64, 64, k::kRight, 64, 64},
      {1, 1, '2', 11, 1},         {1, 1, '6', 1, 11},
      {1, 1, k::kPgDn, 11, 1},    {1, 1, k::kCtrlRight, 1, 11},
      {55, 1, '2', 55, 1},        {54, 1, '2', 64, 1},
      {11, 11, '8', 1, 11},       {10, 10, k::kPgUp, 10, 10},
      {11, 11, '4', 11, 1},       {10, 10, k::kCtrlLeft, 10, 10},
      {1, 55, '6', 1, 55},        {1, 54, '6', 1, 64},
  };
  for (const auto& c : cases) {
    session_.cursor = {};
    session_.cursor.row = c.row;
    session_.cursor.column = c.column;
    EXPECT_TRUE(Key(c.key));
    EXPECT_EQ(session_.cursor.row, c.wantRow) << c.row << "," << c.column << " key " << c.key;
    EXPECT_EQ(session_.cursor.column, c.wantColumn) << c.row << "," << c.column << " key " << c.key;
  }
  // The cell left behind is the one repainted next.
  session_.cursor = {};
  Key(k::kRight);
  EXPECT_EQ(session_.cursor.previousColumn, 1);
}

TEST_F(MapLoopTest, AltHCyclesTheHouses) {
  Map();
  EXPECT_EQ(session_.currentHouse, 1);  // the main screen's house filter
  for (int n = 0; n < 5; ++n) Key(k::kAltH);
  EXPECT_EQ(session_.currentHouse, 1);
  session_.currentHouse = 0;
  Key(k::kAltH);
  EXPECT_EQ(session_.currentHouse, 1);
  Key(k::kAltH);
  EXPECT_EQ(PanelRow(15), " [2] Ordos     {Alt-H}");
}

TEST_F(MapLoopTest, CtrlHConvertsTheAnchoredEntry) {
  OrvaneState& state = Map();
  state.document.SetLine(9, "ID007=Ordos,Quad,256,700,64,Normal");
  Goto(700);
  Key(k::kBackspace);
  EXPECT_EQ(state.document.Line(9), "ID007=Atreides,Quad,256,700,64,Normal");
  EXPECT_EQ(state.grid.Record(700).Fwho, 1);

  const std::vector<std::string> before = Lines();
  Goto(1565);  // not the Windtrap's anchor
  Key(k::kBackspace);
  Goto(1500);  // the anchor, but house 0 would write "ALL"
  session_.currentHouse = 0;
  Key(k::kBackspace);
  EXPECT_EQ(Lines(), before);
}

TEST_F(MapLoopTest, DelRemovesOnlyANamedEntry) {
  OrvaneState& state = Map();
  const int count = state.document.lineCount;
  Goto(1501);  // a non-anchor cell of the Windtrap
  Key(k::kDel);
  Goto(5);  // vacant
  Key(k::kDel);
  EXPECT_EQ(state.document.lineCount, count);
  Goto(200);
  Key(k::kDel);
  EXPECT_EQ(state.document.lineCount, count - 1);
  EXPECT_EQ(state.document.Line(8), "ID007=Ordos,Quad,256,700,64,Normal");
  EXPECT_EQ(state.grid.Record(200).Ftype, kCellNone);
  EXPECT_EQ(state.grid.Record(700).Fline, 8);  // evaluated again
}

TEST_F(MapLoopTest, GeneralEntriesAskBeforeReplacing) {
  OrvaneState& state = Map();
  const std::vector<std::string> before = Lines();
  Goto(1000);  // holds GEN1000=Atreides,Wall
  backend_.PushKey('n');
  Key(k::kAltC);
  EXPECT_EQ(Lines(), before);

  backend_.PushKey('Y');
  MapKey(state, session_, k::kAltC);
  EXPECT_EQ(machine_->display.TextRow(2).substr(kPanelColumn - 1, 19), std::string(19, ' '));
  EXPECT_EQ(state.document.lineCount, static_cast<int>(before.size()));
  EXPECT_EQ(state.document.Line(12), "GEN1000=Atreides,Concrete");
  EXPECT_EQ(state.grid.Record(1000).Fstruct, 2);

  // A free cell gets a new line after the last general entry.
  Goto(3000);
  session_.currentHouse = 2;
  Key(k::kAltG);
  EXPECT_EQ(state.document.Line(13), "GEN3000=Ordos,Concrete4");
  Goto(3100);
  Key(k::kAltW);
  EXPECT_EQ(state.document.Line(14), "GEN3100=Ordos,Wall");
  EXPECT_EQ(state.document.Line(15), "ID002=Ordos,Windtrap,256,1500");
  EXPECT_EQ(state.grid.Record(3100).Ftype, kCellGeneral);
}

TEST_F(MapLoopTest, QuestionShowsItsThreeLines) {
  OrvaneState& state = Map();
  Goto(1000);
  backend_.PushKey('n');
  backend_.recordScreens = true;
  MapKey(state, session_, k::kAltW);
  // The question is on screen while the answer is awaited.
  ASSERT_EQ(backend_.screens.size(), 1u);
  std::vector<std::string> asked;
  std::size_t start = 0;
  for (int row = 1; row <= 4; ++row) {
    const std::size_t end = backend_.screens[0].find('\n', start);
    asked.push_back(backend_.screens[0].substr(start, end - start));
    start = end + 1;
  }
  EXPECT_NE(asked[1].find("Overide the Current"), std::string::npos);
  EXPECT_NE(asked[2].find("Building in General?"), std::string::npos);
  EXPECT_NE(asked[3].find("(Y/N):"), std::string::npos);
  // Refused, the question leaves no stray letters beside the panel.
  RedrawCursorAndPanel(state, session_.cursor, session_.currentHouse);
  for (int row = 2; row <= 4; ++row) {
    EXPECT_EQ(machine_->display.TextRow(row).substr(kPanelColumn - 1, 1), " ") << row;
  }
}

TEST_F(MapLoopTest, TurretsAndPickedObjectsAreAdded) {
  OrvaneState& state = Map();
  Goto(2000);
  Key(k::kAltT);
  EXPECT_EQ(state.document.Line(14), "ID003=Atreides,Turret,256,2000");
  Goto(2001);
  Key(k::kAltR);
  EXPECT_EQ(state.document.Line(15), "ID004=Atreides,R-Turret,256,2001");
  EXPECT_EQ(state.grid.Record(2001).Fstruct, 10);

  Goto(2100);
  backend_.PushKeys({k::kDown, k::kDown, k::kEnter});  // item 3, "Const Yard"
  Key(k::kAltB);
  EXPECT_EQ(state.document.Line(16), "ID005=Atreides,Const Yard,256,2100");
  EXPECT_EQ(state.mapPickerRow, 3);  // remembered for the whole run

  Goto(2200);
  backend_.PushKeys({k::kEsc});  // cancelled: nothing added
  Key(k::kAltU);
  EXPECT_EQ(state.document.lineCount, 16);

  // The unit list opens on the item chosen last (3); ten down is "Tank".
  std::vector<toolkit::KeyCode> keys(10, k::kDown);
  keys.push_back(k::kEnter);
  for (toolkit::KeyCode key : keys) backend_.PushKey(key);
  Key(k::kAltU);
  EXPECT_EQ(state.document.Line(11), "ID009=Atreides,Tank,256,2200,64,Guard");
  EXPECT_EQ(state.grid.Record(2200).Ftype, kCellUnit);
  // The map is back after the list window.
  EXPECT_EQ(machine_->display.GetPixel(450, 0), 15);
}

TEST_F(MapLoopTest, MoveRewritesThePosition) {
  OrvaneState& state = Map();
  Goto(700);
  Key('M');
  EXPECT_TRUE(session_.moving);
  Goto(705);
  Key('m');
  EXPECT_FALSE(session_.moving);
  EXPECT_EQ(state.document.Line(9), "ID007=Ordos,Quad,256,705,64,Normal");
  EXPECT_EQ(state.grid.Record(705).Ftype, kCellUnit);
  EXPECT_EQ(state.grid.Record(705).Fpart, 705);
  EXPECT_EQ(state.grid.Record(700).Ftype, kCellNone);
  // Redrawn: the old cell 700 (row 11, column 60 -> (413, 70)) is empty.
  EXPECT_EQ(machine_->display.GetPixel(413, 70), 7);

  // A structure: evaluated again, so its whole footprint follows.
  Goto(1500);
  Key('M');
  Goto(2000);
  Key('M');
  EXPECT_EQ(state.document.Line(13), "ID002=Ordos,Windtrap,256,2000");
  EXPECT_EQ(state.grid.Record(2065).Fpart, 2000);
  EXPECT_EQ(state.grid.Record(1565).Fpart, 0);
}

TEST_F(MapLoopTest, MoveOntoAnotherEntryCancels) {
  OrvaneState& state = Map();
  const std::vector<std::string> before = Lines();
  Goto(705);
  state.document.SetLine(9, "ID007=Ordos,Quad,256,700,64,Normal");
  Goto(700);
  Key('M');
  Goto(710);
  Key('M');
  EXPECT_FALSE(session_.moving);
  Goto(800);
  Key('M');  // a free cell with no move in progress: nothing
  EXPECT_FALSE(session_.moving);
  EXPECT_EQ(Lines(), before);
  // A general entry has no position field to rewrite: no move starts.
  Goto(1000);
  Key('M');
  EXPECT_FALSE(session_.moving);
}

TEST_F(MapLoopTest, MoveMessageAndItsClearing) {
  OrvaneState& state = Map();
  Goto(700);
  MapKey(state, session_, 'M');
  EXPECT_EQ(machine_->display.TextRow(1).substr(59, 6), "Moving");
  EXPECT_EQ(machine_->display.TextRow(2).substr(59, 4), "Quad");
  EXPECT_EQ(machine_->display.TextRow(3).substr(59, 17), "From Location:700");
}

TEST_F(MapLoopTest, RunMapEndsOnEscAndForgetsAMove) {
  OrvaneState& state = Map();
  const std::vector<std::string> before = Lines();
  // Start a move on the unit at 200 (row 4, column 8), then leave.
  backend_.PushKeys({k::kDown, k::kDown, k::kDown, k::kRight, k::kRight, k::kRight, k::kRight,
                     k::kRight, k::kRight, k::kRight, 'M', k::kRight, k::kEsc});
  RunMap(state);
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(PanelRow(1), " Map Coordinate:201");  // the last redraw before Esc
}

TEST_F(MapLoopTest, DeletedStructureStaysUntilStar) {
  OrvaneState& state = Map();
  Goto(1500);
  Key(k::kDel);
  EXPECT_EQ(state.grid.Record(1500).Ftype, kCellNone);
  Goto(1);
  Key(k::kRight);
  // Only the cursor cell was repainted: the Windtrap's far corner
  // (row 25, column 29 -> (196, 168)) still shows its colour.
  EXPECT_EQ(machine_->display.GetPixel(197, 169), 10);
  Key('*');
  EXPECT_EQ(machine_->display.GetPixel(197, 169), 0);
  EXPECT_EQ(machine_->display.GetPixel(196, 168), 7);  // an empty cell now
  EXPECT_EQ(PanelRow(1), " Map Coordinate:2");
}

TEST_F(MapLoopTest, RedrawAndHelpRepaintTheMap) {
  OrvaneState& state = Map();
  WriteFile("Orvane03.Hlp", "Map keys\r\n");
  backend_.PushKeys({'?', k::kEsc, '*', k::kEsc});
  RunMap(state);
  EXPECT_EQ(machine_->display.Kind(), toolkit::ScreenKind::kGraphics);
  EXPECT_EQ(machine_->display.GetPixel(450, 0), 15);
  EXPECT_EQ(machine_->display.GetPixel(7, 0), 7);
}

}  // namespace
}  // namespace orvane::testing

namespace orvane::testing {
namespace {

TEST_F(MapLoopTest, RefusedAddIsShownAndTheMapGoesOn) {
  OrvaneState& state = Map();
  const std::vector<std::string> before = Lines();
  session_.currentHouse = kHouseHarkonnen;  // no Harkonnen unit line to copy
  Goto(300);
  backend_.PushKeys({k::kEnter});  // pick item 1; the message then waits for a key
  EXPECT_THROW(MapKey(state, session_, k::kAltU), toolkit::ScriptExhausted);
  EXPECT_EQ(PanelRow(2), "THIS IS REALLY WIERD!");
  backend_.PushKeys({k::kEnter, k::kEsc});
  EXPECT_TRUE(Key(k::kAltU));
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(state.grid.Record(300).Ftype, kCellNone);
}

TEST_F(MapLoopTest, ShiftArrowsMoveTenCellsInTheLoop) {
  OrvaneState& state = Map();
  backend_.recordScreens = true;
  backend_.PushKeys({k::kShiftDown, k::kShiftRight, k::kShiftUp, k::kShiftLeft, k::kDown});
  EXPECT_THROW(RunMap(state), toolkit::ScriptExhausted);
  // The panel's first row before each key and after the last one.
  const char* cells[] = {"1", "641", "651", "11", "1", "65"};
  ASSERT_EQ(backend_.screens.size(), std::size(cells));
  for (std::size_t i = 0; i < std::size(cells); ++i) {
    const std::string row1 = backend_.screens[i].substr(0, backend_.screens[i].find('\n'));
    EXPECT_NE(row1.find(std::string("Map Coordinate:") + cells[i] + " "), std::string::npos) << i << ": " << row1;
  }
}

TEST_F(MapLoopTest, MainScreenEntersAndLeavesTheMap) {
  Map();
  backend_.PushKeys({k::kDown, k::kEsc});
  EXPECT_EQ(Press(k::kAltM), MainKeyResult::kRedraw);
  EXPECT_EQ(machine_->display.Kind(), toolkit::ScreenKind::kText);
}

}  // namespace
}  // namespace orvane::testing
