// House and CHOAM settings: credits and max units of the listed house, the
// CHOAM stock rebuild, the human player's limits, the CONFIG panel and the
// two preparation sequences.
#include "scenedit/house_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "scenedit/operations.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

// One "name=count" line per CHOAM stock name, in the order of kChoamStockNames.
std::vector<std::string> StockLines(int count) {
  std::vector<std::string> lines;
  for (std::string_view name : kChoamStockNames) {
    lines.push_back(std::string(name) + "=" + std::to_string(count));
  }
  return lines;
}

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The document's lines are 1-based with index 0 unused, so the copy runs from index 1 through
// lineCount.
std::vector<std::string> LinesOf(const ScenarioDocument& document) {
  return {document.lines.begin() + 1, document.lines.begin() + 1 + document.lineCount};
}

// Loads and evaluates with a fresh grid and house filter 0, failing the test if the evaluation
// reports anything strange.
ScenarioDocument EvaluatedCleanly(const std::vector<std::string>& lines) {
  ScenarioDocument document;
  EXPECT_TRUE(LoadDocument(document, lines));
  MapGrid grid;
  std::int16_t filter = 0;
  EXPECT_FALSE(EvaluateDocument(document, grid, filter).strange);
  return document;
}

TEST(ChoamStock, EighteenNamesWithoutSandwormEndingWithCarryall) {
  const std::vector<std::string> lines = StockLines(99);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines.front(), "Devastator=99");
  EXPECT_EQ(lines[16], "'Thopter=99");
  EXPECT_EQ(lines.back(), "Carryall=99");
  // The first 16 stock names match UnitName 1 to 16; ChoamStockLine writes a negative count as
  // given.
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(kChoamStockNames[i - 1], UnitName[i]);
  EXPECT_EQ(ChoamStockLine("Tank", -5), "Tank=-5");
}

TEST(RebuildChoamLines, ReplacesTheStockOrAppendsANewSection) {
  const std::vector<std::string> units = {"[UNITS]", "ID001=Atreides,Tank,256,200,64,Guard"};
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  // A section with stock lines is replaced in place by the 18 new lines; a section with no
  // entries, or none at all, gets a new heading, stock and an empty line appended at the end.
  const Case cases[] = {
      {"five stock lines, two blank lines after them stay",
       Concat({{"[BASIC]", "[CHOAM]", "Tank=5", "Trike=5", "Quad=5", "MCV=1", "Soldier=3", "", ""},
               units}),
       Concat({{"[BASIC]", "[CHOAM]"}, StockLines(7), {"", ""}, units})},
      {"no CHOAM section: heading, stock and an empty line at the end",
       Concat({{"[BASIC]"}, units}),
       Concat({{"[BASIC]"}, units, {"[CHOAM]"}, StockLines(7), {""}})},
      {"a heading with blank lines only stays; a second section is appended",
       Concat({{"[CHOAM]", "", ""}, units}),
       Concat({{"[CHOAM]", "", ""}, units, {"[CHOAM]"}, StockLines(7), {""}})},
      {"a heading as the last line is an empty section as well", Concat({units, {"[CHOAM]"}}),
       Concat({units, {"[CHOAM]", "[CHOAM]"}, StockLines(7), {""}})},
      {"an empty document", {}, Concat({{"[CHOAM]"}, StockLines(7), {""}})},
  };
  for (const Case& c : cases) {
    ScenarioDocument document = EvaluatedCleanly(c.before);
    ASSERT_TRUE(RebuildChoamLines(document, 7)) << c.what;
    EXPECT_EQ(LinesOf(document), c.after) << c.what;
  }
}

