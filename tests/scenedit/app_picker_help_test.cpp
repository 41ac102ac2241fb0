// The scenario file picker, the help topics, the external editor and the
// start-up sequence.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "scenedit/file_picker.h"
#include "scenedit/help_editor.h"
#include "toolkit/fatal.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

// Row `row` of the picker window: the text between its side frames.
std::string PickerRow(const toolkit::Display& display, int row) {
  std::string text;
  // Columns 67..78 are 12 cells, exactly the width of an 8.3 name such as SCENA001.INI; the left
  // side of the frame sits at column 66, as PickerWindowFrameAndColours checks.
  for (int column = 67; column <= 78; ++column)
    text += static_cast<char>(display.At(row, column).ch);
  return text;
}

// Reads the title written into the picker's top frame on row 1, from column 68 onward, so a test
// can check which pattern the window shows.
std::string PickerTitle(const toolkit::Display& display) {
  std::string text;
  for (int column = 68; column <= 79; ++column) {
    char c = static_cast<char>(display.At(1, column).ch);
    // The title ends at the first of these three frame bytes; at the latest that is column 79,
    // where the frame test finds the top joint, so the text never takes in the frame.
    if (c == '\xCD' || c == '\xCB' || c == '\xB8') break;
    text += c;
  }
  return text;
}

TEST(PatternCycle, TabWalksTheSixPatternsAndLeavesOthersAlone) {
  // NextPattern gives the next pattern of a fixed six-step cycle that wraps from *.* back to
  // *.ini. Any pattern outside the cycle gives nullopt, and SCEN*.INI shows that the comparison is
  // case-sensitive, so only the exact lower-case spellings advance.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"*.ini", "scen*.ini"},       {"scen*.ini", "scena*.ini"}, {"scena*.ini", "sceno*.ini"},
      {"sceno*.ini", "scenh*.ini"}, {"scenh*.ini", "*.*"},       {"*.*", "*.ini"},
      {"*.txt", std::nullopt},      {"SCEN*.INI", std::nullopt},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(NextPattern(from), to) << from;
}

TEST_F(AppTest, FileListHoldsTheMatchesInAscendingOrder) {
  // Mixed-case names on disk: the lower-case scena000.ini and readme.txt are listed upper-cased
  // and sorted among the rest, and the .txt file matches only *.*.
  for (const char* name : {"SCENH002.INI", "readme.txt", "SCENA001.INI", "scena000.ini"}) {
    WriteFile(name, "x\r\n");
  }
  OrvaneState state(*machine_);
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  // Matching ignores the case of the files (scen*.ini matches SCENA001.INI), and a pattern with no
  // matches gives an empty list, not an error.
  const Case cases[] = {
      {"scen*.ini", {"SCENA000.INI", "SCENA001.INI", "SCENH002.INI"}},
      {"*.*", {"README.TXT", "SCENA000.INI", "SCENA001.INI", "SCENH002.INI"}},
      {"sceno*.ini", {}},
  };
  for (const Case& c : cases) {
    ScenarioFileList list = BuildScenarioFileList(state, c.pattern);
    EXPECT_EQ(list.names, c.names) << c.pattern;
    // Below the limit, matches equals the number of names listed.
    EXPECT_EQ(list.matches, static_cast<int>(c.names.size()));
  }
}

TEST_F(AppTest, MoreThan500MatchesListTheFirst500AndSaySo) {
  // 505 files exceed the picker's limit by five, so the count and the list must differ.
  for (int i = 0; i < 505; ++i) WriteFile("S" + std::to_string(i) + ".INI", "");
  OrvaneState state(*machine_);
  ScenarioFileList list = BuildScenarioFileList(state, "*.ini");
  // matches counts every file found while names stops at 500, and the note on row 25 reports both
  // figures.
  EXPECT_EQ(list.matches, 505);
  EXPECT_EQ(list.names.size(), 500u);
  // PickScenarioFile takes its pattern from the config, so the pattern is set before the call.
  state.config.filePattern = "*.ini";
  // With no key queued, the picker throws ScriptExhausted while waiting for input, after the
  // window and the note have been drawn.
  EXPECT_THROW(PickScenarioFile(state, true), toolkit::ScriptExhausted);
  EXPECT_EQ(Row(25), "Only the first 500 of 505 files are listed");
}

