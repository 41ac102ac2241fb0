// Ctrl-Z and Ctrl-Y in the unit and building list editors: every kind of
// record edit is one step that undo takes back to the exact bytes before it
// and redo brings back; a new edit drops the redo steps; 100 steps are
// kept; the main menu's house hit points are a step too; a load starts a
// new history, and an undone edit is not written by the save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "saveedit/load_save.h"
#include "saveedit/main_menu.h"
#include "saveedit/record_history.h"
#include "shell_fixture.h"
#include "toolkit/keys.h"

namespace tavrik::testing {
namespace {

namespace keys = toolkit::keys;

class EditorUndoTest : public EditorTest {
 protected:
  // Both record sets and both histories are reset, so every run starts from the same bytes with
  // nothing to undo or redo.
  void Fill() {
    // Records k = 1..4 get type k, house k % 3 and hit points 100·k for units or 200·k for
    // buildings.
    state_.game.units = {};
    state_.game.buildings = {};
    state_.UnitHistory.Clear();
    state_.BuildingHistory.Clear();
    for (int k = 1; k <= 4; ++k) {
      AddUnit(MakeUnit(k, k % 3, 100 * k, k));
      AddBuilding(MakeBuilding(k, k % 3, 200 * k, k));
    }
    // Records 2 and 4 are tagged; the cursor starts on record 1.
    state_.game.units.Tagged[2] = state_.game.units.Tagged[4] = kTrue;
    state_.game.buildings.Tagged[2] = state_.game.buildings.Tagged[4] = kTrue;
  }
  // Runs one editor over fresh records with `keys`, then Esc.
  void Edit(bool units, const std::vector<toolkit::KeyCode>& keys) {
    Fill();
    for (toolkit::KeyCode key : keys) backend_.PushKey(key);
    backend_.PushKey(keys::kEsc);
    Run(units ? UnitEditor : BuildingEditor);
  }
  SectionRecords<UnitRecord> Units() const { return state_.game.units.EditCopy; }
  SectionRecords<BuildingRecord> Buildings() const { return state_.game.buildings.EditCopy; }
  // The note in the bottom line of the right-hand frame when key n was read.
  std::string NoteAtKey(std::size_t n) const {
    std::string row = toolkit::Utf8ToCp437(RowAtKey(n, state_.ScreenRows - 1));
    std::string note = row.substr(56, 23);
    while (!note.empty() && static_cast<unsigned char>(note.back()) == 0xCD) note.pop_back();
    return note;
  }
};

TEST_F(EditorUndoTest, EveryRecordEditIsOneStepBackAndForth) {
  struct Case {
    std::vector<toolkit::KeyCode> keys;
    std::string label;
  };
  // A '\r' in the text becomes the Enter key; every other character is sent as its own key code.
  const auto typed = [](std::string text) {
    std::vector<toolkit::KeyCode> k;
    for (char c : text) k.push_back(static_cast<toolkit::KeyCode>(c == '\r' ? keys::kEnter : c));
    return k;
  };
  auto with = [](std::vector<toolkit::KeyCode> first, std::vector<toolkit::KeyCode> rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
  };
  const Case cases[] = {
      {{keys::kAltC, keys::kHome, keys::kDown, keys::kDown, keys::kEnter}, "Alt-C type"},
      {{keys::Ctrl('c'), keys::kHome, keys::kDown, keys::kDown, keys::kEnter}, "Ctrl-C type"},
      {with({keys::kAltE}, typed("77\r")), "Alt-E type"},
      {with({keys::Ctrl('e')}, typed("77\r")), "Ctrl-E type"},
      {{keys::kAltH, '4'}, "Alt-H house"},
      {{keys::Ctrl('h'), '4'}, "Ctrl-H house"},
      {with({keys::kEnter}, typed("-321\r")), "Enter hits"},
      {with({keys::kCtrlEnter}, typed("321\r")), "Ctrl-Enter hits"},
      {{'m'}, "M max hits"},
      {{'N'}, "N min hits"},
      {{keys::kAltM}, "Alt-M max hits"},
      {{keys::kAltN}, "Alt-N min hits"},
  };
  // With a maximum of 999 and a minimum of 3, M and N always change hits. Record 1 has 100 (unit)
  // or 200 (building), and the tagged records have 200/400 or 400/800.
  state_.MaxUnit = state_.MaxBuilding = 999;
  state_.MinUnit = state_.MinBuilding = 3;
  for (const bool units : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE((units ? "units: " : "buildings: ") + c.label);
      // A run with no keys gives the baseline bytes, since Fill rebuilds the records on each Edit.
      Edit(units, {});
      const auto unitsBefore = Units();
      const auto buildingsBefore = Buildings();
      Edit(units, c.keys);
      const auto unitsAfter = Units();
      const auto buildingsAfter = Buildings();
      // Each case must change something. For example, Ctrl-C on the third picker entry sets type
      // 2, which record 2 already has, but record 4 changes from type 4.
      ASSERT_TRUE(units ? unitsAfter != unitsBefore : buildingsAfter != buildingsBefore);
      EXPECT_EQ(units ? state_.UnitHistory.UndoSteps() : state_.BuildingHistory.UndoSteps(), 1u);

      backend_.recordScreens = true;
      backend_.screens.clear();
      // Edit refills and clears the history, so the keys replay from scratch with the undo after
      // them. The last screen recorded is the one read at Esc, which shows the note.
      Edit(units, with(c.keys, {kUndoKey}));
      EXPECT_EQ(Units(), unitsBefore);
      EXPECT_EQ(Buildings(), buildingsBefore);
      EXPECT_EQ(NoteAtKey(backend_.screens.size() - 1), "Undone: " + c.label);

      backend_.screens.clear();
      Edit(units, with(c.keys, {kUndoKey, kRedoKey}));
      EXPECT_EQ(Units(), unitsAfter);
      EXPECT_EQ(Buildings(), buildingsAfter);
      EXPECT_EQ(NoteAtKey(backend_.screens.size() - 1), "Redone: " + c.label);
      backend_.recordScreens = false;
      // The frame's bottom line is whole again once the next key was read.
      EXPECT_EQ(
          Cols(state_.ScreenRows - 1, 56, 80), "\u255A" + [] {
            std::string s;
            for (int i = 0; i < 23; ++i) s += "\u2550";
            return s;
          }() + "\u255D");
    }
  }
}

TEST_F(EditorUndoTest, ANewEditAfterAnUndoDropsTheRedoSteps) {
  state_.MaxUnit = 999;
  state_.MinUnit = 3;
  backend_.recordScreens = true;
  // 'm' sets unit 1 to 999 and the undo restores 100. 'n' then sets 3 as a new step, which drops
  // the redo step, so the redo finds nothing.
  Edit(true, {'m', kUndoKey, 'n', kRedoKey});
  EXPECT_EQ(NoteAtKey(backend_.screens.size() - 1), "Nothing to redo");
  EXPECT_EQ(Unit(1).Hits(), 3);
  EXPECT_EQ(state_.UnitHistory.UndoSteps(), 1u);
  EXPECT_EQ(state_.UnitHistory.RedoSteps(), 0u);
}

TEST_F(EditorUndoTest, TheHistoryHoldsTheLastHundredEdits) {
  std::vector<toolkit::KeyCode> script;
  // Each of the 105 edits sets unit 1's hits to its own number, 1..105.
  for (int hits = 1; hits <= 105; ++hits) {
    script.push_back(keys::kEnter);
    for (char c : std::to_string(hits)) script.push_back(static_cast<toolkit::KeyCode>(c));
    script.push_back(keys::kEnter);
  }
  for (int i = 0; i < 100; ++i) script.push_back(kUndoKey);
  backend_.recordScreens = true;
  Edit(true, script);
  // Only 100 of the 105 steps are kept, so 100 undos take back edits 105..6 and leave the value
  // set by edit 5.
  EXPECT_EQ(Unit(1).Hits(), 5);
  backend_.screens.clear();
  backend_.PushKeys({kUndoKey, keys::kEsc});
  // This runs without Fill, so the history of the run above remains. Key 0 is the undo and key 1
  // is Esc.
  Run(UnitEditor);
  EXPECT_EQ(NoteAtKey(1), "Nothing to undo");
  EXPECT_EQ(Unit(1).Hits(), 5);
  EXPECT_EQ(state_.UnitHistory.RedoSteps(), 100u);
}

TEST_F(EditorUndoTest, TagsSortAndViewKeysAreNoSteps) {
  Edit(true, {'t', keys::kAltT, keys::Ctrl('u'), keys::kAltR, '3', 'v', 'v', keys::kDown, '+'});
  EXPECT_FALSE(state_.UnitHistory.CanUndo());
}

class ProgramUndoTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteText("VORN2ED.CFG", "1 1 0 0 0 1 32000 1 32000");
  }
  // Loads _A.DAT and runs the main menu over `keys` until they run out.
  std::unique_ptr<TavrikState> Menu(const std::vector<toolkit::KeyCode>& keys) {
    machine_ = NewMachine();
    for (toolkit::KeyCode key : keys) backend_->PushKey(key);
    auto state = std::make_unique<TavrikState>(*machine_);
    state->SaveFileName = "_A.DAT";
    StartUpLoad(*state);
    try {
      RunMainMenu(*state);
    } catch (const toolkit::ScriptExhausted&) {
    }
    EXPECT_EQ(backend_->KeysLeft(), 0u);
    return state;
  }
};

