// Unit entry editing: the capitalising of new values, the field replacement
// the type commands end in, the section sort, and the commands on the main
// screen's keys.
#include <gtest/gtest.h>

#include "scenedit/entry_editing.h"
#include "scenedit/operations.h"
#include "scenedit/unit_pickers.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/keys.h"

namespace orvane {
namespace {

namespace k = toolkit::keys;
using testing::AppTest;
using testing::Evaluated;
using testing::Lines;

// Each pair is input then expected output: a letter is made upper case when it starts the text or
// follows any non-letter (space, hyphen, quote, digit, bracket or dot), and lower case when it
// follows a letter, so "2nd" becomes "2Nd" and "MCV" becomes "Mcv".
TEST(CapitaliseWords, StartsOfWordsStayUpperTheRestLower) {
  const std::pair<const char*, const char*> cases[] = {
      {"siege tank", "Siege Tank"},
      {"R-TURRET", "R-Turret"},
      {"MCV", "Mcv"},
      {"'THOPTER", "'Thopter"},
      {"2nd", "2Nd"},
      {"a(b)c.d", "A(B)C.D"},
      {"x\"y{z}", "X\"Y{Z}"},
      {"area guard", "Area Guard"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CapitaliseWords(in), out) << in;
}

const std::vector<std::string> kUnits = {
    "[UNITS]",                                // 1
    "ID003=Atreides,Tank,256,1800,64,Guard",  // 2
    "ID004=Ordos,Tank,256,1256,64,Guard",     // 3
    "ID005=Atreides,TANK,1256,256,64,Guard",  // 4
    "ID006=Atreides,MCV",                     // 5
    "",                                       // 6
    "[STRUCTURES]",                           // 7
    "ID007=Atreides,Tank,256,100",            // 8
};

// Each case gives the search and replace text, the chosen line, the house filter and the lines
// expected to change; the function's result must equal the count of changed lines, and every other
// line must stay as in kUnits.
TEST(ReplaceTypeField, ChangesTheRightFieldOfTheQualifyingLines) {
  struct Case {
    const char* search;
    const char* replace;
    // The 1-based line picked earlier; 0 means none yet, and it only matters for the "?" search.
    int chosen;
    HouseId house;
    std::vector<std::pair<int, std::string>> changed;  // line, new text
  };
  const Case cases[] = {
      // A type matched ignoring case, only in the filtered house's lines.
      {"Tank",
       "Quad",
       0,
       1,
       {{2, "ID003=Atreides,Quad,256,1800,64,Guard"},
        {4, "ID005=Atreides,Quad,1256,256,64,Guard"}}},
      // House 0: every UNITS line; never the STRUCTURES section.
      {"tank",
       "mcv",
       0,
       0,
       {{2, "ID003=Atreides,Mcv,256,1800,64,Guard"},
        {3, "ID004=Ordos,Mcv,256,1256,64,Guard"},
        {4, "ID005=Atreides,Mcv,1256,256,64,Guard"}}},
      // A value: the first field exactly equal, never a longer one.
      {"256",
       "128",
       0,
       0,
       {{2, "ID003=Atreides,Tank,128,1800,64,Guard"},
        {3, "ID004=Ordos,Tank,128,1256,64,Guard"},
        {4, "ID005=Atreides,TANK,1256,128,64,Guard"}}},
      // "*": the field after the first comma, up to the line's end when last.
      {"*",
       "siege tank",
       0,
       1,
       {{2, "ID003=Atreides,Siege Tank,256,1800,64,Guard"},
        {4, "ID005=Atreides,Siege Tank,1256,256,64,Guard"},
        {5, "ID006=Atreides,Siege Tank"}}},
      // "?": the chosen line only, wherever it is.
      {"?", "Trike", 8, 0, {{8, "ID007=Atreides,Trike,256,100"}}},
      {"?", "Trike", 3, 1, {}},   // the chosen line is not the house's
      {"?", "Trike", 0, 0, {}},   // no line chosen yet
      {"?", "Trike", 99, 0, {}},  // past the end of the document
      {"", "Quad", 0, 0, {}},
      {"Tank", "", 0, 0, {}},
      {"Harvester", "Quad", 0, 0, {}},
  };
  // Each case starts from a freshly evaluated copy so that earlier replacements never leak into
  // the next case.
  for (const Case& c : cases) {
    ScenarioDocument document = Evaluated(kUnits);
    std::vector<std::string> expected = kUnits;
    for (const auto& [line, text] : c.changed) expected[static_cast<std::size_t>(line - 1)] = text;
    EXPECT_EQ(ReplaceTypeField(document, c.search, c.replace, c.chosen, c.house),
              static_cast<int>(c.changed.size()))
        << c.search << " -> " << c.replace;
    EXPECT_EQ(Lines(document), expected) << c.search << " -> " << c.replace;
  }
}

TEST(SortSectionAtLine, SortsTheEntriesOfAnExactHeadingOnly) {
  const std::vector<std::string> lines = {
      "[UNITS]", "ID10=Ordos,Quad,256,3,64,Guard",  "ID010=Ordos,Quad,256,2,64,Guard",
      "",        "ID002=Ordos,Quad,256,1,64,Guard", "",
      "",        "[STRUCTURES] ; all of them",      "ID9=x",
      "ID1=y",
  };
  ScenarioDocument document = Evaluated(lines);
  // Both refusals must leave every line untouched, which the check after them proves.
  EXPECT_FALSE(SortSectionAtLine(document, 2));  // not a heading
  // A heading followed by a comment is not taken as a heading, so the unsorted "ID9", "ID1"
  // entries of that section stay as they are.
  EXPECT_FALSE(SortSectionAtLine(document, 8));  // a heading with a comment
  EXPECT_EQ(Lines(document), lines);

  ASSERT_TRUE(SortSectionAtLine(document, 1));
  EXPECT_EQ(
      Lines(document),
      (std::vector<std::string>{"[UNITS]", "", "ID002=Ordos,Quad,256,1,64,Guard",
                                "ID010=Ordos,Quad,256,2,64,Guard", "ID10=Ordos,Quad,256,3,64,Guard",
                                "", "", "[STRUCTURES] ; all of them", "ID9=x", "ID1=y"}));
}

TEST(SortSectionAtLine, AnEarlierHeadingOfASectionNamedTwiceSortsNothing) {
  const std::vector<std::string> lines = {"[units]", "b",       "a", "[CHOAM]", "z",
                                          "y",       "[UNITS]", "d", "c"};
  ScenarioDocument document = Evaluated(lines);
  EXPECT_FALSE(SortSectionAtLine(document, 1));
  EXPECT_EQ(Lines(document), lines);
  EXPECT_TRUE(SortSectionAtLine(document, 7));
  EXPECT_EQ(document.Line(8), "c");
}

// The range 1 to 4 includes both ends; upper case sorts before lower case, and the high byte ends
// up last, which a signed char comparison would put first.
TEST(SortLineRange, ComparesBytesAsUnsigned) {
  ScenarioDocument document = Evaluated({"b", "\xE9", "a", "B"});
  SortLineRange(document, 1, 4);
  EXPECT_EQ(Lines(document), (std::vector<std::string>{"B", "a", "b", "\xE9"}));
}

TEST(CursorTargets, LeftAndRightJumpInsideTheList) {
  // m, Left, Right
  const int cases[][3] = {{3, 1, 2}, {19, 8, 14}, {10, 4, 7}, {1, 1, 1}, {2, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CursorLeftTarget(c[0]), c[1]) << c[0];
    EXPECT_EQ(CursorRightTarget(c[0]), c[2]) << c[0];
  }
}

// The row is the line number in three columns, three separator bytes and the text with spaces
// trimmed from both ends; a 100-character line is cut so the whole row is 77 bytes.
TEST(DocumentViewerRow, NumberArrowAndTrimmedText) {
  ScenarioDocument document = Evaluated({"  [UNITS]  ", std::string(100, 'x')});
  EXPECT_EQ(DocumentViewerRow(document, 1), "  1\xAE\xC4\xB4[UNITS]");
  EXPECT_EQ(DocumentViewerRow(document, 2).size(), 77u);
}

// --- The commands on the main screen ---

class EntryCommandsTest : public AppTest {
 protected:
  // Writes the sample scenario and loads it, so each test begins from the same file and in-memory
  // document.
  OrvaneState& Start() {
    WriteSample();
    OrvaneState& state = LoadedState();
    return state;
  }
  // Picks unit `index` in a unit picker opened on row 1.
  void PickUnitKeys(int index) {
    // Home first makes the count independent of the picker's previous row: index 13 gives Home, 12
    // Downs and Enter, 14 key reads in all.
    backend_.PushKey(k::kHome);
    for (int i = 1; i < index; ++i) backend_.PushKey(k::kDown);
    backend_.PushKey(k::kEnter);
  }
};

TEST_F(EntryCommandsTest, F5ChangesOneTypeIntoAnotherForTheListedHouse) {
  OrvaneState& state = Start();
  ASSERT_EQ(state.houseFilter, kHouseAtreides);
  PickUnitKeys(13);  // Tank
  PickUnitKeys(7);   // Quad
  Press(k::kF5);
  EXPECT_EQ(state.document.Line(21), "ID001=Atreides,Quad,256,200,64,Guard");
  EXPECT_EQ(state.document.Line(23), "ID004=Harkonnen,Tank,256,400,64,Hunt");
  EXPECT_EQ(state.whatPickerRow, 13);
  EXPECT_EQ(state.intoPickerRow, 7);
  EXPECT_EQ(state.searchText, "Tank");
  EXPECT_EQ(state.replaceText, "Quad");
}

TEST_F(EntryCommandsTest, F5SecondPickerCancelledChangesNothing) {
  OrvaneState& state = Start();
  PickUnitKeys(6);  // MCV
  backend_.PushKey(k::kEsc);
  // The in-memory change must survive: cancelling the second picker neither replaces nor re-reads,
  // unlike cancelling the first.
  state.document.SetLine(21, "ID001=Atreides,MCV,256,200,64,Guard");
  Press(k::kF5);
  EXPECT_EQ(state.document.Line(21), "ID001=Atreides,MCV,256,200,64,Guard");
}

TEST_F(EntryCommandsTest, CancellingTheFirstPickerOfF5OrAReReadsTheFile) {
  for (toolkit::KeyCode key : {k::kF5, toolkit::KeyCode{'a'}}) {
    OrvaneState& state = Start();
    state.document.SetLine(21, "changed in memory");
    backend_.PushKey(k::kEsc);
    Press(key);
    EXPECT_EQ(state.document.Line(21), "ID001=Atreides,Tank,256,200,64,Guard") << key;
  }
}

TEST_F(EntryCommandsTest, AChangesEveryListedUnitOfTheHouse) {
  OrvaneState& state = Start();
  PickUnitKeys(14);  // Trike
  Press('A');
  EXPECT_EQ(state.document.Line(21), "ID001=Atreides,Trike,256,200,64,Guard");
  EXPECT_EQ(state.document.Line(22), "ID002=Atreides,Trike,256,300,64,Guard");
  EXPECT_EQ(state.document.Line(20), "ID003=Ordos,Trike,256,100,64,Guard");
  EXPECT_EQ(state.document.Line(24), "ID005=ordos,Harvester,256,500,64,Harvest");
}

TEST_F(EntryCommandsTest, F9InCursorModeMovesTheMarkerAndChangesTheChosenLine) {
  OrvaneState& state = Start();
  // The Atreides lines of UNITS, Quad before Tank.
  ASSERT_EQ(state.listCount, 2);
  ASSERT_EQ(state.ListedLines[1], 22);
  backend_.recordScreens = true;
  // End goes to item 2, Up and Down return to it, and Enter chooses it; the unit picker then reads
  // its keys after these.
  backend_.PushKeys({k::kEnd, 'x', k::kUp, k::kDown, k::kEnter});
  PickUnitKeys(1);  // Devastator
  Press(k::kF9);
  EXPECT_EQ(state.chosenLine, 21);
  EXPECT_EQ(state.document.Line(21), "ID001=Atreides,Devastator,256,200,64,Guard");
  EXPECT_EQ(state.document.Line(22), "ID002=Atreides,Quad,256,300,64,Guard");
  // Screens at the keys: the marker on item 1 (row 6) at the start, then
  // after End on item 2 (row 7) alone, the old place blanked.
  const std::string marker = toolkit::Cp437ToUtf8("\xAE\xAE\xAE\xAF\xAF\xAF");
  // Returns the 1-based screen row by skipping row - 1 newlines; rows past the last newline are
  // taken to the string's end.
  auto rowOf = [](const std::string& screen, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
  };
  ASSERT_GE(backend_.screens.size(), 2u);
  // The marker starts 12 bytes into the row of the item it marks, and a moved marker leaves no
  // copy on the old row.
  EXPECT_EQ(rowOf(backend_.screens[0], 6).find(marker), 12u);
  EXPECT_EQ(rowOf(backend_.screens[0], 7).find(marker), std::string::npos);
  EXPECT_EQ(rowOf(backend_.screens[1], 6).find(marker), std::string::npos);
  EXPECT_EQ(rowOf(backend_.screens[1], 7).find(marker), 12u);
}

TEST_F(EntryCommandsTest, F9WithANumberAndF10WithQuestionMarkReuseTheChosenLine) {
  OrvaneState& state = Start();
  state.cursorSelect = kFalse;
  backend_.PushText("22\r");
  PickUnitKeys(5);  // Launcher
  Press(k::kF9);
  EXPECT_EQ(state.document.Line(22), "ID002=Atreides,Launcher,256,300,64,Guard");

  state.houseFilter = kHouseOrdos;  // line 22 is not an Ordos line: unchanged
  backend_.PushText("?\rsonic tank\ry");
  Press(k::kF10);
  EXPECT_EQ(state.document.Line(22), "ID002=Atreides,Launcher,256,300,64,Guard");
  state.houseFilter = kHouseAll;
  backend_.PushText("?\rsonic tank\rY");
  Press(k::kF10);
  EXPECT_EQ(state.document.Line(22), "ID002=Atreides,Sonic Tank,256,300,64,Guard");
}

TEST_F(EntryCommandsTest, F9AnswerZeroOrEscChangesNothing) {
  OrvaneState& state = Start();
  const std::vector<std::string> before = Lines(state.document);
  // Answering 0 to the number question and Esc to the cursor list must both leave no chosen line
  // and an unchanged document.
  state.cursorSelect = kFalse;
  backend_.PushText("0\r");
  Press(k::kF9);
  state.cursorSelect = kTrue;
  backend_.PushKey(k::kEsc);
  Press(k::kF9);
  EXPECT_EQ(state.chosenLine, 0);
  EXPECT_EQ(Lines(state.document), before);
}

TEST_F(EntryCommandsTest, F10AsksForConfirmation) {
  OrvaneState& state = Start();
  state.houseFilter = kHouseAll;
  // Answering n refuses the change, and the search text is not stored when refused.
  backend_.PushText("256\r128\rn");
  Press(k::kF10);
  EXPECT_EQ(state.document.Line(20), "ID003=Ordos,Trike,256,100,64,Guard");
  EXPECT_EQ(state.searchText, "");

  backend_.recordScreens = true;
  backend_.PushText("256\r128\rY");
  // With all houses listed, the 256 fields of the Ordos and ordos lines both become 128; the last
  // screen recorded is the one asking for confirmation.
  Press(k::kF10);
  EXPECT_EQ(state.document.Line(20), "ID003=Ordos,Trike,128,100,64,Guard");
  EXPECT_EQ(state.document.Line(24), "ID005=ordos,Harvester,128,500,64,Harvest");
  ASSERT_FALSE(backend_.screens.empty());
  const std::string& asked = backend_.screens.back();
  EXPECT_NE(asked.find("Change 256 into 128"), std::string::npos);
  EXPECT_NE(asked.find("Correct? (Y)?"), std::string::npos);
}

TEST_F(EntryCommandsTest, F4SortsTheChosenSectionAndEvaluates) {
  OrvaneState& state = Start();
  // Line 19 is [UNITS]: move the viewer there.
  backend_.PushKey(k::kHome);
  for (int i = 1; i < 19; ++i) backend_.PushKey(k::kDown);
  backend_.PushKey(k::kEnter);
  Press(k::kF4);
  EXPECT_EQ(state.document.Line(20), "ID001=Atreides,Tank,256,200,64,Guard");
  EXPECT_EQ(state.document.Line(24), "ID005=ordos,Harvester,256,500,64,Harvest");
  // The viewer row stays on the heading after the sort.
  EXPECT_EQ(state.documentViewerRow, 19);
  // The grid follows the moved lines.
  EXPECT_EQ(state.grid.Record(200).Fline, 20);

  // F2 shares the row and changes nothing.
  backend_.PushKey(k::kEnter);
  const std::vector<std::string> before = Lines(state.document);
  Press(k::kF2);
  EXPECT_EQ(Lines(state.document), before);
}

TEST_F(EntryCommandsTest, PromptsStandWhereTheCommandsPutThem) {
  // Row r of the screen recorded at key read i.
  auto rowAt = [this](std::size_t i, int row) {
    const std::string& screen = backend_.screens.at(i);
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
  };
  OrvaneState& state = Start();
  state.cursorSelect = kFalse;
  backend_.recordScreens = true;

  // F5: the second question follows the first answer on the first's row.
  PickUnitKeys(13);  // Tank
  PickUnitKeys(7);   // Quad
  // The prompts are written one row below the cursor's row before F5.
  const int row = machine_->console.CursorRow() + 1;
  Press(k::kF5);
  EXPECT_EQ(rowAt(0, row).substr(0, 17), "Change What Unit:");
  // Read 14 is the first read of the second picker, since the first pick used 14 reads; the second
  // question follows the first answer's 17 characters on the same row.
  EXPECT_EQ(rowAt(14, row).substr(0, 34), std::string(17, ' ') + "[Tank] INTO What:");

  // A: its question on its own line above the picker.
  backend_.screens.clear();
  PickUnitKeys(14);  // Trike
  Press('A');
  EXPECT_NE(backend_.screens.at(0).find("\nChange All Into:"), std::string::npos);

  // F9: the chosen line's number on the bottom row, in the list's format.
  backend_.screens.clear();
  // The three reads for "2", "2" and Enter come first, so screen 3 is the first read of the
  // picker, with the chosen line shown on the bottom row.
  backend_.PushText("22\r");
  PickUnitKeys(5);
  Press(k::kF9);
  EXPECT_NE(backend_.screens.at(0).find("\nChange Which #:? "), std::string::npos);
  EXPECT_EQ(rowAt(3, state.ScreenRows).substr(0, 22), "Change Item  22  Into:");
}

TEST_F(EntryCommandsTest, UnitPickerOffersSixteenNamesAtTheRightEdge) {
  Start();
  backend_.recordScreens = true;
  backend_.PushKey(k::kEsc);
  int row = 1;
  // Esc gives no unit and leaves the row passed in unchanged; the single screen shows the names
  // from Devastator to Troopers but not Sandworm.
  EXPECT_FALSE(PickUnit(*state_, row).has_value());
  ASSERT_EQ(backend_.screens.size(), 1u);
  const std::string& screen = backend_.screens[0];
  EXPECT_NE(screen.find("Devastator"), std::string::npos);
  EXPECT_NE(screen.find("Troopers"), std::string::npos);
  EXPECT_EQ(screen.find("Sandworm"), std::string::npos);
  EXPECT_EQ(row, 1);
}

}  // namespace
}  // namespace orvane
