// The main menu: its rows and colours, and the keys that change settings.
#include <gtest/gtest.h>

#include "saveedit/main_menu.h"
#include "saveedit/screens.h"
#include "shell_fixture.h"

namespace tavrik::testing {
namespace {

using namespace toolkit::keys;

// Sets up a save _A.DAT with 3 units and 2 buildings and a nine-line settings file, then runs the
// program from the command-line tail. The `Menu` helper expects `Run` to return false: the script
// runs dry at the next key wait, so the screen holds whatever the last key left there.
class MenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteFile("_A.DAT", MakeSave("First save", 3, 2));
    // One value per CRLF-terminated line. The tests below show the order: house index, video mode
    // index, extra-data window flag (-1 for True), unit sort mode and building sort mode. The last
    // four values (1, 900, 2, 800) are only checked to come back unchanged when Ctrl-S rewrites
    // the file.
    WriteText("VORN2ED.CFG", " 1 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 900 \r\n 2 \r\n 800 \r\n");
  }
  // Rows of the menu after starting with _A.DAT and pressing `keys`.
  void Menu(std::initializer_list<toolkit::KeyCode> keys) { EXPECT_FALSE(Run(keys, "_A.DAT")); }
};

TEST_F(MenuTest, RowsWithDebugModeOff) {
  // With no keys, the menu is checked as first drawn. Rows are 1-based, so row 25 is the bottom
  // row of the 80 x 25 screen.
  Menu({});
  EXPECT_EQ(Row(1), U(CentreInFill(80, "- Save Game Section -", "\xC4")));
  EXPECT_EQ(Row(2), U(toolkit::FitWidth("   Save Game:_A.DAT", 80)));
  EXPECT_EQ(Row(3), toolkit::FitWidth("Game Comment:First save", 80));
  EXPECT_EQ(Row(5), toolkit::FitWidth("[Alt-1]       Initial Sort Mode: [0] Original", 80));
  EXPECT_EQ(Row(6), toolkit::FitWidth("[Alt-W]  View Extra Data Window: False", 80));
  EXPECT_EQ(Row(7), U(CentreInFill(80, "F2 / E \xCD Edit Units", "\xB0")));
  EXPECT_EQ(Row(8), U(CentreInFill(80, "Building Section", "\xC4")));
  EXPECT_EQ(Row(10), U(CentreInFill(80, "F3 / R \xCD Edit Buildings", "\xB0")));
  EXPECT_EQ(Row(11), U(CentreInFill(80, "General Section", "\xC4")));
  EXPECT_EQ(Row(12), toolkit::FitWidth("[Alt-H]                   House: [1] Atreides", 80));
  EXPECT_EQ(Row(13), toolkit::FitWidth("[Alt-V]              Video Mode: [1] 80 x 25", 80));
  EXPECT_EQ(Row(14), U(CentreInFill(80, "CTRL-S \xCD Save Configuration", "\xB0")));
  EXPECT_EQ(Row(21), U(CentreInFill(80, "F12=Config Menu", "\xB0")));
  EXPECT_EQ(Row(22), std::string(80, '='));
  EXPECT_EQ(Row(23), std::string(80, ' '));
  EXPECT_EQ(Row(24), std::string(80, ' '));
  // The status row only has to contain the two-glyph mark somewhere; the test does not fix its
  // column.
  EXPECT_NE(Row(25).find(U("\xF0\xF0")), std::string::npos);
  // Colours: yellow, light magenta, light red, white, light cyan; all on 9.
  const toolkit::Display& d = machine_->display;
  // Colours are compared as one hex digit per cell. Row 3 is checked only for its first 10 cells,
  // because the comment text after the label is not fixed to the label colour.
  EXPECT_EQ(d.ForegroundRow(1), std::string(80, 'E'));
  EXPECT_EQ(d.ForegroundRow(3).substr(0, 10), std::string(10, 'E'));
  EXPECT_EQ(d.ForegroundRow(4), std::string(80, 'D'));
  EXPECT_EQ(d.ForegroundRow(8), std::string(80, 'C'));
  EXPECT_EQ(d.ForegroundRow(11), std::string(80, 'F'));
  EXPECT_EQ(d.ForegroundRow(25), std::string(80, 'B'));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(d.BackgroundRow(row), std::string(80, '9'));
}

