// The main screen: status panel, the section list with its house filter,
// sort and pages, and the key table's own keys.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "toolkit/fatal.h"
#include "toolkit/keys.h"
#include "toolkit/text.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

// The status panel's rule rows are 80 of this code page 437 byte; they are converted to UTF-8
// before being compared with screen rows.
const std::string kRule(80, '\xF0');

// A list row puts the running number at column 1, the file's line number at column 8 and the
// line's text from column 20.
std::string ListRow(int running, int line, const std::string& text) {
  return RowBuilder()
      .At(1, toolkit::NumberItem(running))
      .At(8, toolkit::NumberItem(line))
      .At(20, text)
      .Utf8();
}

// The cases show the rule. A line whose first comma is at position 6 or later keys as its house
// field (from after an "=" before that comma, else from the start) followed by the rest without
// that comma. Any other line keys as character zero and then the whole line, so it sorts before
// every key starting with a printable character.
TEST(ListSortKey, HouseFieldThenTheRestOrTheWholeLineAfterCharacterZero) {
  struct Case {
    std::string line;
    std::string key;
  };
  const Case cases[] = {
      {"ID012=Atreides,Tank,256,1234,64,Guard", "AtreidesTank,256,1234,64,Guard"},
      {"[UNITS]", std::string(1, '\0') + "[UNITS]"},
      {"", std::string(1, '\0')},
      {"ABCDE,x", "ABCDEx"},                        // first comma at position 6
      {"ABCD,x", std::string(1, '\0') + "ABCD,x"},  // first comma at position 5
      {"Carryall=1,2",
       "1"
       "2"},
      // An "=" only after the first comma: the house field runs from the start.
      {"Palace,x=y,z", "Palacex=y,z"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListSortKey(c.line), c.key) << c.line;
}

TEST_F(AppTest, StatusPanelShowsTheHumanHouseAfterTheFirstLoad) {
  WriteSample();
  LoadedState();
  EXPECT_EQ(Row(1), toolkit::Cp437ToUtf8(RowBuilder().At(1, kRule).At(40, "<Pauses Off>").cells));
  EXPECT_EQ(Row(2), RowBuilder()
                        .At(1, "Vorn .INI editor @ Ostrel \xFE")
                        .At(26, "  Quota: 0 ")
                        .At(42, "Brain=Human")
                        .Utf8());
  EXPECT_EQ(
      Row(3),
      RowBuilder().At(1, "House: Atreides").At(26, "Credits: 1000 ").At(42, "Choam=Yes").Utf8());
  // "(5)" matches the five ID lines under [UNITS], shown as section 8 of 11.
  EXPECT_EQ(Row(4), RowBuilder()
                        .At(1, "SCENA001.INI")
                        .At(26, "MaxUnit: 25 ")
                        .At(42, "Topic=[08/11] (5) {UNITS}")
                        .Utf8());
  EXPECT_EQ(Row(5), toolkit::Cp437ToUtf8(kRule));
}

TEST_F(AppTest, StatusPanelOfHouseAllAndOfPausesOnAndManualSelect) {
  WriteSample();
  OrvaneState& state = LoadedState();
  // Text in the scratch line 0 (where commands write for a key the file
  // lacks) is no Brain line: house 0 still shows "Not In File".
  state.document.SetLine(0, "Brain=Human");
  // '-' moves the filter to 0 ("ALL"), Alt-P turns pauses on and Alt-R switches to manual, which
  // row 1 then shows at columns 40 and 60.
  Press('-');
  Press(k::kAltP);
  Press(k::kAltR);
  EXPECT_EQ(state.houseFilter, 0);
  EXPECT_EQ(Row(1), toolkit::Cp437ToUtf8(
                        RowBuilder().At(1, kRule).At(40, "<Pauses On>").At(60, "<Manual>").cells));
  EXPECT_EQ(Row(2), RowBuilder()
                        .At(1, "Vorn .INI editor @ Ostrel \xFE")
                        .At(26, "  Quota: 0 ")
                        .At(42, "Not In File")
                        .Utf8());
  EXPECT_EQ(Row(3),
            RowBuilder().At(1, "House: ALL").At(26, "Credits: 0 ").At(42, "Choam=Yes").Utf8());
}

// Under filter 0 the heading comes first, then the keys in byte order. "AtreidesQuad" sorts before
// "AtreidesTank", and "OrdosTrike" before "ordosHarvester" because 'O' is below 'o'.
TEST_F(AppTest, FilterZeroListsTheWholeSectionHeadingFirstThenByHouseAndType) {
  WriteSample();
  LoadedState();
  Press('-');
  EXPECT_EQ(Row(6), ListRow(1, 19, "[UNITS]"));
  EXPECT_EQ(Row(7), ListRow(2, 22, "ID002=Atreides,Quad,256,300,64,Guard"));
  EXPECT_EQ(Row(8), ListRow(3, 21, "ID001=Atreides,Tank,256,200,64,Guard"));
  EXPECT_EQ(Row(9), ListRow(4, 23, "ID004=Harkonnen,Tank,256,400,64,Hunt"));
  EXPECT_EQ(Row(10), ListRow(5, 20, "ID003=Ordos,Trike,256,100,64,Guard"));
  EXPECT_EQ(Row(11), ListRow(6, 24, "ID005=ordos,Harvester,256,500,64,Harvest"));
  // The hint line follows the last listed row directly.
  EXPECT_EQ(Row(12),
            "Alt[ADEGMPRSWX] F1-F5 sF1 F9 F10 sF10 F12 ACSUX 1-5 /*-+ [SP][ESC][CR] #?=Help");
}

// The selection sort takes the first of equal keys at each position: the
// two Atreides lines, whose keys are the same, keep their order.
TEST_F(AppTest, EqualSortKeysListTheFirstFirst) {
  std::vector<std::string> lines = kSampleLines;
  for (const char* line :
       {"[TEAMS]", "ID001=Ordos,Tank,1", "ID002=Atreides,Tank,1", "ID003=Atreides,Tank,1"}) {
    lines.push_back(line);
  }
  WriteFile("SCENA001.INI", JoinLines(lines));
  OrvaneState& state = LoadedState();
  state.houseFilter = kHouseAll;
  state.currentSection = kSectionTeams;
  Redraw(state);
  EXPECT_EQ(Row(6), ListRow(1, 29, "[TEAMS]"));
  EXPECT_EQ(Row(7), ListRow(2, 31, "ID002=Atreides,Tank,1"));
  EXPECT_EQ(Row(8), ListRow(3, 32, "ID003=Atreides,Tank,1"));
  EXPECT_EQ(Row(9), ListRow(4, 30, "ID001=Ordos,Tank,1"));
}

TEST_F(AppTest, FilterTwoListsOnlyLinesMentioningOrdosInAnyCase) {
  WriteSample();
  OrvaneState& state = LoadedState();
  Press('+');
  EXPECT_EQ(state.houseFilter, 2);
  EXPECT_EQ(Row(3),
            RowBuilder().At(1, "House: Ordos").At(26, "Credits: 500 ").At(42, "Choam=Yes").Utf8());
  EXPECT_EQ(Row(6), ListRow(1, 20, "ID003=Ordos,Trike,256,100,64,Guard"));
  EXPECT_EQ(Row(7), ListRow(2, 24, "ID005=ordos,Harvester,256,500,64,Harvest"));
  EXPECT_EQ(Row(8).substr(0, 15), "Alt[ADEGMPRSWX]");

  // The Ordos section itself under filter 2: heading and keys all mention no
  // "Ordos" except the heading.
  state.currentSection = kSectionOrdos;
  Redraw(state);
  EXPECT_EQ(Row(6), ListRow(1, 10, "[Ordos]"));
  EXPECT_EQ(Row(7).substr(0, 15), "Alt[ADEGMPRSWX]");
}

TEST_F(AppTest, AbsentSectionShowsNotInFileUnderAnEmptyList) {
  WriteSample();
  OrvaneState& state = LoadedState();
  Press('-');
  state.currentSection = kSectionTeams;
  Redraw(state);
  // The absent section is number 10 of 11 and counts 0 lines; the notice takes the first list row
  // and the hint line follows it.
  EXPECT_EQ(Row(4).substr(41), "Topic=[10/11] (0) {TEAMS}");
  EXPECT_EQ(Row(6), "  **##**##** Not in File, Create a heading Before Editing! **##**##**");
  EXPECT_EQ(Row(7).substr(0, 15), "Alt[ADEGMPRSWX]");
}

// A TEAMS section of `listed` lines (its heading included).
std::vector<std::string> WithTeams(int listed) {
  // Numbers below 10 are padded to two digits, so text order matches number order: team01 to
  // team09, then team10 onward.
  std::vector<std::string> lines = kSampleLines;
  lines.push_back("[TEAMS]");
  for (int i = 1; i < listed; ++i)
    lines.push_back((i < 10 ? "team0" : "team") + std::to_string(i) + "=x");
  return lines;
}

TEST_F(AppTest, ExactlyOnePageShowsMoreBelowWhenPausesAreOff) {
  // The heading and 18 entries make 19 rows, which exactly fills rows 6 to 24.
  WriteFile("SCENA001.INI", JoinLines(WithTeams(19)));
  OrvaneState& state = LoadedState();
  Press('-');
  state.currentSection = kSectionTeams;
  Redraw(state);
  EXPECT_EQ(Row(6), ListRow(1, 29, "[TEAMS]"));
  EXPECT_EQ(Row(23), ListRow(18, 46, "team17=x"));
  // The hint line stands over the 19th row; the notice on the bottom row.
  EXPECT_EQ(Row(24).substr(0, 15), "Alt[ADEGMPRSWX]");
  EXPECT_EQ(Row(25), RowBuilder().At(20, "** MORE BELOW # Use ALT-P to SEE more ** ").Utf8());
}

TEST_F(AppTest, OneRowLessThanAPageShowsNoNotice) {
  // One entry fewer fills only rows 6 to 23, so the hint line fits on row 24 and row 25 stays
  // blank.
  WriteFile("SCENA001.INI", JoinLines(WithTeams(18)));
  OrvaneState& state = LoadedState();
  Press('-');
  state.currentSection = kSectionTeams;
  Redraw(state);
  EXPECT_EQ(Row(23), ListRow(18, 46, "team17=x"));
  EXPECT_EQ(Row(24).substr(0, 15), "Alt[ADEGMPRSWX]");
  EXPECT_EQ(Row(25), "");
}

TEST_F(AppTest, PausesOnWaitAfterEachPageAndEscStopsTheList) {
  WriteFile("SCENA001.INI", JoinLines(WithTeams(19)));
  OrvaneState& state = LoadedState();
  state.houseFilter = 0;
  state.currentSection = kSectionTeams;
  // kFalse here turns pauses on: the list waits for a key after each full page.
  state.pausesOff = kFalse;
  // The exactly full page waits after its last row.
  EXPECT_THROW(Redraw(state), toolkit::ScriptExhausted);
  EXPECT_EQ(Row(24), ListRow(19, 47, "team18=x"));
  EXPECT_EQ(Row(25), RowBuilder().At(22, "Hit a Key or <esc> to bypass to main menu").Utf8());

  // Any key goes on below the last row; the prompt is taken away.
  backend_.PushKey('x');
  // Redraw lists from the start again, and the queued 'x' answers that same wait after row 19.
  Redraw(state);
  EXPECT_EQ(Row(24), ListRow(19, 47, "team18=x"));
  EXPECT_EQ(Row(25).substr(0, 15), "Alt[ADEGMPRSWX]");

  // Esc leaves the list where it stands.
  backend_.PushKey(k::kEsc);
  Redraw(state);
  EXPECT_EQ(Row(24), ListRow(19, 47, "team18=x"));
  EXPECT_EQ(Row(25).substr(0, 15), "Alt[ADEGMPRSWX]");
}

TEST_F(AppTest, PausedListScrollsAndThePromptNeverCoversARow) {
  // With 40 rows and pauses on, the waits fall after rows 19 and 38; the first space answers the
  // wait after row 19.
  WriteFile("SCENA001.INI", JoinLines(WithTeams(40)));
  OrvaneState& state = LoadedState();
  state.houseFilter = 0;
  state.currentSection = kSectionTeams;
  state.pausesOff = kFalse;
  backend_.PushKey(' ');
  EXPECT_THROW(Redraw(state), toolkit::ScriptExhausted);  // waits after row 38
  EXPECT_EQ(Row(24), ListRow(38, 66, "team37=x"));
  EXPECT_EQ(Row(25), RowBuilder().At(22, "Hit a Key or <esc> to bypass to main menu").Utf8());
  // Redraw starts over, so the two spaces answer the waits after rows 19 and 38. Entries 39 and 40
  // then scroll in and push entry 38 up to row 22.
  backend_.PushKeys({' ', ' '});
  Redraw(state);
  EXPECT_EQ(Row(22), ListRow(38, 66, "team37=x"));
  EXPECT_EQ(Row(23), ListRow(39, 67, "team38=x"));
  EXPECT_EQ(Row(24), ListRow(40, 68, "team39=x"));
  EXPECT_EQ(Row(25).substr(0, 15), "Alt[ADEGMPRSWX]");
}

TEST_F(AppTest, LongLinesAreCutAtTheRightEdgeAndMoreThan300AreCounted) {
  std::vector<std::string> lines = kSampleLines;
  lines.push_back("[TEAMS]");
  lines.push_back("long=" + std::string(100, 'L'));
  for (int i = 1; i <= 305; ++i)
    lines.push_back("t" +
                    std::string(i < 10    ? "00"
                                : i < 100 ? "0"
                                          : "") +
                    std::to_string(i) + "=1");
  WriteFile("SCENA001.INI", JoinLines(lines));
  OrvaneState& state = LoadedState();
  state.houseFilter = 0;
  state.currentSection = kSectionTeams;
  Redraw(state);
  // 307 lines are counted (heading, long line and 305 entries), but only the first 300 are kept
  // for the list.
  EXPECT_EQ(state.listCount, 300);
  EXPECT_EQ(state.listTotal, 307);
  EXPECT_EQ(Row(6), ListRow(1, 29, "[TEAMS]"));
  // Text starts at column 20, so 61 characters (columns 20 to 80) of the long line are shown.
  EXPECT_EQ(Row(7), ListRow(2, 30, ("long=" + std::string(100, 'L')).substr(0, 61)));
  EXPECT_EQ(Row(8), ListRow(3, 31, "t001=1"));

  // With pauses on the whole list runs through and ends with the note.
  state.pausesOff = kFalse;
  // 300 / 19 gives 15 keys, one for each full page up to row 285; rows 286 to 300 need no further
  // wait.
  for (int page = 0; page < 300 / 19; ++page) backend_.PushKey(' ');
  Redraw(state);
  // Entry 300 is t298, because t001 is entry 3; its line is 29 + 299 = 328.
  EXPECT_EQ(Row(23), ListRow(300, 328, "t298=1"));
  EXPECT_EQ(Row(24), "  ** Only the first 300 of 307 lines are listed **");
}

TEST_F(AppTest, SectionAndHouseKeysStopAtTheirEnds) {
  WriteSample();
  OrvaneState& state = LoadedState();
  struct Case {
    std::int16_t section, house;
    toolkit::KeyCode key;
    std::int16_t wantSection, wantHouse;
  };
  // '*' and '/' step the section within 1 to 11, and '+' and '-' step the house within 0 to 4.
  // From section 3 and house 4, space goes to section 8 with house 1, and Alt-X goes to section 7
  // with house 0.
  const Case cases[] = {
      {11, 0, '*', 11, 0}, {10, 0, '*', 11, 0},    {1, 0, '/', 1, 0}, {2, 0, '/', 1, 0},
      {8, 4, '+', 8, 4},   {8, 3, '+', 8, 4},      {8, 0, '-', 8, 0}, {8, 1, '-', 8, 0},
      {3, 4, ' ', 8, 1},   {3, 4, k::kAltX, 7, 0},
  };
  for (const Case& c : cases) {
    state.currentSection = c.section;
    state.houseFilter = c.house;
    EXPECT_EQ(Press(c.key), MainKeyResult::kRedraw);
    EXPECT_EQ(state.currentSection, c.wantSection) << c.key;
    EXPECT_EQ(state.houseFilter, c.wantHouse) << c.key;
  }
}

TEST_F(AppTest, DigitKeysSwitchVideoModesAndTheWindowHeightsFollow) {
  WriteSample();
  OrvaneState& state = LoadedState();
  struct Case {
    toolkit::KeyCode key;
    int rows;
  };
  // Keys 1 to 5 give 25, 30, 43, 50 and 60 rows; the list ends on '1' so the following checks
  // begin from 25 rows.
  const Case cases[] = {{'2', 30}, {'3', 43}, {'4', 50}, {'5', 60}, {'1', 25}};
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(state.VideoModeIndex, c.key - '0');
    EXPECT_EQ(state.ScreenRows, c.rows);
    EXPECT_EQ(machine_->display.Rows(), c.rows);
    // The file picker and the document viewer both take the screen height less two rows.
    EXPECT_EQ(state.filePickerHeight, c.rows - 2);
    EXPECT_EQ(state.documentViewerHeight, c.rows - 2);
  }
  // Graphics-backed rows draw in colour 7 alone; text rows in 7 on 9.
  Press('2');
  EXPECT_EQ(machine_->display.ForegroundRow(2).substr(0, 4), "7777");
  EXPECT_EQ(machine_->display.BackgroundRow(2).substr(0, 4), "0000");
  Press('1');
  EXPECT_EQ(machine_->display.BackgroundRow(2).substr(0, 4), "9999");
  // The help viewer draws on 9 in every mode; back on the main screen of a
  // graphics row the background is black again.
  Press('2');
  // The queued Esc closes the help viewer that '?' opens, so the rows read afterwards belong to
  // the redrawn main screen.
  backend_.PushKey(k::kEsc);
  Press('?');
  EXPECT_EQ(machine_->display.BackgroundRow(2).substr(0, 4), "0000");
  EXPECT_EQ(machine_->display.BackgroundRow(20).substr(0, 4), "0000");
}

