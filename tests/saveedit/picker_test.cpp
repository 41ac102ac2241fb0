// The list window and the save-file picker.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "saveedit/file_picker.h"
#include "saveedit/main_menu.h"
#include "shell_fixture.h"
#include "toolkit/fatal.h"
#include "toolkit/list_window.h"

namespace tavrik::testing {
namespace {

using namespace toolkit::keys;

// Each name is upper-cased, stripped of outer spaces, then cut or padded to 8 base cells, a dot
// and 3 extension cells. A name with no dot gets a blank extension, and "" gives only blanks and
// the dot.
TEST(FormatFileName, EightDotThreeColumns) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"_SAVE001.DAT", "_SAVE001.DAT"},     {"a.b", "A       .B  "},
      {"README", "README  .   "},           {"  x.dat ", "X       .DAT"},
      {"toolongname.text", "TOOLONGN.TEX"}, {"", "        .   "},
  };
  for (const Case& c : cases) EXPECT_EQ(toolkit::FormatFileName(c.name), c.expected) << c.name;
}

TEST(SortFileList, DescendingByteOrderWithPrefixesSmaller) {
  std::vector<FileEntry> entries;
  // '_' sorts above the upper-case letters in byte order, so the saves come first. "_9" beats
  // "_10" on '9' > '1', "_10" beats "_1" on '0' > '.', and the prefix "A" ends below "AB".
  for (const char* name : {"A", "_1.DAT", "AB", "B", "_9.DAT", "_10.DAT"}) {
    // Each comment holds its name's first letter, so the check below can tell that the pairs moved
    // whole.
    entries.push_back({name, std::string(1, name[0])});
  }
  SortFileList(entries);
  std::vector<std::string> names;
  for (const FileEntry& e : entries) {
    names.push_back(e.name);
    EXPECT_EQ(e.comment[0], e.name[0]);  // the comment moved with its name
  }
  EXPECT_EQ(names, (std::vector<std::string>{"_9.DAT", "_10.DAT", "_1.DAT", "B", "AB", "A"}));
}

// The list window on its own: 30 entries, 22 rows a page.
class ListWindowTest : public ShellTest {
 protected:
  // Runs the window with the keys; returns the result, or index -1 when the
  // script ran dry (the screen then shows the window).
  toolkit::ListWindowResult Pick(std::initializer_list<toolkit::KeyCode> keys, int count = 30,
                                 toolkit::WindowGeometry geometry = {2, 30, 40, 1, 23}) {
    // Each call builds a fresh machine with its own key script. Highlighted looks for background
    // 15 with foreground 9 on a row.
    machine_ = NewMachine(keys);
    machine_->console.ApplyVideoMode(1, 15, 9);
    // The fields are reset each run because ListWindow writes back into params_: currentRow on
    // Enter, and geometry.left when it moves the window. Only currentRow_ carries over from the
    // test.
    params_ = {};
    params_.geometry = geometry;
    params_.count = count;
    params_.currentRow = currentRow_;
    params_.title = "TITLE";
    params_.rowText = [](int k) { return "entry " + std::to_string(k); };
    // Running out of scripted keys throws ScriptExhausted mid-window, which leaves the frame and
    // rows drawn for the checks that follow.
    try {
      return toolkit::ListWindow(machine_->console, params_);
    } catch (const toolkit::ScriptExhausted&) {
      return {false, -1};
    }
  }
  // The entry on the highlighted row (swapped colours), 0 when none.
  int Highlighted() const {
    for (int row = 2; row < 2 + 59 && row <= machine_->display.Rows(); ++row) {
      const toolkit::Cell& cell = machine_->display.At(row, params_.geometry.left + 1);
      if (cell.bg == 15 && cell.fg == 9) {
        // Rows read "entry N" from column left + 1, so the number starts 6 cells later. stoi stops
        // at the padding spaces.
        return std::stoi(Cells(row, params_.geometry.left + 7, 5));
      }
    }
    return 0;
  }
  // Code page 437 text of `length` cells from (row, column).
  std::string Cells(int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) {
      text += static_cast<char>(machine_->display.At(row, c).ch);
    }
    return text;
  }
  int MarkerRow() const {
    for (int row = 1; row <= machine_->display.Rows(); ++row) {
      // The marker sits in the column just right of the frame, at left + width + 1. The search
      // returns 0 when no row holds it.
      if (machine_->display.At(row, params_.geometry.left + params_.geometry.width + 1).ch ==
          0xF0) {
        return row;
      }
    }
    return 0;
  }
  toolkit::ListWindowParams params_;
  int currentRow_ = 1;
};