TEST_F(AppTest, TabWalksThePatternsAndTheWindowShowsEachList) {
  for (const char* name : {"SCENH002.INI", "README.TXT", "SCENO003.INI", "SCENA001.INI"}) {
    WriteFile(name, "");
  }
  struct Case {
    int tabs;
    std::string title;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0, "scen*.ini", {"SCENA001.INI", "SCENH002.INI", "SCENO003.INI"}},
      {1, "scena*.ini", {"SCENA001.INI"}},
      {2, "sceno*.ini", {"SCENO003.INI"}},
      {3, "scenh*.ini", {"SCENH002.INI"}},
      {4, "*.*", {"README  .TXT", "SCENA001.INI", "SCENH002.INI", "SCENO003.INI"}},
      {5, "*.ini", {"SCENA001.INI", "SCENH002.INI", "SCENO003.INI"}},
  };
  for (const Case& c : cases) {
    // Each fresh state starts at the default scen*.ini, so the Tab count alone decides the
    // pattern: 0 Tabs leave scen*.ini, and 5 Tabs reach *.ini, one step before the cycle wraps.
    OrvaneState state(*machine_);
    for (int i = 0; i < c.tabs; ++i) backend_.PushKey(k::kTab);
    EXPECT_THROW(PickScenarioFile(state, /*atStartup=*/true), toolkit::ScriptExhausted);
    // Tab changes config.filePattern itself, not only the window, which is why Alt+S later saves
    // the pattern shown last.
    EXPECT_EQ(state.config.filePattern, c.title);
    EXPECT_EQ(PickerTitle(machine_->display), c.title);
    // README.TXT is expected as README  .TXT, because names are padded so that the dot stays in
    // the ninth column.
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(PickerRow(machine_->display, 2 + static_cast<int>(r)), c.rows[r]) << c.title;
    }
    // The display is shared across cases, so this blank row shows that a shorter list clears the
    // rows an earlier, longer list drew.
    EXPECT_EQ(PickerRow(machine_->display, 2 + static_cast<int>(c.rows.size())),
              std::string(12, ' '));
  }
}

TEST_F(AppTest, PickerWindowFrameAndColours) {
  WriteFile("SCENA001.INI", "");
  WriteFile("SCENH002.INI", "");
  OrvaneState state(*machine_);
  EXPECT_THROW(PickScenarioFile(state, true), toolkit::ScriptExhausted);
  const toolkit::Display& display = machine_->display;
  EXPECT_EQ(display.At(1, 66).ch, 0xC9);   // top left corner
  EXPECT_EQ(display.At(1, 79).ch, 0xCB);   // top joint
  // The window keeps its full height even though just two files are listed.
  EXPECT_EQ(display.At(24, 66).ch, 0xC8);  // bottom left after 23 rows
  // The first row, selected by default, swaps the colours of the other rows: 9 on 7 against 7 on
  // 9.
  EXPECT_EQ(display.At(2, 67).fg, 9);      // highlighted first row
  EXPECT_EQ(display.At(2, 67).bg, 7);
  EXPECT_EQ(display.At(3, 67).fg, 7);
  EXPECT_EQ(display.At(3, 67).bg, 9);
}

TEST_F(AppTest, APatternOutsideTheCycleIgnoresTab) {
  WriteFile("NOTES.TXT", "");
  OrvaneState state(*machine_);
  // *.txt is not one of the six cycle patterns, so the Tab before Enter does nothing and the only
  // match is chosen.
  state.config.filePattern = "*.txt";
  backend_.PushKeys({k::kTab, k::kEnter});
  PickResult result = PickScenarioFile(state, true);
  EXPECT_EQ(result.outcome, PickOutcome::kChosen);
  EXPECT_EQ(result.fileName, "NOTES.TXT");
  EXPECT_EQ(state.config.filePattern, "*.txt");
}

