// Evaluation of scenario documents: headings and section spans, house keys,
// the human house and the CHOAM presence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/format/scenario_document.h"

namespace orvane {
namespace {

// Bundles what one evaluation reads and writes: the document, the grid it places entries on, the
// house filter it may overwrite, and its result. houseFilter starts at 0 so a test can see whether
// evaluation set it.
struct Evaluated {
  ScenarioDocument document;
  MapGrid grid;
  std::int16_t houseFilter = 0;
  EvaluationResult result;
};

// Loads the given lines and evaluates them once on a fresh grid with filter 0. The load check uses
// EXPECT_TRUE because gtest's ASSERT macros only compile inside functions that return void.
Evaluated Evaluate(const std::vector<std::string>& lines) {
  Evaluated e;
  EXPECT_TRUE(LoadDocument(e.document, lines).ok);
  e.result = EvaluateDocument(e.document, e.grid, e.houseFilter);
  return e;
}

TEST(DocumentEvaluate, HeadingsAreFoundInAnyCaseAndWithTextAround) {
  struct Case {
    std::string line;
    SectionId section;  // 0: not a known heading
  };
  const std::vector<Case> cases = {
      {"[Atreides]", kSectionAtreides},
      {"[ATREIDES]", kSectionAtreides},
      {"  [Atreides] ; player", kSectionAtreides},
      {"[structures]", kSectionStructures},
      {"xx[STRUCTURES]yy", kSectionStructures},
      {"[Reinforcements]", kSectionReinforcements},
      {"[choam]", kSectionChoam},
      {"[Map]", kSectionMap},
      {"[Fremen]", 0},
      {"[ Atreides ]", 0},
      {"Atreides", 0},
      {"[UNIT]", 0},
      // A line heads at most one section: the first in section order wins.
      {"[UNITS][Ordos]", kSectionOrdos},
  };
  for (const Case& c : cases) {
    Evaluated e = Evaluate({"; comment", c.line, "[TEAMS]"});
    // Sections are indexed from 1 to kSectionCount, and each one is checked, so a heading taken
    // for the wrong section also fails.
    for (int k = 1; k <= kSectionCount; ++k) {
      const SectionInfo& s = e.document.sections[static_cast<std::size_t>(k)];
      const bool expected = k == c.section || k == kSectionTeams;
      EXPECT_EQ(s.present, expected) << c.line << " section " << k;
      if (k == c.section) {
        EXPECT_EQ(s.headerLine, 2) << c.line;
      }
    }
  }
}

TEST(DocumentEvaluate, SectionSpansSkipTrailingBlanksAndUnknownHeadingsJoinThePreviousSection) {
  Evaluated e = Evaluate({
      "; header comment",                       // 1: before any heading
      "[BASIC]",                                // 2
      "LosePicture=LOSTBULL.WSA",               // 3
      "",                                       // 4
      "   ",                                    // 5
      "[CHOAM]",                                // 6
      "",                                       // 7
      "[UNITS]",                                // 8
      "ID001=Ordos,Quad,256,700,64,Guard",      // 9
      "[Fremen]",                               // 10: unknown, stays in UNITS
      "ID002=Fremen,Trooper,256,800,64,Guard",  // 11
      "",                                       // 12
      "[Structures]",                           // 13
  });
  struct Expect {
    SectionId id;
    int header, last, count;
  };
  for (const Expect& x : std::vector<Expect>{{kSectionBasic, 2, 3, 1},
                                             {kSectionChoam, 6, 6, 0},
                                             {kSectionUnits, 8, 11, 3},
                                             {kSectionStructures, 13, 13, 0},
                                             {kSectionMap, 0, 0, 0}}) {
    const SectionInfo& s = e.document.sections[static_cast<std::size_t>(x.id)];
    EXPECT_EQ(s.present, x.header != 0) << x.id;
    EXPECT_EQ(s.headerLine, x.header) << x.id;
    EXPECT_EQ(s.lastLine, x.last) << x.id;
    EXPECT_EQ(s.entryCount, x.count) << x.id;
  }
  // A CHOAM heading followed only by a blank line does not count as present. A single entry line
  // below it, such as "Tank=5", does.
  EXPECT_FALSE(e.document.choamPresent);
  // Section names are padded with spaces to the 14 characters of "REINFORCEMENTS".
  EXPECT_EQ(e.document.sections[kSectionUnits].name, "UNITS         ");
  EXPECT_EQ(e.document.sections[kSectionReinforcements].name, "REINFORCEMENTS");

  EXPECT_TRUE(Evaluate({"[CHOAM]", "Tank=5", ""}).document.choamPresent);
}

TEST(DocumentEvaluate, ARepeatedHeadingEndsWithItsLastOccurrence) {
  Evaluated e = Evaluate({"[UNITS]", "a", "[STRUCTURES]", "b", "[UNITS]", "c", "d", ""});
  const SectionInfo& units = e.document.sections[kSectionUnits];
  const SectionInfo& structures = e.document.sections[kSectionStructures];
  EXPECT_EQ(units.headerLine, 5);
  EXPECT_EQ(units.lastLine, 7);
  EXPECT_EQ(structures.headerLine, 3);
  EXPECT_EQ(structures.lastLine, 4);
}

TEST(DocumentEvaluate, AFileWithoutKnownHeadingsHasNothing) {
  Evaluated e;
  // Set before loading, to show that an evaluation finding no human house leaves both values as
  // they were.
  e.document.humanHouse = 2;  // from an earlier file
  e.houseFilter = 4;
  // These key lines stand outside any house section, so none of them may reach the house settings
  // or the grid.
  ASSERT_TRUE(LoadDocument(e.document, std::vector<std::string>{"Quota=100",
                                                                "ID001=Ordos,Quad,256,700,64,Guard",
                                                                "GEN2000=Harkonnen,Wall"})
                  .ok);
  e.result = EvaluateDocument(e.document, e.grid, e.houseFilter);
  EXPECT_FALSE(e.result.strange);
  for (int k = 1; k <= kSectionCount; ++k) {
    EXPECT_FALSE(e.document.sections[static_cast<std::size_t>(k)].present);
  }
  // Houses 0 to 4 all keep their empty defaults, with the brain as five spaces.
  for (int h = 0; h <= 4; ++h) {
    const HouseSettings& house = e.document.houses[static_cast<std::size_t>(h)];
    EXPECT_EQ(house.quota, 0);
    EXPECT_EQ(house.quotaLine, 0);
    EXPECT_EQ(house.brain, "     ");
  }
  EXPECT_EQ(e.document.humanHouse, 2);
  EXPECT_EQ(e.houseFilter, 4);
  EXPECT_FALSE(e.result.humanFound);
  // Every cell from 1 to kCellCount stays an empty MapCell, since no UNITS or STRUCTURES heading
  // exists.
  for (int n = 1; n <= kCellCount; ++n) ASSERT_EQ(e.grid.Record(n), MapCell{}) << n;
}

TEST(DocumentEvaluate, HouseKeysAreReadFromFixedColumns) {
  struct Case {
    std::string line;
    int quota, quotaLine, credits, creditsLine;
    std::string brain;
    int maxUnit, maxUnitLine;
  };
  const std::vector<Case> cases = {
      {"Quota=1500", 1500, 2, 0, 0, "     ", 0, 0},
      {"Quota = 1500", 0, 2, 0, 0, "     ", 0, 0},  // column 7 holds "="
      {"Quota=", 0, 2, 0, 0, "     ", 0, 0},
      {"quota=  -250xyz", -250, 2, 0, 0, "     ", 0, 0},
      {"Credits=1000", 0, 0, 1000, 2, "     ", 0, 0},
      {"CREDITS=abc", 0, 0, 0, 2, "     ", 0, 0},
      {"Credits=99999", 0, 0, 32767, 2, "     ", 0, 0},  // held at the 16-bit limit
      {"Credits=10 Quota", 0, 2, 0, 0, "     ", 0, 0},   // QUOTA is tried first
      {"Brain=HumanPlayer", 0, 0, 0, 0, "Human", 0, 0},
      {"Brain=CPU", 0, 0, 0, 0, "CPU  ", 0, 0},
      {"Brain=   Human  ", 0, 0, 0, 0, "Human", 0, 0},
      {"MaxUnit=25", 0, 0, 0, 0, "     ", 25, 2},
      {"maxunit=+7", 0, 0, 0, 0, "     ", 7, 2},
      {"  Credits=1000", 0, 0, 0, 2, "     ", 0, 0},  // column 9 holds "s"
  };
  for (const Case& c : cases) {
    Evaluated e = Evaluate({"[Ordos]", c.line});
    ASSERT_FALSE(e.result.strange) << c.line;
    const HouseSettings& h = e.document.houses[kHouseOrdos];
    EXPECT_EQ(h.quota, c.quota) << c.line;
    EXPECT_EQ(h.quotaLine, c.quotaLine) << c.line;
    EXPECT_EQ(h.credits, c.credits) << c.line;
    EXPECT_EQ(h.creditsLine, c.creditsLine) << c.line;
    EXPECT_EQ(h.brain, c.brain) << c.line;
    // After trimming, the brain keeps five characters, cut or padded with spaces, so "HumanPlayer"
    // becomes "Human" and "CPU" becomes "CPU  ". Its line is expected only when a brain was found.
    EXPECT_EQ(h.brainLine, c.brain == "     " ? 0 : 2) << c.line;
    EXPECT_EQ(h.maxUnit, c.maxUnit) << c.line;
    EXPECT_EQ(h.maxUnitLine, c.maxUnitLine) << c.line;
  }
}

TEST(DocumentEvaluate, EachHouseSectionFillsItsOwnSettingsAndTheLastKeyLineWins) {
  Evaluated e = Evaluate({
      "[Harkonnen]", "Credits=100", "", "Credits=200", "MaxUnit=40",  // 1..5
      "[Atreides]", "Quota=5", "Brain=CPU",                           // 6..8
      "[Sardaukar]", "Brain=Human", "Credits=7",                      // 9..11
  });
  ASSERT_FALSE(e.result.strange);
  const auto& houses = e.document.houses;
  EXPECT_EQ(houses[kHouseHarkonnen].credits, 200);
  EXPECT_EQ(houses[kHouseHarkonnen].creditsLine, 4);
  EXPECT_EQ(houses[kHouseHarkonnen].maxUnitLine, 5);
  EXPECT_EQ(houses[kHouseAtreides].quota, 5);
  EXPECT_EQ(houses[kHouseAtreides].brainLine, 8);
  // Sardaukar fills its own slot. Ordos, never named, and the kHouseAll slot stay empty.
  EXPECT_EQ(houses[kHouseSardaukar].creditsLine, 11);
  EXPECT_EQ(houses[kHouseOrdos].creditsLine, 0);
  EXPECT_EQ(houses[kHouseAll].credits, 0);
  EXPECT_EQ(houses[kHouseAll].brain, "     ");
}

TEST(DocumentEvaluate, TheHumanHouseIsTheFirstOfTheFirstThreeWithBrainHuman) {
  struct Case {
    std::vector<std::string> lines;
    HouseId expected;  // humanHouse and houseFilter; starting value 0
  };
  // Houses are checked in house order, where Ordos precedes Harkonnen, so with both set to Human,
  // Ordos is chosen. The brain is matched on its five kept characters in any case, so "Hum" fails.
  const std::vector<Case> cases = {
      {{"[Atreides]", "Brain=Human"}, kHouseAtreides},
      {{"[Harkonnen]", "Brain=HUMAN", "[Ordos]", "Brain=human"}, kHouseOrdos},
      {{"[Ordos]", "Brain=HumanPlayer"}, kHouseOrdos},
      {{"[Sardaukar]", "Brain=Human"}, 0},  // Sardaukar is never the human player
      {{"[Atreides]", "Brain=Hum"}, 0},
      {{"[Atreides]", "Brain=CPU"}, 0},
  };
  for (const Case& c : cases) {
    Evaluated e = Evaluate(c.lines);
    // c.lines[1] only labels the failing case.
    EXPECT_EQ(e.document.humanHouse, c.expected) << c.lines[1];
    EXPECT_EQ(e.houseFilter, c.expected) << c.lines[1];
    EXPECT_EQ(e.result.humanFound, c.expected != 0) << c.lines[1];
  }
}

TEST(DocumentEvaluate, NoHumanHouseKeepsThePreviousHumanHouseAndFilter) {
  Evaluated e;
  ASSERT_TRUE(LoadDocument(e.document, std::vector<std::string>{"[Ordos]", "Brain=Human"}).ok);
  // The first evaluation makes Ordos the human house and sets the filter to it as well.
  EvaluateDocument(e.document, e.grid, e.houseFilter);
  ASSERT_EQ(e.document.humanHouse, kHouseOrdos);
  e.houseFilter = kHouseSardaukar;
  e.document.SetLine(2, "Brain=CPU");
  EvaluateDocument(e.document, e.grid, e.houseFilter);
  EXPECT_EQ(e.document.humanHouse, kHouseOrdos);
  EXPECT_EQ(e.houseFilter, kHouseSardaukar);
  EXPECT_EQ(e.document.houses[kHouseOrdos].brain, "CPU  ");
}

TEST(DocumentEvaluate, AHouseLineWithoutAKeyStopsWithThatAlsoWasStrange) {
  struct Case {
    std::string line;
    std::string shown;
  };
  // Each odd line is shown trimmed and upper-cased, after the fixed message.
  const std::vector<Case> cases = {
      {"[Fremen]", "[FREMEN]"},
      {"  Name=X  ", "NAME=X"},
      {"; credit", "; CREDIT"},
  };
  for (const Case& c : cases) {
    // The unknown line follows a valid key and precedes another, so evaluation must flag it in the
    // middle of a house section.
    const std::vector<std::string> lines = {"[Atreides]", "Credits=100", c.line, "Quota=1"};
    Evaluated e = Evaluate(lines);
    EXPECT_TRUE(e.result.strange) << c.line;
    EXPECT_EQ(e.result.messages, (std::vector<std::string>{"that ALSO was strange...", c.shown}));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(e.document.Line(n), lines[n - 1]);  // lines untouched
  }
  // The same line outside the house sections is just passed through.
  EXPECT_FALSE(Evaluate({"[BASIC]", "Name=X"}).result.strange);
}

}  // namespace
}  // namespace orvane
