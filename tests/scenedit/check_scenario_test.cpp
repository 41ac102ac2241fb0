// The scenario check: a clean scenario gives no finding, and each fault
// added to it gives exactly the one finding it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenedit/check/scenario_check.h"

namespace orvane {
namespace {

// Seed 353 with MapScale 1 (rows and columns 16..47). Cells 1626..1693 are
// rock, 1300 and 1365 sand, 2708 and 2274 spice.
const std::vector<std::string> kClean = {
    "[BASIC]",                                       // 1
    "MapScale=1",                                    // 2
    "TacticalPos=1616",                              // 3
    "CursorPos=1626",                                // 4
    "[MAP]",                                         // 5
    "Seed=353",                                      // 6
    "Field=2274",                                    // 7
    "[Atreides]",                                    // 8
    "Quota=0",                                       // 9
    "Credits=1000",                                  // 10
    "Brain=Human",                                   // 11
    "MaxUnit=25",                                    // 12
    "[Harkonnen]",                                   // 13
    "Credits=500",                                   // 14
    "Brain=CPU",                                     // 15
    "MaxUnit=25",                                    // 16
    "[CHOAM]",                                       // 17
    "Tank=5",                                        // 18
    "[UNITS]",                                       // 19
    "ID001=Atreides,Tank,256,1300,64,Guard",         // 20
    "ID002=Atreides,Soldier,256,1365,64,Guard",      // 21
    "ID003=Fremen,Sandworm,256,2708,0,Ambush",       // 22
    "ID004=Harkonnen,Harvester,256,2274,0,Harvest",  // 23
    "[STRUCTURES]",                                  // 24
    "GEN1758=Atreides,Wall",                         // 25
    "GEN1820=Atreides,Concrete",                     // 26
    "ID001=Atreides,Const Yard,256,1626",            // 27
    "ID002=Atreides,Windtrap,256,1628",              // 28
    "[TEAMS]",                                       // 29
    "1=Harkonnen,Kamikaze,Track,3,5",                // 30
    "[REINFORCEMENTS]",                              // 31
    "1=Harkonnen,Tank,Enemybase,20+",                // 32
};

// The clean lines with `replace` lines swapped in (by their line number)
// and `add` lines put after line `after`.
struct Fault {
  const char* name;
  std::vector<std::pair<int, std::string>> replace;
  int after = 0;
  std::vector<std::string> add;
  int line = 0;  // the line the one finding names
  // Most faults are warnings, so only notices need to set this.
  Severity severity = Severity::kWarning;
  const char* text;  // part of the finding's text
  // The file name carries the scenario number: scena008.ini makes a unit outside the area a
  // warning, where SCENA001.INI gives a notice.
  const char* fileName = "SCENA001.INI";
};

std::vector<std::string> Apply(const Fault& fault) {
  std::vector<std::string> lines = kClean;
  // Line numbers count from 1, hence the -1; replacements use the clean numbering because they run
  // before the insertion.
  for (const auto& [line, text] : fault.replace) lines[static_cast<std::size_t>(line - 1)] = text;
  lines.insert(lines.begin() + fault.after, fault.add.begin(), fault.add.end());
  return lines;
}

std::string Listed(const std::vector<Finding>& findings) {
  std::string text;
  // Formats every finding under the name F, used only as the failure message.
  for (const Finding& finding : findings) text += FormatFinding("F", finding) + "\n";
  return text;
}

TEST(ScenarioCheck, CleanScenarioHasNoFinding) {
  const std::vector<Finding> findings = CheckScenario(kClean, "SCENA001.INI");
  EXPECT_TRUE(findings.empty()) << Listed(findings);
  // With zero findings, the summary reads no findings instead of giving a count.
  EXPECT_EQ(FindingSummary("SCENA001.INI", findings), "SCENA001.INI: no findings");
}

TEST(ScenarioCheck, EachFaultGivesItsOneFinding) {
  using enum Severity;
  // Entries fill the fields in declaration order: name, replacements, insertion point, added
  // lines, expected line, severity, text and an optional file name. Each entry must yield exactly
  // one finding on its expected line.
  const std::vector<Fault> faults = {
      {"misspelt unit",
       {{20, "ID001=Atreides,Devistator,256,1300,64,Guard"}},
       0,
       {},
       20,
       kWarning,
       "unit \"Devistator\" (did you mean \"Devastator\"?)"},
      {"misspelt house",
       {{21, "ID002=Atredes,Soldier,256,1365,64,Guard"}},
       0,
       {},
       21,
       kWarning,
       "house \"Atredes\" (did you mean \"Atreides\"?)"},
      {"misspelt structure",
       {{28, "ID002=Atreides,Windtrp,256,1628"}},
       0,
       {},
       28,
       kWarning,
       "structure \"Windtrp\" (did you mean \"Windtrap\"?)"},
      {"general entry of no known type",
       {{25, "GEN1758=Atreides,Wal"}},
       0,
       {},
       25,
       kWarning,
       "structure \"Wal\" (did you mean \"Wall\"?)"},
      {"reinforcement unit",
       {{32, "1=Sardaukar,Devistator,Enemybase,20+"}},
       0,
       {},
       32,
       kWarning,
       "unit \"Devistator\""},
      {"reinforcement house",
       {{32, " 1 = Harkonen , Tank,Enemybase,20+"}},
       0,
       {},
       32,
       kWarning,
       "house \"Harkonen\" (did you mean \"Harkonnen\"?)"},
      {"team house",
       {{30, "1=Ordoss,Kamikaze,Track,3,5"}},
       0,
       {},
       30,
       kWarning,
       "house \"Ordoss\" (did you mean \"Ordos\"?)"},
      {"starport unit", {{18, "Tanks=5"}}, 0, {}, 18, kWarning, "unit \"Tanks\""},
      {"house key the game does not read",
       {{16, "MaxUnits=25"}},
       0,
       {},
       16,
       kWarning,
       "key \"MaxUnits\" (did you mean \"MaxUnit\"?); the editor reads it as MaxUnit"},
      {"line the editor stops on",
       {},
       15,
       {"Name=Harkonnen"},
       16,
       kWarning,
       "\"that ALSO was strange...\""},
      {"house line without =", {{14, "Credits 500"}}, 0, {}, 14, kWarning, "no \"=\""},
      {"position off the map",
       {{21, "ID002=Atreides,Soldier,256,4096,64,Guard"}},
       0,
       {},
       21,
       kWarning,
       "position 4096 is outside the map (0..4095)"},
      {"position not a number",
       {{21, "ID002=Atreides,Soldier,256,abc,64,Guard"}},
       0,
       {},
       21,
       kWarning,
       "\"abc\" is not a number"},
      {"entry too short",
       {{21, "ID002=Atreides,Soldier"}},
       0,
       {},
       21,
       kWarning,
       "House,Type,Health,Position"},
      {"two structures on one anchor",
       {},
       28,
       {"ID003=Harkonnen,Turret,256,1628"},
       29,
       kWarning,
       "Windtrap of line 28 is already anchored on cell 1628"},
      {"overlapping footprints",
       {},
       28,
       {"ID003=Atreides,Spice Silo,256,1693"},
       29,
       kWarning,
       "overlaps the Windtrap of line 28 on cell 1693"},
      {"wall under a structure",
       {},
       28,
       {"GEN1626=Atreides,Wall"},
       29,
       kWarning,
       "no Wall on cell 1626: the Const Yard of line 27"},
      {"repeated key",
       {},
       23,
       {"ID003=Atreides,Trike,256,1301,64,Guard"},
       24,
       kWarning,
       "\"ID003\" is already on line 22"},
      {"repeated section",
       {},
       18,
       {"[choam]", "Quad=2"},
       19,
       kWarning,
       "[choam] is already on line 17"},
      {"structure on sand",
       {{28, "ID002=Atreides,Windtrap,256,1300"}},
       0,
       {},
       28,
       kWarning,
       "Windtrap stands on sand at cell 1300 and 3 more"},
      {"vehicle on a mountain",
       {{20, "ID001=Atreides,Tank,256,1962,64,Guard"}},
       0,
       {},
       20,
       kWarning,
       "Tank stands on partial mountain (cell 1962)"},
      {"sandworm on rock",
       {{22, "ID003=Fremen,Sandworm,256,1884,0,Ambush"}},
       0,
       {},
       22,
       kWarning,
       "Sandworm stands on entire rock (cell 1884)"},
      {"sandworm shut in by rock",
       {{22, "ID003=Fremen,Sandworm,256,1819,0,Ambush"}, {7, "Bloom=1819"}},
       0,
       {},
       22,
       kWarning,
       "cannot leave cell 1819"},
      {"unit outside the area, early scenario",
       {{21, "ID002=Atreides,Soldier,256,650,64,Guard"}},
       0,
       {},
       21,
       kNotice,
       "keeps it before scenario 8"},
      {"unit outside the area, later scenario",
       {{21, "ID002=Atreides,Soldier,256,650,64,Guard"}},
       0,
       {},
       21,
       kWarning,
       "drops it from scenario 8 on",
       "scena008.ini"},
      {"structure outside the area",
       {},
       28,
       {"ID003=Atreides,Turret,256,921"},
       29,
       kNotice,
       "places it anyway"},
      {"wall outside the area",
       {{25, "GEN921=Atreides,Wall"}},
       0,
       {},
       25,
       kWarning,
       "lays no Wall outside the playable area of MapScale=1 (rows and columns 16..47)"},
      {"field off the map",
       {{7, "Field=2274,5000"}},
       0,
       {},
       7,
       kWarning,
       "Field cell 5000 is outside the map"},
      {"field outside the area",
       {{7, "Field=2274,650"}},
       0,
       {},
       7,
       kNotice,
       "Field cell 650 lies outside the playable area"},
      {"unknown map scale", {{2, "MapScale=3"}}, 0, {}, 2, kWarning, "MapScale 0, 1 and 2 only"},
      {"seed without a number", {{6, "Seed=abc"}}, 0, {}, 6, kWarning, "reads it as 0"},
      {"no seed", {{6, "Bloom=1300"}}, 0, {}, 5, kNotice, "no Seed= in [MAP]"},
      {"view off the map",
       {{3, "TacticalPos=-3"}},
       0,
       {},
       3,
       kWarning,
       "TacticalPos is not a cell"},
  };
  for (const Fault& fault : faults) {
    // SCOPED_TRACE names the fault in any failure inside this iteration.
    SCOPED_TRACE(fault.name);
    const std::vector<Finding> findings = CheckScenario(Apply(fault), fault.fileName);
    // Exactly one finding: a fault that also sets off another check fails here, with all its
    // findings listed.
    ASSERT_EQ(findings.size(), 1u) << Listed(findings);
    EXPECT_EQ(findings[0].line, fault.line);
    EXPECT_EQ(findings[0].severity, fault.severity);
    // Only part of the text is matched, so the wording around it may change.
    EXPECT_NE(findings[0].text.find(fault.text), std::string::npos) << findings[0].text;
  }
}

TEST(ScenarioCheck, FindingsComeInLineOrderWithACountingSummary) {
  std::vector<std::string> lines = kClean;
  lines[31] = "1=Sardaukar,Devistator,Enemybase,20+";
  lines[15] = "MaxUnits=25";
  lines[20] = "ID002=Atreides,Soldier,256,650,64,Guard";
  const std::vector<Finding> findings = CheckScenario(lines, "x.ini");
  // Made in the order 32, 16, 21, the findings must come back sorted by line.
  ASSERT_EQ(findings.size(), 3u) << Listed(findings);
  EXPECT_EQ(findings[0].line, 16);
  EXPECT_EQ(findings[1].line, 21);
  EXPECT_EQ(findings[2].line, 32);
  EXPECT_EQ(FormatFinding("x.ini", findings[1]).substr(0, 17), "x.ini:21: notice:");
  EXPECT_EQ(FindingSummary("x.ini", findings), "x.ini: 2 warnings, 1 notice");
}

TEST(ScenarioCheck, TooLongForTheEditor) {
  std::vector<std::string> lines = kClean;
  lines.resize(520, "");
  const std::vector<Finding> findings = CheckScenario(lines, "x.ini");
  ASSERT_EQ(findings.size(), 1u) << Listed(findings);
  EXPECT_EQ(findings[0].line, 501);
}

TEST(ScenarioCheck, NearestName) {
  // The three inputs show a swapped pair of letters, a different case with surrounding spaces and
  // an extra letter, and a missing letter; each maps to the closest known name.
  const std::vector<std::string_view> known = {"Tank", "Trike", "Siege Tank"};
  EXPECT_EQ(NearestName("tnak", known), "Tank");
  EXPECT_EQ(NearestName(" siege tanks ", known), "Siege Tank");
  EXPECT_EQ(NearestName("Trik", known), "Trike");
}

}  // namespace
}  // namespace orvane
