// Composing and inserting unit, structure and general entries, and the
// bulk adds of the main screen.
#include "scenedit/map/add_entries.h"

#include <gtest/gtest.h>

#include "scenedit/operations.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/keys.h"

namespace orvane {
namespace {

namespace k = toolkit::keys;
using testing::AppTest;
using testing::Evaluated;
using testing::Lines;

// Numbers are padded to three digits but never cut: 1000 keeps all four.
TEST(ThreeDigits, LeadingZerosToThreeDigits) {
  EXPECT_EQ(ThreeDigits(7), "007");
  EXPECT_EQ(ThreeDigits(12), "012");
  EXPECT_EQ(ThreeDigits(120), "120");
  EXPECT_EQ(ThreeDigits(1000), "1000");
}

// The template's ID, house, unit name and position are replaced. Its health and every field after
// the position are kept. In these cases the third argument gives Trike for 14, Tank for 13 and
// Devastator for 1.
TEST(ComposeUnitLine, CopiesTheHealthAndTheFieldsAfterThePosition) {
  EXPECT_EQ(ComposeUnitLine("ID009=Ordos,Quad,200,455,64,Area Guard", 10, kHouseOrdos, 14, 456),
            "ID010=Ordos,Trike,200,456,64,Area Guard");
  EXPECT_EQ(ComposeUnitLine("ID003=Atreides,Tank,256,1234,64,Normal", 4, kHouseAtreides, 13, 1500),
            "ID004=Atreides,Tank,256,1500,64,Normal");
  // An empty last field survives as a trailing comma.
  EXPECT_EQ(ComposeUnitLine("ID001=Ordos,Quad,1,2,", 2, kHouseFremen, 1, 3),
            "ID002=Fremen,Devastator,1,3,");
  // Not a unit line: no "=" in column 6, or fewer than four commas.
  for (const char* bad :
       {"[UNITS]", "ID01=Ordos,Quad,200,455,64,Guard", "ID001=Ordos,Quad,200,455", ""}) {
    // "ID01=" puts the "=" in column 5, and "ID001=Ordos,Quad,200,455" has only three commas, so
    // both are rejected like a heading or an empty line.
    EXPECT_FALSE(ComposeUnitLine(bad, 1, kHouseOrdos, 1, 1).has_value()) << bad;
  }
}

// The numbers in the comments are the 1-based line numbers that Line() and the add results use.
const std::vector<std::string> kDocument = {
    "[Atreides]",                              // 1
    "Brain=Human",                             // 2
    "[UNITS]",                                 // 3
    "ID003=Atreides,Tank,256,1234,64,Normal",  // 4
    "ID001=Atreides,Quad,256,999,64,Guard",    // 5
    "ID002=Ordos,Quad,200,455,64,Area Guard",  // 6
    "",                                        // 7
    "[STRUCTURES]",                            // 8
    "GEN100=Atreides,Wall",                    // 9
    "GEN200=Ordos,Concrete",                   // 10
    "ID011=Atreides,Windtrap,256,1500",        // 11
    "ID9=Ordos,Palace,256,1600",               // 12
    "",                                        // 13
    "[TEAMS]",                                 // 14
};

TEST(AddUnit, SortsUnitsAndAddsTheNextIdAsTheLastEntry) {
  ScenarioDocument document = Evaluated(kDocument);
  const AddResult added = AddUnit(document, 13, 1500, kHouseAtreides);
  ASSERT_TRUE(added) << added.message;
  EXPECT_EQ(added.line, 7);
  const std::vector<std::string> lines = Lines(document);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 9),
            (std::vector<std::string>{
                "[UNITS]", "ID001=Atreides,Quad,256,999,64,Guard",
                "ID002=Ordos,Quad,200,455,64,Area Guard", "ID003=Atreides,Tank,256,1234,64,Normal",
                "ID004=Atreides,Tank,256,1500,64,Normal", "", "[STRUCTURES]"}));

  // The Ordos template gives its own health and orders.
  document = Evaluated(kDocument);
  ASSERT_TRUE(AddUnit(document, 14, 456, kHouseOrdos));
  EXPECT_EQ(document.Line(7), "ID004=Ordos,Trike,200,456,64,Area Guard");
}