// Every key of the table reaches its command: it either returns for a
// redraw or is still waiting in its command for keys the script lacks, never
// ignored. The letters work in either case.
TEST_F(AppTest, EveryKeyOfTheTableReachesItsCommand) {
  WriteSample();
  const toolkit::KeyCode keys[] = {
      k::kAltM, k::kEnter, k::kAltG, k::kAltA, k::kShiftF10, k::kAltS, k::kAltD, k::kAltW, k::kAltX,
      k::kAltE, k::kAltR,  k::kAltP, '#',      '?',          '*',      '/',      '-',      '+',
      ' ',      '1',       '2',      '3',      '4',          '5',      k::kF1,   k::kF2,   k::kF3,
      k::kF4,   k::kF5,    k::kF9,   k::kF10,  k::kShiftF1,  k::kF12,  'A',      'a',      'C',
      'c',      'U',       'u',      'X',      'x',          'S',      's',      k::kEsc,
  };
  for (toolkit::KeyCode key : keys) {
    // Each key starts from a fresh load, so one command's changes do not affect the next key.
    LoadedState();
    MainKeyResult result = MainKeyResult::kIgnored;
    try {
      result = DispatchKey(*state_, key);
    } catch (const toolkit::ScriptExhausted&) {
      // A command that throws while waiting for a scripted key has still been reached, so the
      // throw counts as a redraw.
      result = MainKeyResult::kRedraw;  // a command waits for its keys
    }
    EXPECT_NE(result, MainKeyResult::kIgnored) << "key " << key;
  }
}