TEST_F(ProgramUndoTest, UndoneEditsAreNotSavedAndTheHousePointsAreAStep) {
  const Bytes original = MakeSave("undo", 6, 4);
  struct Case {
    std::vector<toolkit::KeyCode> keys;
    const char* what;
  };
  const Case cases[] = {
      {{'e', keys::kEnter, '7', '7', keys::kEnter, kUndoKey, keys::kEsc}, "unit hits"},
      {{'r', keys::kAltH, '3', 'M', kUndoKey, kUndoKey, keys::kEsc}, "building house, hits"},
      {{keys::kF9, ' ', 'e', kUndoKey, keys::kEsc}, "F9 from the menu"},
      {{keys::kShiftF10, ' ', 'r', kUndoKey, keys::kEsc}, "Shift-F10 from the menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("_A.DAT", original);
    std::vector<toolkit::KeyCode> keys = c.keys;
    keys.push_back('s');
    Menu(keys);
    EXPECT_NE(Screen().find("Saved, hit a key"), std::string::npos);
    // The save ran after the undos, so the file must hold its original bytes.
    EXPECT_EQ(ReadFile("_A.DAT"), original);
  }
}

TEST_F(ProgramUndoTest, ALoadStartsANewHistory) {
  WriteFile("_A.DAT", MakeSave("undo", 6, 4));
  // 'm' in each editor leaves one step in both histories before the load.
  auto state = Menu({'e', 'm', keys::kEsc, 'r', 'm', keys::kEsc});
  ASSERT_TRUE(state->UnitHistory.CanUndo());
  ASSERT_TRUE(state->BuildingHistory.CanUndo());
  // The load must give an empty result, and afterwards neither history has anything to undo.
  ASSERT_FALSE(LoadSaveGame(*state).has_value());
  EXPECT_FALSE(state->UnitHistory.CanUndo());
  EXPECT_FALSE(state->BuildingHistory.CanUndo());
}

}  // namespace
}  // namespace tavrik::testing