TEST(AddUnit, RefusedWithoutATemplateOrAUnitsHeadingAndNothingChanges) {
  struct Case {
    std::vector<std::string> lines;
    HouseId house;
    const char* said;
  };
  // The second case is unsorted, and a refusal must leave it that way: the checks happen before
  // any sort.
  const Case cases[] = {
      {kDocument, kHouseHarkonnen, "THIS IS REALLY WIERD!"},  // no Harkonnen line; [Atreides]...
      {{"[UNITS]", "ID002=Ordos,Quad,1,2,3,4", "ID001=Ordos,Quad,1,2,3,4"},
       kHouseFremen,
       "THIS IS REALLY WIERD!"},  // heading on line 1: line 0 above
      {{"[STRUCTURES]", "ID001=Ordos,Quad,1,2,3,4"}, kHouseOrdos, "[UNITS]"},
  };
  for (const Case& c : cases) {
    ScenarioDocument document = Evaluated(c.lines);
    const std::vector<std::string> before = Lines(document);
    const AddResult added = AddUnit(document, 1, 10, c.house);
    EXPECT_FALSE(added);
    EXPECT_NE(added.message.find(c.said), std::string::npos) << added.message;
    EXPECT_EQ(Lines(document), before);  // not even sorted
  }
}

TEST(AddUnit, ATemplateAboveTheHeadingIsUsedWhenTheHouseHasNoLine) {
  ScenarioDocument document =
      Evaluated({"ID007=Sardaukar,Quad,150,1,64,Hunt", "[UNITS]", "ID001=Ordos,Quad,1,2,3,4"});
  ASSERT_TRUE(AddUnit(document, 1, 20, kHouseSardaukar));
  // The Sardaukar line above the heading supplies the health and orders. The new ID is still 002,
  // because only the entries under [UNITS] count toward the next ID.
  EXPECT_EQ(document.Line(4), "ID002=Sardaukar,Devastator,150,20,64,Hunt");
}

TEST(AddUnitRun, ConsecutivePositionsInEitherDirection) {
  ScenarioDocument document = Evaluated(kDocument);
  // Unit 7 (Quad) is added three times, starting at position 100 and stepping -1. The IDs run on
  // from 004.
  ASSERT_TRUE(AddUnitRun(document, 7, kHouseAtreides, 100, -1, 3));
  EXPECT_EQ(document.Line(7), "ID004=Atreides,Quad,256,100,64,Normal");
  EXPECT_EQ(document.Line(8), "ID005=Atreides,Quad,256,99,64,Normal");
  EXPECT_EQ(document.Line(9), "ID006=Atreides,Quad,256,98,64,Normal");
  EXPECT_EQ(document.Line(10), "");
  // The 14 lines grow by the three inserts to 17.
  EXPECT_EQ(document.lineCount, 17);
}

TEST(AddUnitRun, OutOfMapRunsNoRoomAndNoAmountChangeNothing) {
  ScenarioDocument full = Evaluated(kDocument);
  while (full.lineCount < kMaxLines - 1) InsertLines(full, full.lineCount + 1, 1);
  // Every case works on its own copy, and every case must leave the lines untouched. A run is
  // therefore checked as a whole before any line is inserted. A count of zero or less succeeds
  // without adding anything.
  const struct {
    ScenarioDocument document;
    int start, step, count;
    bool ok;
  } cases[] = {
      {Evaluated(kDocument), 2, -1, 3, false},    // 2, 1, 0
      {Evaluated(kDocument), 4095, 1, 3, false},  // 4095, 4096, 4097
      {Evaluated(kDocument), 10, 1, 0, true},
      {Evaluated(kDocument), 10, 1, -5, true},
      {full, 10, 1, 2, false},
  };
  for (const auto& c : cases) {
    ScenarioDocument document = c.document;
    const std::vector<std::string> before = Lines(document);
    EXPECT_EQ(AddUnitRun(document, 1, kHouseAtreides, c.start, c.step, c.count).ok, c.ok)
        << c.start << " " << c.count;
    EXPECT_EQ(Lines(document), before);
  }
}

TEST(AddStructure, NextIdAfterTheHighestIdEntryAtTheSectionsEnd) {
  ScenarioDocument document = Evaluated(kDocument);
  const AddResult added = AddStructure(document, 2000, 9, kHouseOrdos);
  ASSERT_TRUE(added);
  EXPECT_EQ(added.line, 13);
  EXPECT_EQ(document.Line(13), "ID012=Ordos,Palace,256,2000");
  EXPECT_EQ(document.Line(14), "");

  // Empty section: ID001 right after the heading; names lose their blanks.
  document = Evaluated({"[STRUCTURES]", "", "[TEAMS]"});
  ASSERT_TRUE(AddStructure(document, 5, 4, kHouseFremen));
  EXPECT_EQ(Lines(document), (std::vector<std::string>{
                                 "[STRUCTURES]", "ID001=Fremen,Heavy Fctry,256,5", "", "[TEAMS]"}));

  document = Evaluated({"[UNITS]"});
  // Without a [STRUCTURES] heading the add is refused and the lines stay as they were.
  EXPECT_FALSE(AddStructure(document, 5, 4, kHouseFremen));
  EXPECT_EQ(Lines(document), std::vector<std::string>{"[UNITS]"});
}