TEST_F(ListWindowTest, KeysMoveTheHighlight) {
  struct Case {
    std::initializer_list<toolkit::KeyCode> keys;
    int chosen;
  };
  // With 30 entries and 22 rows, PgDn from 1 lands on 23 and a second PgDn stays, since 23..30 is
  // already the last page. Up on the first entry and Down on the last do nothing.
  const Case cases[] = {
      {{kEnter}, 1},
      {{kDown, kDown, kEnter}, 3},
      {{kUp, kEnter}, 1},
      {{kPgDn, kEnter}, 23},
      {{kPgDn, kPgDn, kEnter}, 23},  // already on the last page
      {{kPgDn, kPgUp, kEnter}, 1},
      {{kPgUp, kEnter}, 1},
      {{kEnd, kEnter}, 30},
      {{kEnd, kDown, kEnter}, 30},
      {{kEnd, kHome, kEnter}, 1},
      {{kRight, kEnter}, 15},         // 1 + floor(22 * 2 / 3)
      {{kLeft, kEnter}, 8},           // 1 + floor(22 / 3)
      {{kPgDn, kRight, kEnter}, 23},  // 23 + 14 is beyond 30: unchanged
      {{kPgDn, kLeft, kEnter}, 30},   // 23 + 7
      {{'x', kF5, kEnter}, 1},
  };
  for (const Case& c : cases) {
    toolkit::ListWindowResult result = Pick(c.keys);
    EXPECT_TRUE(result.chosen);
    EXPECT_EQ(result.index, c.chosen);
    // Enter both returns the entry and stores it as the row to open on next time. The window's
    // text is gone from the screen afterwards.
    EXPECT_EQ(params_.currentRow, c.chosen);
    EXPECT_EQ(Screen().find("entry"), std::string::npos);  // cleared on leaving
  }
  // Esc reports no choice and leaves currentRow at 1 even though Down had moved the highlight to
  // 2.
  toolkit::ListWindowResult escaped = Pick({kDown, kEsc});
  EXPECT_FALSE(escaped.chosen);
  EXPECT_EQ(params_.currentRow, 1);
}

TEST_F(ListWindowTest, FrameTitlePagesAndMarker) {
  // After PgDn the page starts at 23, so rows 2 to 9 hold entries 23 to 30 and row 10 is blank.
  // The text area is 39 cells wide from column 31.
  ASSERT_EQ(Pick({kPgDn}).index, -1);
  // Left 30 + width 40 fits: frame from column 30 to 70, scroll column 71.
  EXPECT_EQ(Row(1).substr(0, 29), std::string(29, ' '));
  const toolkit::Display& d = machine_->display;
  EXPECT_EQ(d.At(1, 30).ch, 0xC9);
  EXPECT_EQ(d.At(1, 70).ch, 0xCB);
  EXPECT_EQ(d.At(1, 71).ch, 0xB8);
  EXPECT_EQ(d.At(24, 30).ch, 0xC8);
  EXPECT_EQ(d.At(24, 70).ch, 0xCA);
  EXPECT_EQ(d.At(24, 71).ch, 0xBE);
  EXPECT_EQ(d.At(10, 30).ch, 0xBA);
  EXPECT_EQ(d.At(10, 70).ch, 0xBA);
  EXPECT_EQ(Cells(1, 32, 5), "TITLE");  // column left + 2
  EXPECT_EQ(Highlighted(), 23);
  EXPECT_EQ(Cells(2, 31, 39), toolkit::FitWidth("entry 23", 39));
  EXPECT_EQ(Cells(9, 31, 39), toolkit::FitWidth("entry 30", 39));
  EXPECT_EQ(Cells(10, 31, 39), std::string(39, ' '));
  EXPECT_EQ(MarkerRow(), 1 + 17);   // round(23 / 30 * 22)
  EXPECT_EQ(d.At(2, 71).ch, 0xB3);  // the first marker place is track again
}