// Heading, 17 stock lines and [TEAMS] make 19 lines; a filler of 480 gives 499 lines, and the one
// extra line reaches exactly 500, while a filler of 481 would reach 501 and is refused.
TEST(RebuildChoamLines, RefusedWithoutChangeWhenThe500LinesWouldOverflow) {
  // 17 stock lines: the rebuild grows the document by one line.
  std::vector<std::string> stock = StockLines(1);
  stock.pop_back();
  struct Case {
    int filler;
    bool fits;
  };
  const Case cases[] = {{500 - 19 - 1, true}, {500 - 19, false}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = Concat({{"[CHOAM]"}, stock, {"[TEAMS]"}});
    lines.resize(lines.size() + static_cast<std::size_t>(c.filler), "team=x");
    ScenarioDocument document = EvaluatedCleanly(lines);
    DocumentResult result = RebuildChoamLines(document, 99);
    EXPECT_EQ(bool(result), c.fits) << c.filler;
    if (c.fits) {
      EXPECT_EQ(document.lineCount, 500);
    } else {
      EXPECT_EQ(LinesOf(document), lines);
      // The refusal message names the 500-line limit.
      EXPECT_NE(result.message.find("500"), std::string::npos) << result.message;
    }
  }
  // An absent section needs two more lines for its heading and end.
  std::vector<std::string> lines(500 - 19, "x");
  ScenarioDocument document = EvaluatedCleanly(lines);
  EXPECT_FALSE(RebuildChoamLines(document, 99));
  EXPECT_EQ(document.lineCount, 500 - 19);
}

TEST(ApplyHumanLimitsTo, OnlyAHumanHouseAndItsCreditsOnlyWithoutQuota) {
  struct Case {
    const char* what;
    std::vector<std::string> house;  // lines after "[Ordos]"
    bool applied;
    std::vector<std::string> after;
    std::int16_t credits, maxUnit;  // held values after
  };
  // Each case applies credits -1 and MaxUnit 40 to Ordos: a nonzero Quota keeps Credits, a zero or
  // absent Quota replaces both, Brain is matched ignoring case and spaces, and a computer house is
  // left alone.
  const Case cases[] = {
      {"quota 1500: MaxUnit only",
       {"Quota=1500", "Credits=500", "Brain=Human", "MaxUnit=30"},
       true,
       {"Quota=1500", "Credits=500", "Brain=Human", "MaxUnit=40"},
       500,
       40},
      {"quota 0: both",
       {"Quota=0", "Credits=500", "Brain=Human", "MaxUnit=30"},
       true,
       {"Quota=0", "Credits=-1", "Brain=Human", "MaxUnit=40"},
       -1,
       40},
      {"no quota line: both",
       {"Credits=500", "Brain= human ", "MaxUnit=30"},
       true,
       {"Credits=-1", "Brain= human ", "MaxUnit=40"},
       -1,
       40},
      {"no Credits or MaxUnit line: held values only",
       {"Brain=HumanPlayer"},
       true,
       {"Brain=HumanPlayer"},
       -1,
       40},
      {"a computer house: nothing",
       {"Quota=0", "Credits=500", "Brain=CPU", "MaxUnit=30"},
       false,
       {"Quota=0", "Credits=500", "Brain=CPU", "MaxUnit=30"},
       500,
       30},
  };
  for (const Case& c : cases) {
    ScenarioDocument document = EvaluatedCleanly(Concat({{"[Ordos]"}, c.house}));
    EXPECT_EQ(ApplyHumanLimitsTo(document, kHouseOrdos, -1, 40), c.applied) << c.what;
    EXPECT_EQ(LinesOf(document), Concat({{"[Ordos]"}, c.after})) << c.what;
    EXPECT_EQ(document.houses[kHouseOrdos].credits, c.credits) << c.what;
    EXPECT_EQ(document.houses[kHouseOrdos].maxUnit, c.maxUnit) << c.what;
  }
  // House 0 ("ALL") is never human.
  ScenarioDocument document = EvaluatedCleanly({"[Atreides]", "Brain=Human"});
  EXPECT_FALSE(ApplyHumanLimitsTo(document, kHouseAll, -1, 40));
}

class HouseTest : public AppTest {
 protected:
  // `width` characters of a status panel row from column 26.
  std::string PanelValue(int row, std::size_t width) const {
    // Padding the row with 80 spaces keeps substr within the string when the row is short; index
    // 25 is column 26.
    return (Row(row) + std::string(80, ' ')).substr(25, width);
  }
};