TEST(FindGeneral, FindsTheCellOrReportsTheLastGeneralLine) {
  const ScenarioDocument document = Evaluated(kDocument);
  const struct {
    int cell;
    bool found;
    int foundLine, last;
  } cases[] = {{100, true, 9, 9}, {200, true, 10, 10}, {300, false, 0, 10}};
  for (const auto& c : cases) {
    const GeneralLookup lookup = FindGeneral(document, c.cell);
    EXPECT_EQ(lookup.found, c.found) << c.cell;
    EXPECT_EQ(lookup.foundLine, c.foundLine) << c.cell;
    EXPECT_EQ(lookup.lastGeneralLine, c.last) << c.cell;
  }
  const ScenarioDocument none = Evaluated({"[BASIC]", "[STRUCTURES]", "ID001=Ordos,Wall,256,5"});
  EXPECT_EQ(FindGeneral(none, 5).lastGeneralLine, 2);
}

TEST(AddGeneral, ReplacesInPlaceOrInsertsAfterTheLastGeneralEntry) {
  ScenarioDocument document = Evaluated(kDocument);
  GeneralLookup lookup = FindGeneral(document, 200);
  // A nonzero foundLine makes AddGeneral overwrite that line, so the line count does not change.
  // Type 16 is written as Wall.
  ASSERT_TRUE(
      AddGeneral(document, 200, 16, kHouseHarkonnen, lookup.foundLine, lookup.lastGeneralLine));
  EXPECT_EQ(document.lineCount, static_cast<int>(kDocument.size()));
  EXPECT_EQ(document.Line(10), "GEN200=Harkonnen,Wall");

  lookup = FindGeneral(document, 300);
  ASSERT_TRUE(AddGeneral(document, 300, 19, kHouseAtreides, 0, lookup.lastGeneralLine));
  EXPECT_EQ(document.Line(11), "GEN300=Atreides,Concrete4");
  EXPECT_EQ(document.Line(12), "ID011=Atreides,Windtrap,256,1500");

  document = Evaluated({"[BASIC]", "[STRUCTURES]", "ID001=Ordos,Wall,256,5"});
  ASSERT_TRUE(AddGeneral(document, 7, 2, kHouseOrdos, 0, FindGeneral(document, 7).lastGeneralLine));
  EXPECT_EQ(document.Line(3), "GEN7=Ordos,Concrete");

  // No STRUCTURES heading: nothing is written anywhere.
  document = Evaluated({"[UNITS]"});
  EXPECT_FALSE(
      AddGeneral(document, 7, 2, kHouseOrdos, 0, FindGeneral(document, 7).lastGeneralLine));
  EXPECT_EQ(Lines(document), std::vector<std::string>{"[UNITS]"});
}

// --- Alt-A and Alt-G on the main screen ---

class BulkAddTest : public AppTest {
 protected:
  // Home, then index - 1 Downs, then Enter chooses the index-th entry of the unit picker. The keys
  // are queued before Press so the picker reads them.
  void PickUnitKeys(int index) {
    backend_.PushKey(k::kHome);
    for (int i = 1; i < index; ++i) backend_.PushKey(k::kDown);
    backend_.PushKey(k::kEnter);
  }
};

TEST_F(BulkAddTest, AskedStartAndDirection) {
  WriteSample();
  OrvaneState& state = LoadedState();
  PickUnitKeys(14);  // Trike
  // The start is 100, and "-3" gives three lines going down: 100, 99, 98.
  backend_.PushText("100\r-3\r");
  Press(k::kAltA);
  // UNITS sorted, the three new Atreides lines after its last entry.
  EXPECT_EQ(state.document.Line(20), "ID001=Atreides,Tank,256,200,64,Guard");
  EXPECT_EQ(state.document.Line(24), "ID005=ordos,Harvester,256,500,64,Harvest");
  EXPECT_EQ(state.document.Line(25), "ID006=Atreides,Trike,256,100,64,Guard");
  EXPECT_EQ(state.document.Line(26), "ID007=Atreides,Trike,256,99,64,Guard");
  EXPECT_EQ(state.document.Line(27), "ID008=Atreides,Trike,256,98,64,Guard");
  EXPECT_EQ(state.document.Line(28), "");
  EXPECT_EQ(state.document.Line(29), "[STRUCTURES]");
  // Evaluated afterwards: the new units stand on the map.
  EXPECT_EQ(state.grid.Record(99).Fline, 26);
}