TEST_F(AppTest, RememberedRowBeyondAShorterListFallsBackToTheLastRow) {
  for (const char* name : {"SCENA001.INI", "SCENA002.INI", "SCENA003.INI"}) WriteFile(name, "");
  OrvaneState state(*machine_);
  backend_.PushKeys({k::kEnd, k::kEnter});
  EXPECT_EQ(PickScenarioFile(state, true).fileName, "SCENA003.INI");
  // filePickerRow counts from 1: End on three files leaves 3, and the row is stored when Enter
  // chooses.
  EXPECT_EQ(state.filePickerRow, 3);

  // With the third file gone, the remembered row 3 lies past the two-row list, so the cursor falls
  // back to the last row and Enter picks SCENA002.INI.
  std::filesystem::remove(folder_ / "SCENA003.INI");
  backend_.PushKey(k::kEnter);
  PickResult result = PickScenarioFile(state, true);
  EXPECT_EQ(result.outcome, PickOutcome::kChosen);
  EXPECT_EQ(result.fileName, "SCENA002.INI");

  // Esc keeps the row chosen last time.
  backend_.PushKeys({k::kHome, k::kEsc});
  EXPECT_EQ(PickScenarioFile(state, true).outcome, PickOutcome::kCancelled);
  // Still 2, the fallback row stored by the previous Enter, not 1 where Home moved before Esc.
  EXPECT_EQ(state.filePickerRow, 2);
}

TEST_F(AppTest, StartUpWithoutArgumentShowsBannerAndPickerThenLoadsTheChoice) {
  WriteSample("SCENA001.INI");
  WriteFile("SCENH002.INI", "");
  // With no key queued, the run stops at the picker and RunProgram gives -1, the same value as the
  // later run that stops in the main screen; only the banner and the picker window are drawn.
  EXPECT_EQ(RunProgram(""), -1);
  EXPECT_EQ(Row(1).substr(0, 39), "orvane - the scenario editor of Vorn ][");
  EXPECT_EQ(Row(3).substr(0, 34), "Version 2.0 --- LOOK MA!  NO BETA!");
  EXPECT_EQ(Row(6).substr(0, 25), "a NOT profit organization");
  EXPECT_EQ(Row(8).substr(0, 25), "Hit tab to switch between");
  EXPECT_EQ(Row(9).substr(0, 57), "*.*, *.ini, scen*.ini, scena*.ini, sceno*.ini, scenh*.ini");
  // The picker sits beside the banner, and its first row is the first match.
  EXPECT_EQ(PickerRow(machine_->display, 2), "SCENA001.INI");

  backend_.PushKey(k::kEnter);
  // A second run with Enter queued loads the highlighted file, whose name then shows on row 4.
  EXPECT_EQ(RunProgram(""), -1);
  EXPECT_EQ(Row(4).substr(0, 12), "SCENA001.INI");
  EXPECT_EQ(Row(4).substr(41), "Topic=[08/11] (5) {UNITS}");
}

TEST_F(AppTest, StartUpEscLeavesNothingBehindAndNoFilesEndsTheProgram) {
  WriteFile("SCENA001.INI", "");
  WriteFile("VORN2EDB.CFG", "");
  backend_.PushKey(k::kEsc);
  // Esc at the picker ends with status 0, and the empty VORN2EDB.CFG is removed on reading, as the
  // config tests require of an empty file.
  EXPECT_EQ(RunProgram(""), 0);
  EXPECT_FALSE(FileExists("VORN2EDB.CFG"));

  std::filesystem::remove(folder_ / "SCENA001.INI");
  // With no file matching scen*.ini, start-up ends with a FatalError instead of showing an empty
  // picker.
  try {
    RunProgram("");
    FAIL() << "the program went on";
  } catch (const toolkit::FatalError& error) {
    EXPECT_STREQ(error.what(), "No files");
  }

  // A Tab at start-up to a pattern without files ends the program too.
  WriteFile("SCENA001.INI", "");
  // Two Tabs go from scen*.ini through scena*.ini to sceno*.ini, which matches nothing, and at
  // start-up there is no document to return to.
  backend_.PushKeys({k::kTab, k::kTab});
  EXPECT_THROW(RunProgram(""), toolkit::FatalError);
}