TEST_F(HouseTest, CreditsAndMaxUnitsReplaceTheLinesOfTheListedHouse) {
  struct Case {
    toolkit::KeyCode key;
    std::string typed;
    int line;
    std::string text;   // line `line` afterwards
    std::string panel;  // the panel's value text afterwards
    int panelRow;
  };
  // Answers of 0 or Enter keep the existing value, "lots" and 32768 are rejected and asked again
  // until 250 is accepted, and the panel row shows the value after a redraw.
  const Case cases[] = {
      {'C', "-100\r", 6, "Credits=-100", "Credits:-100 ", 3},
      {'c', "0\r", 6, "Credits=1000", "Credits: 1000 ", 3},
      {'C', "\r", 6, "Credits=1000", "Credits: 1000 ", 3},
      {'C', "lots\r32768\r250\r", 6, "Credits=250", "Credits: 250 ", 3},
      {'U', "40\r", 8, "MaxUnit=40", "MaxUnit: 40 ", 4},
      {'u', "0\r", 8, "MaxUnit=25", "MaxUnit: 25 ", 4},
  };
  for (const Case& c : cases) {
    WriteSample();
    OrvaneState& state = LoadedState();
    backend_.PushText(c.typed);
    EXPECT_EQ(DispatchKey(state, c.key), MainKeyResult::kRedraw);
    // No queued key may be left unread, so each answer including the repeats was consumed.
    EXPECT_EQ(backend_.KeysLeft(), 0u);
    EXPECT_EQ(state.document.Line(c.line), c.text) << c.typed;
    Redraw(state);
    EXPECT_EQ(PanelValue(c.panelRow, c.panel.size()), c.panel) << c.typed;
  }
}

TEST_F(AppTest, CreditsPromptStandsBelowTheHintLineAndRepeatsOnBadAnswers) {
  WriteSample();
  OrvaneState& state = LoadedState();
  const int hintRow = machine_->console.CursorRow();
  backend_.PushText("ten\r");
  // The repeated prompt finds no more keys, so the script runs out and throws.
  EXPECT_THROW(DispatchKey(state, 'C'), toolkit::ScriptExhausted);
  EXPECT_EQ(Row(hintRow + 1), "New Credits for Player:ten");
  EXPECT_EQ(Row(hintRow + 2), "Redo from start");
  EXPECT_EQ(Row(hintRow + 3), "New Credits for Player:");
}

TEST_F(HouseTest, AHouseWithoutTheLineKeepsTheValueInMemoryOnly) {
  // The Ordos house has no Credits or MaxUnit line; the values are held and shown on the panel but
  // the document stays at three lines.
  WriteFile("SCENA001.INI", JoinLines({"[Ordos]", "Brain=Human", "[UNITS]"}));
  OrvaneState& state = LoadedState();
  ASSERT_EQ(state.houseFilter, kHouseOrdos);
  backend_.PushText("700\r");
  Press('C');
  backend_.PushText("12\r");
  Press('U');
  EXPECT_EQ(state.document.lineCount, 3);
  EXPECT_EQ(PanelValue(3, 13), "Credits: 700 ");
  EXPECT_EQ(PanelValue(4, 12), "MaxUnit: 12 ");
  // House 0 is no house of the file: its settings stay zero.
  state.houseFilter = kHouseAll;
  backend_.PushText("700\r");
  Press('C');
  EXPECT_EQ(state.document.houses[kHouseAll].credits, 0);
  EXPECT_EQ(PanelValue(3, 11), "Credits: 0 ");
}

TEST_F(HouseTest, F3GivesTheHumanHouseItsLimitsAndRebuildsTheStock) {
  WriteSample();
  OrvaneState& state = LoadedState();
  // The rebuild uses maxChoam for every stock count; the limits come from the configuration's
  // other values.
  state.config.maxChoam = 12;
  Press(k::kF3);
  EXPECT_EQ(state.document.Line(6), "Credits=-1");
  EXPECT_EQ(state.document.Line(8), "MaxUnit=99");
  std::vector<std::string> lines(state.document.lines.begin() + 16,
                                 state.document.lines.begin() + 36);
  EXPECT_EQ(lines, Concat({{"[CHOAM]"}, StockLines(12), {""}}));
  EXPECT_EQ(state.document.Line(36), "[UNITS]");
  // Evaluated: the sections and the map follow the moved lines.
  EXPECT_EQ(state.document.sections[kSectionChoam].entryCount, 18);
  EXPECT_EQ(state.document.sections[kSectionUnits].headerLine, 36);
  EXPECT_EQ(state.grid.Cell(200).Fline, 38);
  EXPECT_EQ(PanelValue(3, 11), "Credits:-1 ");
}

