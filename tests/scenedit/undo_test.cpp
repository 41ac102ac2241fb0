// Ctrl-Z and Ctrl-Y in the scenario editor: every kind of change on the
// main screen and in the map is one step that undo takes back to the exact
// lines, evaluation and grid before it and redo brings back; a new change
// drops the redo steps; the history holds 100 steps; a re-read starts anew.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenedit/document_history.h"
#include "scenedit/map/map_commands.h"
#include "scenedit/operations.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

// Everything a step must restore: the bytes a save would write, the
// evaluation and the grid.
struct Image {
  // The serialized document, compared byte for byte.
  std::string bytes;
  std::vector<int> evaluation;
  std::vector<MapCell> cells;
  bool operator==(const Image&) const = default;
};

// Sections add four numbers each, houses add seven each, and then the human house and the CHOAM
// flag follow, so any change in the evaluation shows up as a different vector. Grid records are
// numbered from 1 to kCellCount.
Image Capture(const OrvaneState& state) {
  Image image{SaveDocument(state.document), {}, {}};
  const ScenarioDocument& d = state.document;
  for (const SectionInfo& s : d.sections) {
    image.evaluation.insert(image.evaluation.end(),
                            {s.headerLine, s.lastLine, s.entryCount, s.present ? 1 : 0});
  }
  for (const HouseSettings& h : d.houses) {
    image.evaluation.insert(image.evaluation.end(), {h.quota, h.quotaLine, h.credits, h.creditsLine,
                                                     h.brainLine, h.maxUnit, h.maxUnitLine});
  }
  image.evaluation.push_back(d.humanHouse);
  image.evaluation.push_back(d.choamPresent ? 1 : 0);
  for (int n = 1; n <= kCellCount; ++n) image.cells.push_back(state.grid.Record(n));
  return image;
}