TEST_F(AppTest, AltSStoresThePatternLastShownByTab) {
  WriteSample("SCENA001.INI");
  // Tab moves to scena*.ini, Enter loads the file, Alt+S writes the config, and Esc then 'Y' ends
  // the program with status 0.
  backend_.PushKeys({k::kTab, k::kEnter, k::kAltS, k::kEsc, 'Y'});
  EXPECT_EQ(RunProgram(""), 0);
  // The fourth line holds scena*.ini, the pattern Tab left, while the other four lines keep their
  // defaults.
  EXPECT_EQ(ReadFile("VORN2EDB.CFG"), " 99 \r\n 99 \r\n-1 \r\nscena*.ini\r\nED\r\n");
}

TEST_F(AppTest, CommandLineNameBypassesPickerAndPattern) {
  WriteSample("MYSCEN.TXT");
  // The config pattern nothing*.xyz matches no file, so a successful load proves that a named file
  // skips both the picker and its pattern.
  WriteFile("VORN2EDB.CFG", " 99 \r\n 99 \r\n-1 \r\nnothing*.xyz\r\nED\r\n");
  EXPECT_EQ(RunProgram("MYSCEN.TXT"), -1);
  EXPECT_EQ(Row(4).substr(0, 10), "MYSCEN.TXT");
}

TEST_F(AppTest, StartUpWithAMissingFileEndsWithItsError) {
  try {
    // A named file that does not exist is fatal at start-up, with the message prefixed by the
    // name.
    RunProgram("GONE.INI");
    FAIL() << "the program went on";
  } catch (const toolkit::FatalError& error) {
    EXPECT_STREQ(error.what(), "GONE.INI: File not found");
  }
}

TEST_F(AppTest, MalformedConfigIsNotedUnderTheBanner) {
  WriteSample();
  // The file has only two lines: 'lots' cannot be read as MaxUnits, and lines three to five are
  // absent, which gives both parts of the note.
  WriteFile("VORN2EDB.CFG", " 50 \r\nlots\r\n");
  EXPECT_EQ(RunProgram(""), -1);
  // Wrapped left of the picker window, whose frame stays whole.
  const std::string first = "VORN2EDB.CFG: unreadable MaxUnits; 3 of 5 values missing;";
  // The note wraps within 65 columns (0..64): the first part is padded to that width, the rest
  // goes on row 11, and column 66 keeps the picker's side frame character.
  EXPECT_EQ(Row(10).substr(0, 65), first + std::string(65 - first.size(), ' '));
  EXPECT_EQ(Row(11).substr(0, 23), "defaults kept for those");
  EXPECT_EQ(machine_->display.At(10, 66).ch, 0xBA);
}

TEST_F(AppTest, F1ChoosesAnotherFileOrKeepsTheDocumentWhenThereIsNone) {
  WriteSample("SCENA001.INI");
  std::vector<std::string> other = kSampleLines;
  // Only the sixth line differs between the two files: the Credits value that houses[1] reads back
  // as 777.
  other[5] = "Credits=777";
  WriteFile("SCENA002.INI", JoinLines(other));
  OrvaneState& state = LoadedState();

  // Down moves to the second match before Enter, and Press(F1) opens the picker with those keys
  // already queued.
  backend_.PushKeys({k::kDown, k::kEnter});
  Press(k::kF1);
  EXPECT_EQ(state.document.fileName, "SCENA002.INI");
  EXPECT_EQ(state.document.houses[1].credits, 777);

  // Esc after F1 returns to the same document.
  state.document.SetLine(6, "Credits=1");
  // Esc cancels the picker, and the edited line survives because no file is read.
  backend_.PushKey(k::kEsc);
  Press(k::kF1);
  EXPECT_EQ(state.document.fileName, "SCENA002.INI");
  EXPECT_EQ(state.document.Line(6), "Credits=1");

  // No files: said, then back to the document with its changes.
  state.config.filePattern = "scenx*.ini";
  backend_.PushKey(' ');
  EXPECT_EQ(DispatchKey(state, k::kF1), MainKeyResult::kRedraw);
  EXPECT_NE(Screen().find("No files"), std::string::npos);
  EXPECT_EQ(state.document.Line(6), "Credits=1");
  EXPECT_EQ(state.document.fileName, "SCENA002.INI");
}