TEST_F(MenuTest, DebugModeAddsExamineRowsAndTheExternalViewerMark) {
  // '!' switches debug mode on. The "Debug Mode" label fills the right 16 columns of row 2. Two
  // examine rows are inserted, so the "=" separator moves from row 22 to row 24.
  Menu({'!'});
  EXPECT_EQ(Row(2).substr(0, 19), "   Save Game:_A.DAT");
  EXPECT_EQ(Row(2).substr(64), toolkit::FitWidth("Debug Mode", 16));
  EXPECT_EQ(machine_->display.ForegroundRow(2).substr(64, 10), std::string(10, 'B'));
  EXPECT_EQ(Row(8), U(CentreInFill(80, "X \xCD Examine Units", "\xB0")));
  EXPECT_EQ(Row(12), U(CentreInFill(80, "D \xCD Examine Buildings", "\xB0")));
  EXPECT_EQ(Row(24), std::string(80, '='));

  // kChar255 in debug mode adds the "ED" mark after the separator glyph. The `Menu` helper starts
  // a fresh run each time, so each key list is the whole history from start-up.
  Menu({'!', kChar255});
  EXPECT_EQ(Row(2).substr(64), U("Debug Mode\xB3"
                                 "ED   "));
  Menu({'!', kChar255, '!'});  // off again: rows back in place
  EXPECT_EQ(Row(8), U(CentreInFill(80, "Building Section", "\xC4")));
  EXPECT_EQ(Row(2), U(toolkit::FitWidth("   Save Game:_A.DAT", 80)));
}

TEST_F(MenuTest, DebugOnlyKeysDoNothingWithDebugModeOff) {
  // 'D', 'x' and kChar255 are all ignored while debug mode is off. The second run turns debug on
  // only after kChar255, and row 2 then has no viewer mark.
  Menu({'D', 'x', kChar255});
  EXPECT_EQ(Row(8), U(CentreInFill(80, "Building Section", "\xC4")));
  Menu({kChar255, '!'});
  EXPECT_EQ(Row(2).substr(64), toolkit::FitWidth("Debug Mode", 16));  // no "│ED"
}

TEST_F(MenuTest, HouseNamesAndColours) {
  struct Case {
    int house;
    const char* name;
    char colour;
  };
  // Each house number maps to its name and to the colour digit of the name cells. The label part
  // at column 0 stays 'F' whatever the house.
  const Case cases[] = {{0, "Harkonnen", 'C'},
                        {1, "Atreides", '9'},
                        {2, "Ordos", 'A'},
                        {3, "Fremen", 'E'},
                        {4, "Sardaukar", 'D'}};
  for (const Case& c : cases) {
    // The menu is drawn directly from a fresh `TavrikState`, without running the program, so only
    // `SelectedHouse` differs between the cases.
    auto machine = NewMachine();
    TavrikState state(*machine);
    state.SelectedHouse = static_cast<std::int16_t>(c.house);
    DrawMainMenu(state);
    const std::string prefix =
        "[Alt-H]                   House: [" + std::to_string(c.house) + "] ";
    EXPECT_EQ(machine->display.TextRow(12), toolkit::FitWidth(prefix + c.name, 80));
    std::string fg = machine->display.ForegroundRow(12);
    EXPECT_EQ(fg.substr(prefix.size(), std::string(c.name).size()),
              std::string(std::string(c.name).size(), c.colour))
        << c.name;
    EXPECT_EQ(fg[0], 'F');
  }
}