TEST_F(AppTest, RebuildThatDoesNotFitIsSaidAndChangesNothing) {
  std::vector<std::string> lines = kSampleLines;
  // The sample grows to exactly 500 lines, so the 17 lines the rebuild would add do not fit.
  lines.resize(500, "; filler");
  WriteFile("SCENA001.INI", JoinLines(lines));
  OrvaneState& state = LoadedState();
  for (toolkit::KeyCode key : {toolkit::KeyCode('X'), k::kF12, k::kShiftF1}) {
    // Space dismisses the message; no file picker may read a key afterwards, and the file on disk
    // stays as written.
    backend_.PushKey(' ');
    EXPECT_EQ(DispatchKey(state, key), MainKeyResult::kRedraw);
    EXPECT_EQ(backend_.KeysLeft(), 0u) << "no picker after a refused rebuild";
    EXPECT_NE(Screen().find("CHOAM not rebuilt: No room for 17 more lines"), std::string::npos);
    EXPECT_NE(Screen().find("The CHOAM section was not changed."), std::string::npos);
    EXPECT_EQ(LinesOf(state.document), lines);
    EXPECT_EQ(ReadFile("SCENA001.INI"), JoinLines(lines));
  }
  // F3 gives the limits first; only the stock stays as it was.
  backend_.PushKey(' ');
  EXPECT_EQ(DispatchKey(state, k::kF3), MainKeyResult::kRedraw);
  EXPECT_EQ(state.document.Line(6), "Credits=-1");
  EXPECT_EQ(state.document.Line(17), "Tank=5");
  EXPECT_EQ(state.document.lineCount, 500);
}

TEST_F(AppTest, ConfigPanelAsksForEachLimitAndTheSettingsAreStored) {
  WriteSample();
  OrvaneState& state = LoadedState();
  // Answers are 5, Enter, -7 and "vi -x"; Enter keeps maxCredits at -1.
  backend_.PushText("5\r\r-7\rvi -x\r");
  EXPECT_EQ(DispatchKey(state, k::kShiftF10), MainKeyResult::kRedraw);
  const std::vector<std::string> rows = {
      "CONFIG",
      "",
      "    Max Choam Now: 99",
      "  Input Max Choam:5",
      "  Max Credits Now:-1",
      "Input Max Credits:",
      "    Max Units Now: 99",
      "  Input Max Units:-7",
      "    Current Editor:ED",
      " Input New Editor:vi -x",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Row(static_cast<int>(i) + 1), rows[i]);
  EXPECT_EQ(state.config.maxChoam, 5);
  EXPECT_EQ(state.config.maxCredits, -1);
  EXPECT_EQ(state.config.maxUnits, -7);
  EXPECT_EQ(state.config.editorCommand, "vi -x");
  // The file holds maxChoam, maxUnits, maxCredits, a file pattern and the editor command on CRLF
  // lines, with a space before non-negative numbers.
  EXPECT_EQ(ReadFile("VORN2EDB.CFG"), " 5 \r\n-7 \r\n-1 \r\nscen*.ini\r\nvi -x\r\n");
}

TEST_F(AppTest, ConfigPanelAnsweredWithEnterKeepsAllButStillWritesTheFile) {
  WriteSample();
  OrvaneState& state = LoadedState();
  const EditorConfig before = state.config;
  // An answer of spaces only keeps the editor command, just as an empty answer does.
  backend_.PushText("\r\r\r   \r");
  Press(k::kShiftF10);
  EXPECT_EQ(state.config, before);
  EXPECT_EQ(ReadFile("VORN2EDB.CFG"), " 99 \r\n 99 \r\n-1 \r\nscen*.ini\r\nED\r\n");
}