TEST_F(AppTest, TabToAnEmptyPatternWithADocumentOpenReturnsToIt) {
  WriteSample("SCENA001.INI");
  OrvaneState& state = LoadedState();
  state.document.SetLine(6, "Credits=1");
  // scen*.ini -> scena*.ini -> sceno*.ini (nothing there).
  backend_.PushKeys({k::kTab, k::kTab, ' '});
  EXPECT_EQ(DispatchKey(state, k::kF1), MainKeyResult::kRedraw);
  EXPECT_NE(Screen().find("No files"), std::string::npos);
  // The pattern left behind is the last one that had files, scena*.ini, not the empty sceno*.ini.
  EXPECT_EQ(state.config.filePattern, "scena*.ini");
  EXPECT_EQ(state.document.Line(6), "Credits=1");
  // Every queued key was consumed, so the note waited for exactly one key.
  EXPECT_EQ(backend_.KeysLeft(), 0u);
}

TEST_F(AppTest, AFileThatCannotBeOpenedKeepsTheCurrentDocument) {
  WriteSample("SCENA001.INI");
  OrvaneState& state = LoadedState();
  state.document.SetLine(6, "Credits=1");
  // Each failed load shows a message that waits for a key, hence one space before each call.
  backend_.PushKey(' ');
  EXPECT_FALSE(LoadOtherFile(state, "GONE.INI"));
  EXPECT_NE(Screen().find("GONE.INI: File not found"), std::string::npos);
  EXPECT_EQ(state.document.fileName, "SCENA001.INI");
  EXPECT_EQ(state.document.Line(6), "Credits=1");

  // So does one too long for the editor.
  WriteFile("BIG.INI", JoinLines(std::vector<std::string>(501, "x=1")));
  backend_.PushKey(' ');
  EXPECT_FALSE(LoadOtherFile(state, "BIG.INI"));
  EXPECT_NE(Screen().find("501"), std::string::npos);
  EXPECT_EQ(state.document.fileName, "SCENA001.INI");
  // lineCount still equals the sample's, so nothing of the refused file was taken in.
  EXPECT_EQ(state.document.lineCount, static_cast<int>(kSampleLines.size()));

  // A re-read of a file grown too long (say by the external editor) keeps
  // the lines read before and says that a save would write them.
  WriteFile("SCENA001.INI", JoinLines(std::vector<std::string>(501, "x=1")));
  backend_.PushKey(' ');
  // ReRead returns false and leaves the document's lines as they were before the call.
  EXPECT_FALSE(ReRead(state));
  EXPECT_NE(Screen().find("SCENA001.INI has 501 lines"), std::string::npos);
  EXPECT_NE(Screen().find("S would write them over SCENA001.INI"), std::string::npos);
  EXPECT_EQ(state.document.Line(6), "Credits=1");
  EXPECT_EQ(state.document.lineCount, static_cast<int>(kSampleLines.size()));
}

TEST_F(AppTest, HelpTopicsShowTheirDocumentsInTheViewer) {
  WriteSample();
  std::vector<std::string> help;
  // 300 lines is the viewer's limit, so the first view shows them all with no 'first' note.
  for (int i = 1; i <= 300; ++i) help.push_back("help line " + std::to_string(i));
  WriteFile("Orvane02.Hlp", JoinLines(help));
  OrvaneState& state = LoadedState();

  // End scrolls to the last line, which then sits on row 24; the call throws ScriptExhausted once
  // End is used and no key remains.
  backend_.PushKeys({k::kEnd});
  EXPECT_THROW(DispatchKey(state, '?'), toolkit::ScriptExhausted);
  EXPECT_NE(Row(1).find("Viewing Orvane02.Hlp"), std::string::npos);
  EXPECT_EQ(Row(1).find("first"), std::string::npos);
  EXPECT_EQ(Row(24).substr(0, 13), "help line 300");

  help.push_back("help line 301");
  WriteFile("Orvane02.Hlp", JoinLines(help));
  backend_.PushKeys({k::kEnd});
  EXPECT_THROW(DispatchKey(state, '?'), toolkit::ScriptExhausted);
  EXPECT_NE(Row(1).find("Viewing Orvane02.Hlp (first 300 of 301 lines)"), std::string::npos);
  EXPECT_EQ(Row(24).substr(0, 13), "help line 300");

  // A missing document is said in the viewer; Esc returns to the main screen.
  backend_.PushKey(k::kEsc);
  // '#' opens the viewer on Orvane01.Hlp, which is absent; Esc leaves the viewer and the main key
  // handler asks for a redraw.
  EXPECT_EQ(DispatchKey(state, '#'), MainKeyResult::kRedraw);
  // After the call returns, the display already holds the redrawn main screen, so the viewer's
  // text is checked in the recorded screens instead.
  backend_.recordScreens = true;
  backend_.PushKey(k::kEsc);
  DispatchKey(state, '#');
  ASSERT_FALSE(backend_.screens.empty());
  EXPECT_NE(backend_.screens.back().find("Viewing Orvane01.Hlp"), std::string::npos);
  EXPECT_NE(backend_.screens.back().find("File not found"), std::string::npos);
}