TEST_F(AppTest, SettingsThatCannotBeStoredAreSaidAndTheEditorGoesOn) {
  WriteSample();
  // The settings file is made read-only, so every attempt to store it fails.
  WriteFile("VORN2EDB.CFG", " 1 \r\n 2 \r\n 3 \r\n*.ini\r\nED\r\n");
  std::filesystem::permissions(folder_ / "VORN2EDB.CFG", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
  OrvaneState& state = LoadedState();
  state.document.SetLine(6, "Credits=2000");
  for (toolkit::KeyCode key : {k::kAltS, k::kShiftF10}) {
    // The space queued after the answers closes the message. KeysLeft being 0 shows that each
    // command took exactly the keys it was given.
    if (key == k::kShiftF10) backend_.PushText("\r\r\r\r");  // the CONFIG panel's four answers
    backend_.PushKey(' ');
    EXPECT_EQ(DispatchKey(state, key), MainKeyResult::kRedraw);
    EXPECT_NE(Screen().find("VORN2EDB.CFG: Permission denied - settings not stored"),
              std::string::npos);
    EXPECT_EQ(backend_.KeysLeft(), 0u);
  }
  // The file is unchanged and the in-memory edit is kept, so the failure only reports and stops
  // nothing.
  EXPECT_EQ(ReadFile("VORN2EDB.CFG"), " 1 \r\n 2 \r\n 3 \r\n*.ini\r\nED\r\n");
  EXPECT_EQ(state.document.Line(6), "Credits=2000");
}

TEST_F(AppTest, EvaluatingDataBlinksLightRedInTextRowsAndIsPlainInGraphicsRows) {
  WriteSample();
  OrvaneState& state = LoadedState();
  struct Case {
    std::int16_t mode;
    int fg, bg;
    bool blink;
  };
  // Modes 1 and 3 are text rows (light red 12 on 9, blinking); mode 2 is graphics rows (plain 7 on
  // 0).
  const Case cases[] = {{1, 12, 9, true}, {2, 7, 0, false}, {3, 12, 9, true}};
  for (const Case& c : cases) {
    state.VideoModeIndex = c.mode;
    Redraw(state);
    // ReRead leaves "Evaluating Data..." on row 1, and its first cell carries the colours being
    // checked.
    ASSERT_TRUE(ReRead(state));
    EXPECT_EQ(Row(1), "Evaluating Data...") << c.mode;
    const toolkit::Cell cell = machine_->display.At(1, 1);
    EXPECT_EQ(cell.fg, c.fg) << c.mode;
    EXPECT_EQ(cell.bg, c.bg) << c.mode;
    EXPECT_EQ(cell.blink, c.blink) << c.mode;
  }
}

TEST_F(AppTest, UnknownKeysAreIgnoredWithoutRedrawing) {
  WriteSample();
  LoadedState();
  // These keys are not in the main key table, so DispatchKey reports kIgnored and the test skips
  // the redraw.
  for (toolkit::KeyCode key : {toolkit::KeyCode{'z'}, toolkit::KeyCode{'9'}, k::kF7, k::kAltQ}) {
    EXPECT_EQ(DispatchKey(*state_, key), MainKeyResult::kIgnored) << key;
  }
}

TEST_F(AppTest, EscThenAnyOtherKeyKeepsUnsavedChanges) {
  WriteSample();
  OrvaneState& state = LoadedState();
  state.document.SetLine(21, "ID001=Atreides,Siege Tank,256,200,64,Guard");
  // Any answer other than Y or Q, here 'n', keeps the session and the edit in memory without
  // writing the file.
  backend_.PushKey('n');
  EXPECT_EQ(DispatchKey(state, k::kEsc), MainKeyResult::kRedraw);
  // The question follows the hint line (78 columns) and wraps onto the next row.
  EXPECT_EQ(Row(8),
            "Alt[ADEGMPRSWX] F1-F5 sF1 F9 F10 sF10 F12 ACSUX 1-5 /*-+ [SP][ESC][CR] #?=Help *");
  EXPECT_EQ(Row(9), " Y/Q = End Session *");
  Redraw(state);
  EXPECT_EQ(state.document.Line(21), "ID001=Atreides,Siege Tank,256,200,64,Guard");
  EXPECT_EQ(ReadFile("SCENA001.INI"), JoinLines(kSampleLines));
  // Each of y, Y, q and Q ends the session.
  for (toolkit::KeyCode answer : {'y', 'Y', 'q', 'Q'}) {
    backend_.PushKey(answer);
    EXPECT_EQ(DispatchKey(state, k::kEsc), MainKeyResult::kEndSession) << answer;
  }
}

TEST_F(AppTest, SaveWritesCrLfLinesAndReadsTheFileAgain) {
  // The file is written with LF endings, so the save must convert them to CRLF.
  WriteFile("SCENA001.INI", JoinLines(kSampleLines, "\n"));
  OrvaneState& state = LoadedState();
  state.document.SetLine(6, "Credits=2000");
  Press('s');
  EXPECT_EQ(ReadFile("SCENA001.INI"), JoinLines([] {
              auto lines = kSampleLines;
              lines[5] = "Credits=2000";
              return lines;
            }()));
  // The house record shows 2000 because the save reads the file back; the status panel, columns 26
  // to 39, follows it.
  EXPECT_EQ(state.document.houses[1].credits, 2000);
  EXPECT_EQ(Row(3).substr(25, 14), "Credits: 2000 ");
}

TEST_F(AppTest, AltSStoresTheSettingsAndLeavingStoresNothing) {
  WriteSample();
  OrvaneState& state = LoadedState();
  state.config.filePattern = "scenh*.ini";
  Press(k::kAltS);
  // The changed file pattern is stored as the fourth line of the settings file.
  EXPECT_EQ(ReadFile("VORN2EDB.CFG"), " 99 \r\n 99 \r\n-1 \r\nscenh*.ini\r\nED\r\n");
}

TEST_F(AppTest, WholeSessionFromCommandLineEndsWithEscYAndWritesNothing) {
  WriteSample();
  // The session moves sections and houses, switches to mode 2 and ends with Esc and y. Since it
  // never saves, neither file is written, and the display keeps its 30 rows.
  backend_.PushKeys({'*', '/', '+', '-', ' ', '2', k::kEsc, 'y'});
  EXPECT_EQ(RunProgram("  SCENA001.INI "), 0);
  EXPECT_EQ(ReadFile("SCENA001.INI"), JoinLines(kSampleLines));
  EXPECT_FALSE(FileExists("VORN2EDB.CFG"));
  EXPECT_EQ(machine_->display.Rows(), 30);
}

TEST_F(AppTest, AHouseSectionWithAStrangeLineEndsTheProgram) {
  std::vector<std::string> lines = kSampleLines;
  // Index 6 replaces the Brain line of the [Atreides] section with a line the house reader does
  // not accept.
  lines[6] = "  Name=x ";
  WriteFile("SCENA001.INI", JoinLines(lines));
  try {
    RunProgram("SCENA001.INI");
    FAIL() << "the program went on";
  } catch (const toolkit::FatalError& error) {
    // The fatal message shows the line trimmed of blanks and in upper case, and the file is left
    // as it was written.
    EXPECT_STREQ(error.what(), "that ALSO was strange...\nNAME=X");
  }
  EXPECT_EQ(ReadFile("SCENA001.INI"), JoinLines(lines));
}

}  // namespace
}  // namespace orvane::testing