// The file written by the preparation sequences, and what the editor shows
// when the file picker that follows is left with Esc.
TEST_F(AppTest, QuickPreparationSavesStockAndLimitsThenOpensThePicker) {
  WriteSample();
  OrvaneState& state = LoadedState();
  state.currentSection = kSectionTeams;
  state.houseFilter = kHouseOrdos;
  backend_.PushKey(k::kEsc);  // leaves the file picker
  EXPECT_EQ(Press(k::kF12), MainKeyResult::kRedraw);
  EXPECT_EQ(backend_.KeysLeft(), 0u);
  std::vector<std::string> expected = kSampleLines;
  expected[5] = "Credits=-1";
  expected[7] = "MaxUnit=99";
  expected.erase(expected.begin() + 16);  // Tank=5
  const std::vector<std::string> stock = StockLines(99);
  expected.insert(expected.begin() + 16, stock.begin(), stock.end());
  EXPECT_EQ(ReadFile("SCENA001.INI"), JoinLines(expected));
  // The command leaves UNITS as the current section and Atreides as the house filter, whatever
  // they were before.
  EXPECT_EQ(state.currentSection, kSectionUnits);
  EXPECT_EQ(state.houseFilter, kHouseAtreides);
  EXPECT_EQ(LinesOf(state.document), expected);
}

TEST_F(AppTest, FullPreparationAlsoRemovesWallsConcreteAndTurrets) {
  std::vector<std::string> lines = kSampleLines;
  lines.push_back("ID007=Ordos,R-Turret,256,1200");
  lines.push_back("GEN1300=Ordos,Concrete4");
  lines.push_back("ID008=Ordos,Turret,256,1400");
  lines.push_back("ID009=Ordos,Windtrap,256,1500");
  WriteFile("SCENA001.INI", JoinLines(lines));
  OrvaneState& state = LoadedState();
  backend_.PushKey(k::kEsc);
  EXPECT_EQ(Press(k::kShiftF1), MainKeyResult::kRedraw);
  EXPECT_EQ(backend_.KeysLeft(), 0u);
  const std::string saved = ReadFile("SCENA001.INI");
  // Walls, concrete and both turret types are gone, and the old stock line too; the Windtrap
  // remains.
  for (const char* gone : {"Wall", "Concrete", "Turret", "Tank=5"}) {
    EXPECT_EQ(saved.find(gone), std::string::npos) << gone;
  }
  EXPECT_NE(saved.find("Credits=-1\r\n"), std::string::npos);
  EXPECT_NE(saved.find("Carryall=99\r\n"), std::string::npos);
  EXPECT_NE(saved.find("ID009=Ordos,Windtrap,256,1500\r\n"), std::string::npos);
  // Evaluated after the save: the screen shows the document as saved.
  EXPECT_EQ(SaveDocument(state.document), saved);
  const SectionInfo& structures = state.document.sections[kSectionStructures];
  EXPECT_EQ(state.document.Line(structures.lastLine), "ID009=Ordos,Windtrap,256,1500");
  EXPECT_EQ(structures.entryCount, 2);
  // Cell 1000 no longer points to any line once the wall is removed.
  EXPECT_EQ(state.grid.Cell(1000).Fline, 0);  // the wall's cell is free again
}

TEST_F(AppTest, PreparationWhoseSaveFailsStaysOnTheDocumentWithItsChanges) {
  for (toolkit::KeyCode key : {k::kF12, k::kShiftF1}) {
    WriteSample();
    // Write permission is taken away so the save fails, and it is given back at the end of each
    // round so the next WriteSample can write the file.
    std::filesystem::permissions(folder_ / "SCENA001.INI", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    OrvaneState& state = LoadedState();
    backend_.PushKey(' ');  // the failure message; no file picker follows
    EXPECT_EQ(DispatchKey(state, key), MainKeyResult::kRedraw);
    EXPECT_EQ(backend_.KeysLeft(), 0u);
    EXPECT_NE(Screen().find("Permission denied - not saved"), std::string::npos);
    EXPECT_EQ(ReadFile("SCENA001.INI"), JoinLines(kSampleLines));
    // The save failed, yet the document keeps the new credits and stock lines.
    EXPECT_EQ(state.document.Line(6), "Credits=-1");
    EXPECT_EQ(state.document.Line(17), "Devastator=99");
    std::filesystem::permissions(folder_ / "SCENA001.INI", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

}  // namespace
}  // namespace orvane::testing