TEST_F(ListWindowTest, PlacementKeepsTheWindowOnTheScreen) {
  // Left 60 plus width 20 would put the scroll column at 81, so the window shifts to 59 and that
  // column lands on 80.
  ASSERT_EQ(Pick({}, 18, {2, 60, 20, 1, 19}).index, -1);
  EXPECT_EQ(params_.geometry.left, 59);
  EXPECT_EQ(machine_->display.At(1, 59).ch, 0xC9);
  EXPECT_EQ(machine_->display.At(1, 80).ch, 0xB8);
  // A negative left is raised to 1, and the fourth field places the frame's top on row 3. With a
  // first field of 1 the corners hold other characters than with 2.
  ASSERT_EQ(Pick({}, 3, {1, -5, 10, 3, 5}).index, -1);
  EXPECT_EQ(params_.geometry.left, 1);
  EXPECT_EQ(machine_->display.At(3, 1).ch, 0xDA);
  EXPECT_EQ(machine_->display.At(3, 11).ch, 0xBF);
}

TEST_F(ListWindowTest, OpensAtTheCurrentRow) {
  // Opening on entry 25 shows the page that starts at 23, the same page PgDn reaches.
  currentRow_ = 25;
  ASSERT_EQ(Pick({}).index, -1);
  EXPECT_EQ(Highlighted(), 25);
  EXPECT_EQ(Cells(2, 31, 39), toolkit::FitWidth("entry 23", 39));
}

// The save-file picker of the program.
class PickerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // NOTES.TXT is not matched by the default pattern "_*.dat" shown in the title, and it only
    // appears after Tab. _C has an empty comment.
    WriteText("VORN2ED.CFG", "1 1 0 0 0 1 32000 1 32000");
    WriteFile("_A.DAT", MakeSave("Alpha base", 2, 1));
    WriteFile("_B.DAT", MakeSave("Bravo, with a comment longer than forty characters", 3, 2));
    WriteFile("_C.DAT", MakeSave("", 1, 1));
    WriteText("NOTES.TXT", "not a save");
  }
};

TEST_F(PickerTest, StartUpListsSavesDescendingWithCommentsOverTheBanner) {
  // Run returns false when the key script ran dry with the program still waiting, and true when
  // the program ended.
  EXPECT_FALSE(Run({}));
  EXPECT_NE(Row(2).find("tavrik"), std::string::npos);  // the banner
  const toolkit::Display& d = machine_->display;
  EXPECT_EQ(d.At(1, 29).ch, 0xC9);   // left 30 + 50 moved to 29
  EXPECT_EQ(d.At(25, 29).ch, 0xC8);  // height ScreenRows - 1
  std::string row2 = Row(2), row3 = Row(3), row4 = Row(4);
  // Descending order puts _C first. Each row is the 8.3 name, a separator cell and the comment cut
  // to the window.
  EXPECT_NE(row2.find(U("_C      .DAT \xB3 ")), std::string::npos);
  EXPECT_NE(row3.find(U("_B      .DAT \xB3 Bravo, with a comment longer than")), std::string::npos);
  EXPECT_EQ(row3.find(" than forty"), std::string::npos);  // 34 characters of the comment
  EXPECT_NE(row4.find(U("_A      .DAT \xB3 Alpha base")), std::string::npos);
  EXPECT_EQ(Row(5).find("NOTES"), std::string::npos);
  EXPECT_EQ(d.At(2, 30).bg, 15);  // the first entry is highlighted
  EXPECT_EQ(d.At(3, 30).bg, 9);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(d.At(1, 31 + c).ch, "_*.dat"[c]);
}

TEST_F(PickerTest, EnterLoadsTheChosenSave) {
  // Down then Enter loads the second entry, _B. The menu shows its comment in full, not cut to the
  // list width.
  EXPECT_FALSE(Run({kDown, kEnter}));
  EXPECT_EQ(Row(2), toolkit::FitWidth("   Save Game:_B.DAT", 80));
  EXPECT_EQ(Row(3), toolkit::FitWidth(
                        "Game Comment:Bravo, with a comment longer than forty characters", 80));
}

TEST_F(PickerTest, EscAtStartUpEndsWithoutWritingAnything) {
  std::filesystem::remove(Path("VORN2ED.CFG"));
  // Esc on the start-up picker ends with status 0, and the config file removed above is not
  // written again.
  EXPECT_TRUE(Run({kEsc}));
  EXPECT_EQ(status_, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("VORN2ED.CFG")));
}