TEST_F(BulkAddTest, FromTheMaximumOfTheListedHouse) {
  WriteSample();
  OrvaneState& state = LoadedState();
  PickUnitKeys(13);  // Tank
  backend_.recordScreens = true;
  backend_.PushText("2\r");
  Press(k::kAltG);
  ASSERT_FALSE(backend_.screens.empty());
  const std::string& asked = backend_.screens.back();  // at the amount prompt
  // The largest Atreides position is 300, so the run starts at 301, and "2" gives 301 and 302.
  EXPECT_NE(asked.find("Using Maximum (+1) 300 (301)"), std::string::npos) << asked;
  EXPECT_NE(asked.find("And Doing it Sequential (+)"), std::string::npos);
  EXPECT_NE(asked.find(std::string(40, '=')), std::string::npos);
  // Each Atreides line with its position and the largest so far, in the
  // order and under the line numbers the add's sort gives them.
  const std::size_t row20 = asked.find(" 20            200           200 ");
  ASSERT_NE(row20, std::string::npos) << asked;
  EXPECT_EQ(asked.substr(row20 + 81, 33), " 21            300           300 ") << asked;
  EXPECT_EQ(asked.substr(row20 + 2 * 81, 40), std::string(40, '=')) << asked;
  EXPECT_EQ(state.document.Line(25), "ID006=Atreides,Tank,256,301,64,Guard");
  EXPECT_EQ(state.document.Line(26), "ID007=Atreides,Tank,256,302,64,Guard");
}

TEST_F(BulkAddTest, TheMaximumIsTakenOverTheListedHouseOrOverEveryLineForAll) {
  const struct {
    std::int16_t filter;
    int largest;
  } cases[] = {{kHouseAtreides, 300},
               {kHouseOrdos, 500},  // "ordos" in lower case counts
               {kHouseHarkonnen, 400},
               {kHouseAll, 500}};
  for (const auto& c : cases) {
    WriteSample();
    OrvaneState& state = LoadedState();
    // Only the listed house is changed. The new lines are still written for Atreides, the human
    // house in the sample.
    state.houseFilter = c.filter;
    PickUnitKeys(7);  // Quad
    backend_.PushText("1\r");
    Press(k::kAltG);
    // The run belongs to the human house whatever house is listed.
    EXPECT_EQ(state.document.Line(25),
              "ID006=Atreides,Quad,256," + std::to_string(c.largest + 1) + ",64,Guard")
        << c.filter;
  }
}

TEST_F(BulkAddTest, CancelStartZeroOtherKeyOrAmountZeroChangeNothing) {
  // Keys after the picker (nullptr: the picker is left with Esc).
  const char* const scripts[] = {nullptr, "0\r", "5\rx", "5\r+0\r", "5\r+-2\r"};
  for (const auto& script : scripts) {
    WriteSample();
    OrvaneState& state = LoadedState();
    const std::vector<std::string> before = Lines(state.document);
    if (script == nullptr) {
      backend_.PushKey(k::kEsc);
    } else {
      PickUnitKeys(1);
      backend_.PushText(script);
    }
    Press(k::kAltA);
    EXPECT_EQ(Lines(state.document), before);
    // No keys left means each script was read to its end. The cancel therefore happened at the
    // intended prompt rather than by the keys running out.
    EXPECT_EQ(backend_.KeysLeft(), 0u);
  }
}

TEST_F(BulkAddTest, NoTemplateIsSaidAndTheEditorGoesOn) {
  // The human house is Ordos, but the only unit line is Atreides, so no template can be found.
  WriteFile("SCENA001.INI", testing::JoinLines({"[Ordos]", "Brain=Human", "[UNITS]",
                                                "ID001=Atreides,Quad,1,2,3,4"}));
  OrvaneState& state = LoadedState();
  const std::vector<std::string> before = Lines(state.document);
  PickUnitKeys(1);
  backend_.recordScreens = true;
  // 'z' dismisses the message, and the editor goes on with the document unchanged.
  backend_.PushKey('z');
  Press(k::kAltG);
  ASSERT_FALSE(backend_.screens.empty());
  EXPECT_NE(backend_.screens.back().find("THIS IS REALLY WIERD!"), std::string::npos);
  EXPECT_EQ(Lines(state.document), before);
}

}  // namespace
}  // namespace orvane
