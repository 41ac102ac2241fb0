// Placing the unit, structure and general entries of a scenario on the map
// grid during evaluation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/format/scenario_document.h"

namespace orvane {
namespace {

// Same bundle as in the evaluation tests: document, grid, house filter starting at 0, and result.
struct Evaluated {
  ScenarioDocument document;
  MapGrid grid;
  std::int16_t houseFilter = 0;
  EvaluationResult result;
};

// Loads and evaluates once. EXPECT_TRUE is used because the ASSERT macros need a function
// returning void.
Evaluated Evaluate(const std::vector<std::string>& lines) {
  Evaluated e;
  EXPECT_TRUE(LoadDocument(e.document, lines).ok);
  e.result = EvaluateDocument(e.document, e.grid, e.houseFilter);
  return e;
}

// A document whose UNITS section holds `entry` on line 2.
Evaluated WithEntry(const std::string& entry) {
  // The STRUCTURES heading is needed, because the scan ends at the last line of STRUCTURES and
  // places nothing without it.
  return Evaluate({"[UNITS]", entry, "[STRUCTURES]"});
}

// Builds a MapCell by aggregate initialization, with the arguments in the order of MapCell's
// fields and each int narrowed to int16_t.
MapCell Anchor(int line, int who, int type, int structure, int item, int x, int y, int part) {
  return MapCell{static_cast<std::int16_t>(line), static_cast<std::int16_t>(who),
                 static_cast<std::int16_t>(type), static_cast<std::int16_t>(structure),
                 static_cast<std::int16_t>(item), static_cast<std::int16_t>(x),
                 static_cast<std::int16_t>(y),    static_cast<std::int16_t>(part)};
}

TEST(DocumentPlacement, EntriesArePlacedOnTheirAnchorCells) {
  struct Case {
    std::string entry;
    int cell;
    MapCell expected;
  };
  // House and type names match in any case, with spaces around fields. GEN entries take their cell
  // from the number after GEN, and ID entries take it from the fourth field. A line without "="
  // starts directly with the house, and a type may contain a space, as "Raider Trike" does. The
  // owner numbers here are Atreides 1, Ordos 2, Harkonnen 3, Sardaukar 4 and Fremen 5.
  const std::vector<Case> cases = {
      {"ID012=Atreides,Tank,256,1234,64,Guard", 1234, Anchor(2, 1, 1, 0, 13, 1, 1, 1234)},
      {"ID013=Ordos,Windtrap,256,1500", 1500, Anchor(2, 2, 2, 17, 0, 2, 2, 1500)},
      {"GEN2000=Harkonnen,Wall", 2000, Anchor(2, 3, 3, 16, 0, 1, 1, 2000)},
      {"  id1=fremen,sandworm,256,1,64,Area  ", 1, Anchor(2, 5, 1, 0, 17, 1, 1, 1)},
      {"ID2=Sardaukar,  Palace ,256, 4096", 4096, Anchor(2, 4, 2, 9, 0, 3, 3, 4096)},
      {"gen 77 = ordos , concrete4 ", 77, Anchor(2, 2, 3, 19, 0, 2, 2, 77)},
      {"Atreides,Trike,256,900", 900, Anchor(2, 1, 1, 0, 14, 1, 1, 900)},  // no "=": house first
      {"ID3= Harkonnen ,Raider Trike,256,64", 64, Anchor(2, 3, 1, 0, 8, 1, 1, 64)},
  };
  for (const Case& c : cases) {
    Evaluated e = WithEntry(c.entry);
    EXPECT_EQ(e.grid.Record(c.cell), c.expected) << c.entry;
    EXPECT_TRUE(e.result.unplacedLines.empty()) << c.entry;
  }
}

TEST(DocumentPlacement, FootprintCellsCarryOnlyTheAnchor) {
  Evaluated e = WithEntry("ID013=Ordos,Windtrap,256,1500");
  // A windtrap at 1500 covers two cells across and two down. With rows 64 cells apart, those are
  // 1501, 1564 and 1565, and each one holds only the anchor number.
  for (int cell : {1501, 1564, 1565}) {
    EXPECT_EQ(e.grid.Record(cell), Anchor(0, 0, 0, 0, 0, 0, 0, 1500)) << cell;
    EXPECT_EQ(e.grid.StateOf(cell), SpaceState::kInUse);
  }
  EXPECT_EQ(e.grid.StateOf(1500), SpaceState::kBuilding);
  EXPECT_EQ(e.grid.StateOf(1502), SpaceState::kVacant);
  EXPECT_EQ(e.grid.Record(1502), MapCell{});
}

TEST(DocumentPlacement, APalaceOnCell63WrapsIntoColumnOne) {
  Evaluated e = WithEntry("ID001=Atreides,Palace,256,63");
  // From cell 63 the palace spans columns 63 and 64 and then cell 65, which is column one of the
  // next row. Rows are 64 apart, so the nine cells below follow, and every other cell must stay
  // unmarked.
  const std::vector<int> covered = {63, 64, 65, 127, 128, 129, 191, 192, 193};
  for (int n = 1; n <= kCellCount; ++n) {
    const bool inside = std::find(covered.begin(), covered.end(), n) != covered.end();
    ASSERT_EQ(e.grid.Record(n).Fpart, inside ? 63 : 0) << n;
  }
  EXPECT_EQ(e.grid.Record(63).Fsize1, 3);
}

TEST(DocumentPlacement, FootprintCellsPastTheLastCellAreNotMarked) {
  // Cell 4096 is the last cell, so the starport's cells computed past it are dropped, 4096 is
  // still marked, and cell 0 is never touched.
  Evaluated e = WithEntry("ID001=Atreides,Starport,256,4095");
  EXPECT_EQ(e.grid.Record(4095).Ftype, kCellStructure);
  EXPECT_EQ(e.grid.Record(4096).Fpart, 4095);
  EXPECT_EQ(e.grid.Record(4094).Fpart, 0);
  EXPECT_EQ(e.grid.Record(0), MapCell{});
}

TEST(DocumentPlacement, LinesThatAreNotPlaceableEntriesAreSkipped) {
  struct Case {
    std::string line;
    bool reported;  // an entry that could not be placed, as opposed to no entry at all
  };
  // A line is reported when it splits into house, type and cell but names something that cannot be
  // placed or a cell outside 1 to 4096. The shorter or malformed lines at the end are skipped
  // without a report.
  const std::vector<Case> cases = {
      {"ID001=Atreides,'Thopter,256,1234,64,Guard", true},  // unit 18 is not placed
      {"ID001=ALL,Tank,256,1234,64,Guard", true},           // house 0 is not an owner
      {"ID001=Atreides, Tank,256,1234,64,Guard", true},     // unit type is not trimmed
      {"ID001=Atreides,Tank,256,0,64,Guard", true},
      {"ID001=Atreides,Tank,256,4097,64,Guard", true},
      {"ID001=Atreides,Tank,256,-5,64,Guard", true},
      {"ID001=Atreides,Fortress,256,1234", true},
      {"GEN1234=Atreides,Bunker", true},
      {"GEN1234=Ordos,Tank", true},  // a general entry names a structure
      {"GEN0=Ordos,Wall", true},
      {"ID001,Atreides=Tank,256,1234", true},  // "=" after the first comma
      {"GEN1234=Atreides", false},             // no structure field
      {"GEN1234,Atreides,Wall", false},        // no "="
      {"ID001=Atreides,Tank,256", false},      // three fields only
      {"Tank=5", false},
      {"", false},
  };
  for (const Case& c : cases) {
    Evaluated e = WithEntry(c.line);
    for (int n = 1; n <= kCellCount; ++n) ASSERT_EQ(e.grid.Record(n), MapCell{}) << c.line;
    EXPECT_EQ(e.result.unplacedLines,
              c.reported ? std::vector<std::int16_t>{2} : std::vector<std::int16_t>{})
        << c.line;
    // Evaluation never rewrites the entry line itself.
    EXPECT_EQ(e.document.Line(2), c.line);
  }
}

TEST(DocumentPlacement, TheScanRunsFromTheUnitsHeadingToTheEndOfStructures) {
  const std::string before = "ID001=Atreides,Tank,256,100";
  const std::string between = "ID002=Ordos,Tank,256,200";
  const std::string after = "ID003=Harkonnen,Tank,256,300";
  struct Case {
    std::vector<std::string> lines;
    bool at100, at200, at300;
  };
  const std::vector<Case> cases = {
      {{before, "[UNITS]", "[TEAMS]", between, "[STRUCTURES]", "[BASIC]", after},
       false,
       true,
       false},
      {{before, "[TEAMS]", between, "[STRUCTURES]", "[BASIC]", after}, true, true, false},
      {{"[UNITS]", before, between, after}, false, false, false},  // no STRUCTURES: nothing
      {{"[STRUCTURES]", before, "[UNITS]", between}, false, false, false},  // UNITS after it
  };
  for (const Case& c : cases) {
    Evaluated e = Evaluate(c.lines);
    // c.lines[1] only labels the failing row.
    EXPECT_EQ(e.grid.Record(100).Ftype == kCellUnit, c.at100) << c.lines[1];
    EXPECT_EQ(e.grid.Record(200).Ftype == kCellUnit, c.at200) << c.lines[1];
    EXPECT_EQ(e.grid.Record(300).Ftype == kCellUnit, c.at300) << c.lines[1];
  }
}

TEST(DocumentPlacement, LaterEntriesOverwriteEarlierOnesAndEvaluationStartsFromAnEmptyGrid) {
  Evaluated e =
      Evaluate({"[UNITS]", "ID001=Ordos,Windtrap,256,1500", "ID002=Atreides,Quad,256,1501,64,Guard",
                "[STRUCTURES]", "ID003=Harkonnen,Wall,256,1500"});
  EXPECT_EQ(e.grid.Record(1501), Anchor(3, 1, 1, 0, 7, 1, 1, 1501));
  // The wall takes over the windtrap's anchor completely.
  EXPECT_EQ(e.grid.Record(1500), Anchor(5, 3, 2, 16, 0, 1, 1, 1500));
  EXPECT_EQ(e.grid.Record(1564).Fpart, 1500);

  ASSERT_TRUE(DeleteLine(e.document, 2).ok);
  ASSERT_TRUE(DeleteLine(e.document, 2).ok);
  EvaluateDocument(e.document, e.grid, e.houseFilter);
  EXPECT_EQ(e.grid.Record(1500), Anchor(3, 3, 2, 16, 0, 1, 1, 1500));
  for (int cell : {1501, 1564, 1565}) EXPECT_EQ(e.grid.Record(cell), MapCell{}) << cell;
  EXPECT_EQ(e.grid.Record(0), MapCell{});
}

TEST(DocumentPlacement, AUnitOnAStructureAnchorKeepsNoFieldOfTheStructure) {
  // The map panel reads the structure and unit fields of the anchor record,
  // so the unit written later must not show the windtrap's type or size.
  Evaluated e = Evaluate({"[UNITS]", "ID001=Ordos,Windtrap,256,1500",
                          "ID002=Atreides,Quad,256,1500,64,Guard", "[STRUCTURES]"});
  EXPECT_EQ(e.grid.Record(1500), Anchor(3, 1, 1, 0, 7, 1, 1, 1500));
  // The windtrap's other cells still point at the shared anchor.
  for (int cell : {1501, 1564, 1565}) EXPECT_EQ(e.grid.Record(cell).Fpart, 1500) << cell;
}

}  // namespace
}  // namespace orvane