TEST_F(PickerTest, TabSwitchesToAllFilesAndBack) {
  // The first Tab switches to "*.*". The second goes back to "_*.dat", opening on the first row
  // rather than the one Down had moved to.
  EXPECT_FALSE(Run({kDown, kTab}));
  EXPECT_NE(Screen().find("NOTES   .TXT"), std::string::npos);
  EXPECT_NE(Screen().find("VORN2ED .CFG"), std::string::npos);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(machine_->display.At(1, 31 + c).ch, "*.*"[c]);
  EXPECT_FALSE(Run({kDown, kTab, kTab}));
  EXPECT_EQ(Screen().find("NOTES"), std::string::npos);
  EXPECT_EQ(machine_->display.At(2, 30).bg, 15);  // back at the row it opened on
  // Under "*.*" the '_' names still sort above VORN2ED and NOTES, so Home picks _C.
  EXPECT_FALSE(Run({kTab, kHome, kEnter}));
  EXPECT_EQ(Row(2), toolkit::FitWidth("   Save Game:_C.DAT", 80));
}

TEST_F(PickerTest, HelpKeyShowsTheFileDocumentThenThePickerAgain) {
  WriteText("SaveEdit.Doc", "How to pick a save\r\n");
  // '?' shows the document viewer. After Esc the picker is drawn again with the banner still
  // behind it.
  EXPECT_FALSE(Run({'?'}));
  EXPECT_NE(Row(1).find("Viewing SaveEdit.Doc"), std::string::npos);
  EXPECT_FALSE(Run({'?', kEsc}));
  EXPECT_NE(Row(2).find("_C      .DAT"), std::string::npos);
  EXPECT_NE(Row(2).find("tavrik"), std::string::npos);
}

TEST_F(PickerTest, ShortSavesAndCommentsWithoutZeroStillShow) {
  // _D is 25 bytes: the comment starts at byte 20 and runs to the end with no zero byte. _E's
  // 60-byte comment is cut to the 34 listed cells.
  WriteText("_D.DAT", std::string(20, 'h') + "Short");  // 25 bytes
  WriteText("_E.DAT", std::string(20, 'h') + std::string(60, 'Z'));
  EXPECT_FALSE(Run({}));
  EXPECT_NE(Row(2).find(U("_E      .DAT \xB3 ") + std::string(34, 'Z')), std::string::npos);
  EXPECT_NE(Row(3).find(U("_D      .DAT \xB3 Short ")), std::string::npos);
}

TEST_F(PickerTest, NoSavesAtStartUpEndsWithNoFiles) {
  // Without a single save at start-up there is nothing to pick, and the program ends through
  // FatalError.
  for (const char* name : {"_A.DAT", "_B.DAT", "_C.DAT"}) std::filesystem::remove(Path(name));
  try {
    Run({});
    FAIL() << "expected the program to end";
  } catch (const toolkit::FatalError& error) {
    EXPECT_STREQ(error.what(), "No files");
  }
}

TEST_F(PickerTest, PickerFromTheMenuPagesWithTwentyTwoRows) {
  // These 27 saves make 30 entries. 'L' opens the picker from the menu, where the window is one
  // row shorter than at start-up.
  for (int i = 10; i < 37; ++i) WriteFile("_S" + std::to_string(i) + ".DAT", MakeSave("s", 1, 1));
  EXPECT_FALSE(Run({'L', kPgDn}, "_A.DAT"));
  const toolkit::Display& d = machine_->display;
  EXPECT_EQ(d.At(24, 29).ch, 0xC8);                       // height ScreenRows - 2
  EXPECT_NE(Row(25).find(U("\xF0")), std::string::npos);  // the menu stays around the window
  EXPECT_EQ(d.At(2, 30).bg, 15);                          // entry 23 on the first row of page 2
  // The second PgDn stays on the page that starts at entry 23.
  EXPECT_FALSE(Run({'L', kPgDn, kPgDn, kEnter}, "_A.DAT"));
  // _S36 .. _S10, _C, _B, _A: the 23rd entry is _S14.
  EXPECT_EQ(Row(2), toolkit::FitWidth("   Save Game:_S14.DAT", 80));
}