class UndoTest : public AppTest {
 protected:
  // Rewrites the sample file and loads it, so each case starts from the same lines and an empty
  // history.
  OrvaneState& Fresh() {
    WriteSample();
    return LoadedState();
  }
  // Moves to the top of the list and then index - 1 rows down, so index counts list entries from
  // 1.
  void PickUnit(int index) {
    backend_.PushKey(k::kHome);
    for (int i = 1; i < index; ++i) backend_.PushKey(k::kDown);
    backend_.PushKey(k::kEnter);
  }
  // The note on the status panel, from column 52 of row 3.
  std::string MainNote() const {
    const std::string row = Row(3);
    // Columns count from 1, so substr(51) starts at column 52. A short row gives an empty note.
    return row.size() > 51 ? row.substr(51) : "";
  }
  // Row 2 of the map's panel, without trailing blanks.
  std::string MapNote() const {
    // Trailing blanks are dropped so that a cleared note compares equal to "".
    std::string text = machine_->display.TextRow(2).substr(kPanelTextColumn - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The map's pixels (the 64 x 64 cells and the bars around them).
  std::vector<std::uint8_t> MapPicture() const {
    // Reads the 456 x 456 pixel square starting at the screen's top-left corner, one row of pixels
    // after another.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 456; ++y) {
      for (int x = 0; x < 456; ++x) pixels.push_back(machine_->display.GetPixel(x, y));
    }
    return pixels;
  }
  // Sets the cursor's row and column directly instead of moving it with keys.
  void Goto(int cell) {
    session_.cursor.MarkLeft();
    session_.cursor.row = CellRow(cell);
    session_.cursor.column = CellColumn(cell);
  }
  // Redraws the cursor and panel after each key so that MapNote and MapPicture read what that key
  // left on screen.
  void MapPress(toolkit::KeyCode key) {
    MapKey(*state_, session_, key);
    RedrawCursorAndPanel(*state_, session_.cursor, session_.currentHouse);
  }
  MapSession session_;
};

// Each script queues the command's answers before the key is pressed. KeysLeft() == 0 proves the
// command took exactly those answers, and ASSERT_NE proves the saved bytes really changed, so
// every case records one step. Undo must return kRedraw and restore the whole Image; redo must
// bring back the changed one.
TEST_F(UndoTest, EveryMainScreenChangeIsOneStepBackAndForth) {
  struct Case {
    toolkit::KeyCode key;
    std::function<void()> script;  // the answers the command asks for
    std::string label;
  };
  // Returns a script that queues the given text. An empty string queues nothing for commands that
  // ask no question.
  auto text = [this](const char* typed) { return [this, typed] { backend_.PushText(typed); }; };
  const Case cases[] = {
      {k::kAltA, [this] { PickUnit(14), backend_.PushText("100\r-3\r"); }, "Alt-A add"},
      {k::kAltG, [this] { PickUnit(13), backend_.PushText("2\r"); }, "Alt-G add"},
      {k::kAltD, text("tank\r"), "Alt-D removal"},
      {k::kAltW, text(""), "Alt-W removal"},
      {k::kF4,
       [this] {
         backend_.PushKey(k::kHome);
         // Eighteen Down presses after Home reach the nineteenth entry.
         for (int i = 1; i < 19; ++i) backend_.PushKey(k::kDown);  // [UNITS]
         backend_.PushKey(k::kEnter);
       },
       "F4 sort"},
      {k::kF5, [this] { PickUnit(13), PickUnit(7); }, "F5 change"},
      {k::kF9, [this] { backend_.PushKey(k::kEnter), PickUnit(1); }, "F9 change"},
      {k::kF10, text("256\r128\rY"), "F10 change"},
      {'a', [this] { PickUnit(1); }, "A change all"},
      {'c', text("2000\r"), "C credits"},
      {'U', text("40\r"), "U max units"},
      {'x', text(""), "X CHOAM"},
      {k::kF3, text(""), "F3 settings"},
      {k::kF12, [this] { backend_.PushKey(k::kEsc); }, "F12 sequence"},
      {k::kShiftF1, [this] { backend_.PushKey(k::kEsc); }, "sF1 sequence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fresh();
    const Image before = Capture(*state_);
    c.script();
    Press(c.key);
    ASSERT_EQ(backend_.KeysLeft(), 0u);
    const Image after = Capture(*state_);
    ASSERT_NE(after.bytes, before.bytes);
    EXPECT_EQ(state_->history.UndoSteps(), 1u);

    EXPECT_EQ(Press(kUndoKey), MainKeyResult::kRedraw);
    EXPECT_EQ(Capture(*state_), before);
    EXPECT_EQ(MainNote(), "Undone: " + c.label);
    Press(kRedoKey);
    EXPECT_EQ(Capture(*state_), after);
    EXPECT_EQ(MainNote(), "Redone: " + c.label);
    // The note goes with the next key; the other texts of row 3 stay.
    Press('*');
    EXPECT_EQ(MainNote(), "");
    EXPECT_EQ(Row(3).substr(0, 15), "House: Atreides");
  }
}

// The reference picture is drawn with the cursor on finalCell, where the keys leave it. Equal
// pixels after undo therefore mean the undone cells were painted back exactly, with the cursor and
// panel as they were.
TEST_F(UndoTest, EveryMapChangeIsOneStepAndTheMapIsDrawnAgain) {
  struct Case {
    int cell;                               // where the cursor starts
    std::vector<toolkit::KeyCode> keys;     // the change
    std::vector<toolkit::KeyCode> answers;  // what the command asks for
    int finalCell;                          // where the keys leave the cursor
    std::string label;
  };
  const Case cases[] = {
      {2000, {k::kAltT}, {}, 2000, "@T turret"},
      {2001, {k::kAltR}, {}, 2001, "@R turret"},
      {2100, {k::kAltC}, {}, 2100, "@C concrete"},
      {1000, {k::kAltG}, {'y'}, 1000, "@G concrete4"},  // replaces the wall's line
      {2200, {k::kAltW}, {}, 2200, "@W wall"},
      {2300, {k::kAltU}, {k::kEnter}, 2300, "@U unit"},
      {2400, {k::kAltB}, {k::kEnter}, 2400, "@B building"},
      {300, {k::kDel}, {}, 300, "Del"},
      {1100, {k::kDel}, {}, 1100, "Del"},  // a structure: only its anchor is repainted
      {100, {k::kBackspace}, {}, 100, "^H convert"},
      {200, {'m', k::kRight, k::kRight, 'm'}, {}, 202, "M move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + " at " + std::to_string(c.cell));
    Fresh();
    DrawMap(*state_);
    session_ = StartMapSession(*state_);
    Goto(c.finalCell);
    RedrawCursorAndPanel(*state_, session_.cursor, session_.currentHouse);
    const std::vector<std::uint8_t> picture = MapPicture();
    Goto(c.cell);
    RedrawCursorAndPanel(*state_, session_.cursor, session_.currentHouse);
    const Image before = Capture(*state_);

    // Answers go into the queue first because the command reads them while its key is being
    // handled.
    for (toolkit::KeyCode key : c.answers) backend_.PushKey(key);
    for (toolkit::KeyCode key : c.keys) MapPress(key);
    ASSERT_EQ(backend_.KeysLeft(), 0u);
    ASSERT_EQ(session_.cursor.Cell(), c.finalCell);
    const Image after = Capture(*state_);
    ASSERT_NE(after.bytes, before.bytes);
    EXPECT_EQ(state_->history.UndoSteps(), 1u);

    MapPress(kUndoKey);
    EXPECT_EQ(Capture(*state_), before);
    EXPECT_EQ(MapPicture(), picture);
    EXPECT_EQ(MapNote(), "Undone: " + c.label);
    MapPress(kRedoKey);
    EXPECT_EQ(Capture(*state_), after);
    EXPECT_EQ(MapNote(), "Redone: " + c.label);
    // Up then Down puts the cursor back on the same cell; the movement alone must clear the note.
    MapPress(k::kUp);
    MapPress(k::kDown);
    EXPECT_EQ(MapNote(), "");
  }
}

// Alt-M runs the map until Esc and handles the queued keys there. Its two changes become two
// separate steps on the main history, undone newest first. A third undo finds nothing and leaves
// the document untouched.
TEST_F(UndoTest, AStayInTheMapRecordsItsOwnStepsOnly) {
  Fresh();
  const Image before = Capture(*state_);
  backend_.PushKeys({k::kAltT, k::kRight, k::kAltR, k::kEsc});
  Press(k::kAltM);
  ASSERT_EQ(backend_.KeysLeft(), 0u);
  EXPECT_EQ(state_->history.UndoSteps(), 2u);
  Press(kUndoKey);
  EXPECT_EQ(MainNote(), "Undone: @R turret");
  Press(kUndoKey);
  EXPECT_EQ(MainNote(), "Undone: @T turret");
  EXPECT_EQ(Capture(*state_), before);
  Press(kUndoKey);
  EXPECT_EQ(MainNote(), "Nothing to undo");
  EXPECT_EQ(Capture(*state_), before);
}

// After the credits change is undone, the max-unit change drops the redo step. Credits therefore
// stay at the sample's 1000 and redo does nothing.
TEST_F(UndoTest, ANewChangeAfterAnUndoDropsTheRedoSteps) {
  Fresh();
  backend_.PushText("2000\r");
  Press('c');
  Press(kUndoKey);
  backend_.PushText("40\r");
  Press('u');
  const Image after = Capture(*state_);
  Press(kRedoKey);
  EXPECT_EQ(MainNote(), "Nothing to redo");
  EXPECT_EQ(Capture(*state_), after);
  EXPECT_EQ(state_->document.Line(6), "Credits=1000");
  EXPECT_EQ(state_->document.Line(8), "MaxUnit=40");
}

// The 105 credit changes set values 1 to 105. Only the last 100 steps are kept (those setting 6 to
// 105), so undoing all of them stops at the value before step 6, which is Credits=5.
TEST_F(UndoTest, TheHistoryHoldsTheLastHundredSteps) {
  Fresh();
  for (int credits = 1; credits <= 105; ++credits) {
    backend_.PushText(std::to_string(credits) + "\r");
    DispatchKey(*state_, 'c');
  }
  EXPECT_EQ(state_->document.Line(6), "Credits=105");
  for (int i = 0; i < 100; ++i) DispatchKey(*state_, kUndoKey);
  EXPECT_EQ(state_->document.Line(6), "Credits=5");
  Press(kUndoKey);
  EXPECT_EQ(MainNote(), "Nothing to undo");
  EXPECT_EQ(state_->document.Line(6), "Credits=5");
  for (int i = 0; i < 100; ++i) DispatchKey(*state_, kRedoKey);
  EXPECT_EQ(state_->document.Line(6), "Credits=105");
}

TEST_F(UndoTest, ReadingTheFileAgainStartsANewHistory) {
  struct Case {
    toolkit::KeyCode key;
    std::function<void()> script;
    const char* credits;  // line 6 afterwards
  };
  const Case cases[] = {
      {'s', [] {}, "Credits=2000"},                                     // save, re-read
      {k::kF5, [this] { backend_.PushKey(k::kEsc); }, "Credits=1000"},  // cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.credits);
    Fresh();
    backend_.PushText("2000\r");
    Press('c');
    ASSERT_TRUE(state_->history.CanUndo());
    c.script();
    Press(c.key);
    EXPECT_FALSE(state_->history.CanUndo());
    Press(kUndoKey);
    EXPECT_EQ(MainNote(), "Nothing to undo");
    EXPECT_EQ(state_->document.Line(6), c.credits);
  }
}

}  // namespace
}  // namespace orvane::testing