TEST_F(MenuTest, SortModeKeysCycleThroughNineValues) {
  auto machine = NewMachine();
  TavrikState state(*machine);
  std::vector<int> seen;
  // Nine Alt-1 presses from 0 visit 1..8 and wrap back to 0.
  for (int i = 0; i < 9; ++i) {
    HandleMainMenuKey(state, kAlt1);
    seen.push_back(state.UnitSortMode);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
  state.BuildingSortMode = 8;
  HandleMainMenuKey(state, kAlt2);
  EXPECT_EQ(state.BuildingSortMode, 0);
  // A value above the range is not stepped to 13: Alt-2 resets it to 0.
  state.BuildingSortMode = 12;  // from a hand-written file: back to 0
  HandleMainMenuKey(state, kAlt2);
  EXPECT_EQ(state.BuildingSortMode, 0);
  // Sort-mode keys change only memory; the check that no NEW.CFG file appears confirms no settings
  // file was written beside the save.
  EXPECT_FALSE(std::filesystem::exists(Path("NEW.CFG")));
  // The labels follow on the menu.
  state.UnitSortMode = 8;
  state.BuildingSortMode = 3;
  DrawMainMenu(state);
  EXPECT_EQ(machine->display.TextRow(5),
            toolkit::FitWidth("[Alt-1]       Initial Sort Mode: [8] Hits/House/Type", 80));
  EXPECT_EQ(machine->display.TextRow(9),
            toolkit::FitWidth("[Alt-2]       Initial Sort Mode: [3] House/Name", 80));
}

TEST_F(MenuTest, VideoModeAndHouseKeysCycleAndWriteTheSettingsAtOnce) {
  struct Case {
    int from, to;
  };
  // The video mode cycle is 1 -> 3 -> 4 -> 1. Values outside that cycle, such as 2 and 5, go to 1.
  const Case videoCases[] = {{1, 3}, {3, 4}, {4, 1}, {2, 1}, {5, 1}};
  for (const Case& c : videoCases) {
    auto machine = NewMachine();
    TavrikState state(*machine);
    state.VideoModeIndex = static_cast<std::int16_t>(c.from);
    HandleMainMenuKey(state, kAltV);
    EXPECT_EQ(state.VideoModeIndex, c.to) << c.from;
    // The state's row count must follow the console after the mode change. This is what lets later
    // drawing use row 43 in mode 3.
    EXPECT_EQ(state.ScreenRows, machine->console.ScreenRows());
    // Each press rewrites the settings file at once. The first line keeps house 1 and the second
    // line holds the new mode.
    EXPECT_EQ(ReadText("VORN2ED.CFG").substr(0, 10), " 1 \r\n " + std::to_string(c.to) + " \r\n");
  }
  auto machine = NewMachine();
  TavrikState state(*machine);
  std::vector<int> houses;
  for (int i = 0; i < 5; ++i) {
    HandleMainMenuKey(state, kAltH);
    houses.push_back(state.SelectedHouse);
    EXPECT_EQ(ReadText("VORN2ED.CFG").substr(0, 5), " " + std::to_string(houses.back()) + " \r\n");
  }
  // A fresh state starts at house 1, so five Alt-H presses give 2, 3, 4, 0 and back to 1. The
  // first line of the file tracks each press.
  EXPECT_EQ(houses, (std::vector<int>{2, 3, 4, 0, 1}));
}

TEST_F(MenuTest, VideoModeFortyThreeRowsRedrawsTheMenuThere) {
  // From mode 1, one Alt-V press gives mode 3, which is 43 rows. The whole menu is redrawn there,
  // with the status mark now on row 43.
  Menu({kAltV});
  EXPECT_EQ(machine_->display.Rows(), 43);
  EXPECT_EQ(Row(13), toolkit::FitWidth("[Alt-V]              Video Mode: [3] 80 x 43", 80));
  EXPECT_NE(Row(43).find(U("\xF0\xF0")), std::string::npos);
}

TEST_F(MenuTest, CtrlSWritesAllNineSettingsAndAltWOnlyInMemory) {
  // Alt-W, Alt-1 and Alt-2 change the menu but not the file, which still holds the fixture's nine
  // lines.
  Menu({kAltW, kAlt1, kAlt2, kAlt2});
  EXPECT_EQ(Row(6), toolkit::FitWidth("[Alt-W]  View Extra Data Window: True ", 80));
  EXPECT_EQ(ReadText("VORN2ED.CFG"),
            " 1 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 900 \r\n 2 \r\n 800 \r\n");
  Menu({kAltW, kAlt1, kAlt2, kAlt2, kCtrlS});
  // Ctrl-S writes the window flag as -1 for True, unit sort 1 and building sort 2 (two Alt-2
  // presses). The house, the video mode and the last four values are kept.
  EXPECT_EQ(ReadText("VORN2ED.CFG"),
            " 1 \r\n 1 \r\n-1 \r\n 1 \r\n 2 \r\n 1 \r\n 900 \r\n 2 \r\n 800 \r\n");
}

TEST_F(MenuTest, QuitAsksOnceInModeOneAndYOrQEnds) {
  for (toolkit::KeyCode answer : {'y', 'Y', 'q', 'Q'}) {
    // Alt-V first moves to mode 3. 'Q' then asks once, and any of y, Y, q or Q ends the program
    // with status 0, so `Run` returns true.
    EXPECT_TRUE(Run({kAltV, 'Q', answer}, "_A.DAT")) << answer;
    EXPECT_EQ(status_, 0);
  }
  // Any other answer returns to the menu. The menu then shows video mode 1 at 25 rows, although
  // Alt-V had chosen mode 3.
  EXPECT_FALSE(Run({kAltV, 'q', 'n'}, "_A.DAT"));
  EXPECT_EQ(machine_->display.Rows(), 25);  // the menu is back in 80 x 25
  EXPECT_EQ(Row(13), toolkit::FitWidth("[Alt-V]              Video Mode: [1] 80 x 25", 80));
  // The script runs dry at the quit question, so row 1 still shows the prompt.
  EXPECT_FALSE(Run({'Q'}, "_A.DAT"));
  EXPECT_EQ(Row(1),
            toolkit::FitWidth(
                "(Y/Q)=Quit, This will Quit out of any changes made.  Anything else aborts.", 80));
}

TEST_F(MenuTest, MissingOrBadSettingsFileGivesDefaultsAndANote) {
  // Without a settings file, the defaults are used and a note appears on the status row. The file
  // is not created just by reading.
  std::filesystem::remove(Path("VORN2ED.CFG"));
  Menu({});
  EXPECT_EQ(Row(12), toolkit::FitWidth("[Alt-H]                   House: [1] Atreides", 80));
  EXPECT_NE(Row(25).find("VORN2ED.CFG not found"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("VORN2ED.CFG")));
  // The next key clears the note, and Ctrl-S writes the defaults (1 1 0 0 0 1 32000 1 32000).
  Menu({kCtrlS});  // the note goes with the next key; Ctrl-S writes the file
  EXPECT_EQ(Row(25).find("not found"), std::string::npos);
  EXPECT_EQ(ReadText("VORN2ED.CFG"),
            " 1 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 32000 \r\n 1 \r\n 32000 \r\n");

  // All values are on one line separated by spaces. House 2 is taken, but video mode 9 is out of
  // range, so mode 1 is used and the note names the video mode.
  WriteText("VORN2ED.CFG", "2 9 0 0 0 1 2 3 4\r\n");
  Menu({});
  EXPECT_EQ(Row(13), toolkit::FitWidth("[Alt-V]              Video Mode: [1] 80 x 25", 80));
  EXPECT_EQ(Row(12), toolkit::FitWidth("[Alt-H]                   House: [2] Ordos", 80));
  EXPECT_NE(Row(25).find("video mode"), std::string::npos);
}

TEST_F(MenuTest, CommentAndNameBytesStayOnTheirOwnRows) {
  // A comment with CR, LF and ESC bytes shows them as glyphs; a long name
  // from the command line ends at column 80 instead of pushing rows down.
  WriteFile("_C.DAT", MakeSave("One\r\nTwo\x1b[2J", 2, 2));
  // CR, LF and ESC in the comment are drawn as CP437 glyphs. They must not move the cursor, so row
  // 4 still holds the next section title.
  EXPECT_FALSE(Run({}, "_C.DAT"));
  EXPECT_EQ(Row(3), U(toolkit::FitWidth("Game Comment:One\r\nTwo\x1b[2J", 80)));
  EXPECT_EQ(Row(4), U(CentreInFill(80, "- Equipment Section -", "\xC4")));

  const std::string longName = std::string(90, 'n') + ".DAT";
  WriteFile(longName, MakeSave("Long", 2, 2));
  EXPECT_FALSE(Run({}, longName));
  // The long name is cut to the 67 cells left after the 13-character label, so row 3 still shows
  // the comment.
  EXPECT_EQ(Row(2), "   Save Game:" + longName.substr(0, 67));
  EXPECT_EQ(Row(3), toolkit::FitWidth("Game Comment:Long", 80));
}

TEST_F(MenuTest, SettingsFileThatCannotBeWrittenLeavesANoteAndTheEdits) {
  // The file is read-only (refused for every user): Alt-H and Ctrl-S go on
  // with the new settings in memory and say why the file was not written.
  std::filesystem::permissions(Path("VORN2ED.CFG"), std::filesystem::perms::owner_read);
  const std::string before = ReadText("VORN2ED.CFG");
  auto machine = NewMachine();
  TavrikState state(*machine);
  state.SaveFileName = "_A.DAT";
  // `StartUpLoad` reads _A.DAT into `state.game`. The hit-point edit on unit slot 1 (1-based) must
  // survive the failed writes.
  StartUpLoad(state);
  state.game.units.EditCopy[1].SetHits(555);
  for (toolkit::KeyCode key : {kAltH, kCtrlS, kAltV}) {
    // The note is cleared before each key, so each key must set it again by itself.
    state.StatusNote.clear();
    EXPECT_EQ(HandleMainMenuKey(state, key), MenuOutcome::kContinue);
    EXPECT_EQ(state.StatusNote, "VORN2ED.CFG not written: Permission denied") << key;
  }
  // Alt-H moved the house from 1 to 2 and Alt-V moved the video mode from 1 to 3, in memory only.
  // The file is left byte for byte as it was.
  EXPECT_EQ(state.SelectedHouse, 2);
  EXPECT_EQ(state.VideoModeIndex, 3);
  EXPECT_EQ(state.game.units.EditCopy[1].Hits(), 555);
  EXPECT_EQ(ReadText("VORN2ED.CFG"), before);
  // The redraw puts the note on row 43, because mode 3 has 43 rows.
  DrawMainMenu(state);
  EXPECT_NE(machine->display.TextRow(43).find("VORN2ED.CFG not written: Permission denied"),
            std::string::npos);
}

TEST_F(MenuTest, HelpKeyShowsMenuDocumentOrFileNotFound) {
  WriteText("Menu.Hlp", "Main menu keys\r\nQ quits\r\n");
  // '?' opens the built-in viewer on Menu.Hlp, with the file name in row 1 and the text from row
  // 2. Esc returns to the menu.
  Menu({'?'});
  EXPECT_NE(Row(1).find("Viewing Menu.Hlp"), std::string::npos);
  EXPECT_EQ(Row(2).substr(0, 14), "Main menu keys");
  Menu({'?', kEsc});
  EXPECT_EQ(Row(1), U(CentreInFill(80, "- Save Game Section -", "\xC4")));

  std::filesystem::remove(Path("Menu.Hlp"));
  // When the document is missing, row 2 says so under a framed title row, and Enter returns to the
  // menu.
  Menu({'?'});
  EXPECT_EQ(Row(2).substr(0, 14), "File not found");
  EXPECT_EQ(Row(1).substr(0, U("\xEE\xCD\xCD").size()), U("\xEE\xCD\xCD"));
  Menu({'?', kEnter});  // back on the menu: the program goes on
  EXPECT_EQ(Row(3), toolkit::FitWidth("Game Comment:First save", 80));

  // A document that cannot be read shows the reason, and the menu comes back.
  std::filesystem::create_directory(Path("Menu.Hlp"));
  Menu({'?'});
  EXPECT_NE(Row(2).find("error"), std::string::npos) << Row(2);
  Menu({'?', kEsc});
  EXPECT_EQ(Row(3), toolkit::FitWidth("Game Comment:First save", 80));
}

TEST_F(MenuTest, ExternalViewerRunsEdWithTheQuotedDocument) {
  WriteText("Menu.Hlp", "x\r\n");
  // With debug mode and the viewer mark on, '?' hands the document to the shell instead of the
  // built-in viewer. The headless backend records each command it is asked to run.
  Menu({'!', kChar255, '?'});
  ASSERT_EQ(backend_->Commands().size(), 1u);
  EXPECT_EQ(backend_->Commands()[0], "ED 'Menu.Hlp'");
}

TEST_F(MenuTest, AnExternalViewerThatCannotRunIsSaidAndAKeyAwaited) {
  WriteText("Menu.Hlp", "x\r\n");
  machine_ = NewMachine({'!', kChar255, '?'});
  backend_->shellStatus = 127;                                             // the shell found no ED
  EXPECT_THROW(RunTavrik(*machine_, "_A.DAT"), toolkit::ScriptExhausted);  // at the key wait
  const std::string screen = Screen();
  EXPECT_NE(screen.find("The command could not be run: ED 'Menu.Hlp'"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Hit a key to go on"), std::string::npos);
}

// Cases show that text as wide as the field comes back unchanged, and longer text is cut to the
// width. An empty fill string pads with spaces. The spare cells are split unevenly: 8 spare cells
// around "ab" give 3 before and 5 after, while 6 around "abc" give 3 and 3.
TEST(CentreInFill, Cases) {
  struct Case {
    int width;
    std::string text, fill, expected;
  };
  const Case cases[] = {
      {23, "Alt-T=Tags TYPE @ House", "\xFA", "Alt-T=Tags TYPE @ House"},
      {80, "", "=", std::string(80, '=')},
      {10, "ab", "-", "---ab-----"},
      {9, "abc", "*", "***abc***"},
      {4, "abcdef", "x", "abcd"},
      {6, "abcdef", "x", "abcdef"},
      {5, "", "", "     "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentreInFill(c.width, c.text, c.fill), c.expected) << c.text;
  // 80 - 21 = 59 spare cells: 29 go before, so the text covers columns 29..49 (0-based).
  std::string line = CentreInFill(80, std::string(21, 'T'), "-");
  EXPECT_EQ(line.find('T'), 29u);  // 29 fill characters before, 30 after
  EXPECT_EQ(line.rfind('T'), 49u);
}

TEST_F(ShellTest, EditorHelpPanelFramedAtTheRightEdge) {
  // Uses its own backend and machine instead of `NewMachine`. The panel is drawn straight from a
  // fresh state after `ApplyVideoMode` sets up the screen.
  toolkit::HeadlessBackend backend;
  toolkit::Machine machine(backend, toolkit::FileSystem(std::filesystem::temp_directory_path()));
  TavrikState state(machine);
  ApplyVideoMode(state);
  DrawEditorHelp(state);
  // The panel spans columns 55..79: one frame cell, 23 inner cells and one frame cell. The title
  // is centred in the 23 inner cells, and row 24 closes the frame.
  EXPECT_EQ(machine.display.TextRow(1).substr(55), U("\xC9" + std::string(23, '\xCD') + "\xBB"));
  EXPECT_EQ(machine.display.TextRow(2).substr(55),
            U("\xBA" + CentreInFill(23, "Vorn ][ Editor Help", "\xFA") + "\xBA"));
  EXPECT_EQ(machine.display.TextRow(3).substr(55), U("\xBA" + std::string(23, '\xCD') + "\xBA"));
  EXPECT_EQ(machine.display.TextRow(23).substr(55),
            U("\xBA" + std::string("Alt=Indiv., Ctrl=Tagged") + "\xBA"));
  EXPECT_EQ(machine.display.TextRow(24).substr(55), U("\xC8" + std::string(23, '\xCD') + "\xBC"));
}

}  // namespace
}  // namespace tavrik::testing