TEST_F(PickerTest, NoFilesFromTheMenuKeepsTheEditsAndTheFile) {
  for (const char* name : {"_A.DAT", "_B.DAT", "_C.DAT"}) std::filesystem::remove(Path(name));
  WriteFile("GAME.SAV", MakeSave("Renamed save", 3, 2));
  // Only Esc is scripted, and it answers the "No files" wait. The lower-case 'l' opens the picker
  // like 'L'.
  auto machine = NewMachine({kEsc});
  TavrikState state(*machine);
  state.SaveFileName = "GAME.SAV";
  StartUpLoad(state);
  state.game.units.EditCopy[1].SetHits(999);
  EXPECT_EQ(HandleMainMenuKey(state, 'l'), MenuOutcome::kContinue);
  EXPECT_NE(machine->display.Text().find("No files"), std::string::npos);
  EXPECT_EQ(state.SaveFileName, "GAME.SAV");
  EXPECT_EQ(state.game.units.EditCopy[1].Hits(), 999);
}

// One save that cannot be read must not end the program from the menu: it
// is listed with the reason, and picking it is refused with the edits kept.
// Runs in a child process without root rights, which read any file.
TEST_F(PickerTest, UnreadableSaveFromTheMenuIsListedAndRefused) {
  // Mode 0 denies reading _B.DAT. Output is flushed before fork so that buffered text is not
  // written by both processes.
  ASSERT_EQ(::chmod(Path("_B.DAT").c_str(), 0), 0);
  ::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root reads files whatever their mode, so the child drops to user and group 65534 first and
    // exits with 10 if that fails.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    int code = 0;
    try {
      // Down and Enter pick _B, the second entry, and 'k' dismisses the refusal message.
      auto machine = NewMachine({kDown, kEnter, 'k'});
      TavrikState state(*machine);
      state.SaveFileName = "_A.DAT";
      StartUpLoad(state);
      state.game.units.EditCopy[1].SetHits(999);
      if (HandleMainMenuKey(state, 'L') != MenuOutcome::kContinue) code |= 1;
      const std::string text = machine->display.Text();
      if (text.find("_B.DAT: Permission denied; not loaded, hit a key") == std::string::npos) {
        code |= 2;
      }
      if (state.SaveFileName != "_A.DAT" || state.game.units.EditCopy[1].Hits() != 999) code |= 4;
      std::vector<FileEntry> entries = BuildFileList(toolkit::FileSystem(folder_), "_*.dat");
      if (entries.size() != 3 || entries[1].name != "_B.DAT" ||
          entries[1].comment != toolkit::FitWidth("(cannot be read: Permission denied)", 40)) {
        code |= 16;
      }
    } catch (...) {
      code |= 8;
    }
    ::_exit(code);
  }
  int status = 0;
  // The parent fails the test unless the child exited normally with 0. The message names each bit.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 quit, 2 no refusal shown, 4 edits lost, 8 ended, "
                                       "10 no root rights dropped, 16 list row wrong";
}

TEST_F(PickerTest, TabToAnEmptyPatternFromTheMenuKeepsThePickerOpen) {
  for (const char* name : {"_A.DAT", "_B.DAT", "_C.DAT"}) std::filesystem::remove(Path(name));
  WriteFile("GAME.SAV", MakeSave("Renamed save", 3, 2));
  // Tab moves to "_*.dat", which matches nothing after the removals. 'k' answers "No files", and
  // Esc then leaves the picker still on "*.*".
  auto machine = NewMachine({kTab, 'k', kEsc});
  TavrikState state(*machine);
  state.SaveFileName = "GAME.SAV";
  state.FilePattern = "*.*";
  StartUpLoad(state);
  EXPECT_EQ(HandleMainMenuKey(state, 'L'), MenuOutcome::kContinue);
  EXPECT_EQ(state.FilePattern, "*.*");  // back to the pattern that had files
  EXPECT_EQ(state.SaveFileName, "GAME.SAV");
  EXPECT_EQ(backend_->KeysLeft(), 0u);  // "No files" waited, the picker took Esc
}

TEST_F(PickerTest, EscFromTheMenuReloadsTheCurrentFile) {
  auto machine = NewMachine({kDown, kEsc});
  TavrikState state(*machine);
  state.SaveFileName = "_A.DAT";
  StartUpLoad(state);
  state.game.units.EditCopy[1].SetHits(999);
  // The scripted Down and Esc come after F1. The Esc reloads _A.DAT, so the edited hits go back to
  // the file's value of 10.
  HandleMainMenuKey(state, kF1);
  EXPECT_EQ(state.SaveFileName, "_A.DAT");
  EXPECT_EQ(state.game.units.EditCopy[1].Hits(), 10);
}

}  // namespace
}  // namespace tavrik::testing