TEST(HelpTopics, FourTopicsNameTheirDocuments) {
  // Each of four topics maps to its own numbered .Hlp document, and any other topic gives nullopt.
  EXPECT_EQ(HelpDocumentName("FILEHELP"), "Orvane00.Hlp");
  EXPECT_EQ(HelpDocumentName("ITEMDESC"), "Orvane01.Hlp");
  EXPECT_EQ(HelpDocumentName("MAINMENU"), "Orvane02.Hlp");
  EXPECT_EQ(HelpDocumentName("MAPHELP"), "Orvane03.Hlp");
  EXPECT_EQ(HelpDocumentName("FILEWIN"), std::nullopt);
}

TEST_F(AppTest, AltERunsTheEditorOnTheQuotedNameAndReadsTheFileAgain) {
  WriteSample("SCENA001.INI");
  OrvaneState& state = LoadedState();
  // With EDIT as the command, Alt+E runs it once, on the file name in single quotes.
  state.config.editorCommand = "EDIT";
  state.document.SetLine(6, "Credits=1");
  Press(k::kAltE);
  ASSERT_EQ(backend_.Commands().size(), 1u);
  EXPECT_EQ(backend_.Commands()[0], "EDIT 'SCENA001.INI'");
  // After the editor, the file is read again, so the unsaved Credits=1 gives way to the file's
  // Credits=1000.
  EXPECT_EQ(state.document.Line(6), "Credits=1000");

  state.document.fileName = "it's; rm -rf x.ini";
  // Each single quote in the name becomes a closing quote, a backslash-escaped quote and a
  // reopening quote, so the shell sees the whole name, semicolon included, as one argument.
  EXPECT_EQ(ExternalEditorCommand(state), "EDIT 'it'\\''s; rm -rf x.ini'");
}

// The shell's complaint about a command it cannot run is not on the
// editor's screen, so the editor says it and waits before reading again.
TEST_F(AppTest, AnEditorThatCannotBeRunIsSaidBeforeTheReRead) {
  WriteSample("SCENA001.INI");
  OrvaneState& state = LoadedState();
  struct Case {
    int status;
    bool said;
  };
  // 126 and 127 are the statuses a POSIX shell returns when a command cannot be executed or is not
  // found; 0 and 1 come from an editor that did run.
  const Case cases[] = {{127, true}, {126, true}, {0, false}, {1, false}};
  for (const Case& c : cases) {
    state.document.SetLine(6, "Credits=1");
    backend_.shellStatus = c.status;
    backend_.recordScreens = true;
    backend_.screens.clear();
    // A space is queued only when the note is expected, so a KeysLeft of 0 shows that the note
    // waited for one key and that no key is read otherwise.
    if (c.said) backend_.PushKey(' ');
    Press(k::kAltE);
    EXPECT_EQ(backend_.KeysLeft(), 0u) << c.status;
    // The first recorded screen must carry the note, which names the default ED command with the
    // quoted file name.
    const bool said = !backend_.screens.empty() && backend_.screens.front().find(
                                                       "The editor could not be run: ED "
                                                       "'SCENA001.INI'") != std::string::npos;
    EXPECT_EQ(said, c.said) << c.status;
    // The file is read again in every case, whether or not the editor ran.
    EXPECT_EQ(state.document.Line(6), "Credits=1000") << c.status;
  }
}

}  // namespace
}  // namespace orvane::testing
