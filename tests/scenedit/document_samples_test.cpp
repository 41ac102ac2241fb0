// The sample scenario files of the sample tool: each one loads, evaluates
// without complaint, places every entry on the map and is written back byte
// for byte, from CR LF as from LF line ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scenedit/format/scenario_document.h"
#include "scenedit/format/scenario_text.h"

// The sample tool's own generator, without its main, so that the test sees
// exactly the bytes the tool writes.
#define SAMPLE_SCENARIOS_NO_MAIN
#include "tools/sample_scenarios.cpp"

namespace orvane {
namespace {

std::string WithLfEnds(const std::string& bytes) {
  std::string result;
  for (char c : bytes) {
    if (c != '\r') result += c;
  }
  return result;
}

bool IsEntryLine(const std::string& line) {
  const std::string text = UpperTrimmed(line);
  return text.starts_with("ID") || text.starts_with("GEN");
}

TEST(DocumentSamples, EverySampleLoadsEvaluatesCleanlyAndSavesBackByteIdentical) {
  const std::vector<SampleFile> files = SampleScenarioFiles();
  ASSERT_GE(files.size(), 5u);
  std::set<int> kindsSeen, ownersSeen;
  int withChoam = 0, withoutChoam = 0;
  for (const SampleFile& file : files) {
    SCOPED_TRACE(file.name);
    ASSERT_TRUE(file.valid);
    // CR LF everywhere: every LF follows a CR and the file ends with one.
    ASSERT_TRUE(file.bytes.ends_with("\r\n"));
    for (std::size_t i = 0; i < file.bytes.size(); ++i) {
      if (file.bytes[i] == '\n') {
        ASSERT_EQ(file.bytes[i - 1], '\r') << "byte " << i;
      }
    }

    ScenarioDocument document;
    document.fileName = file.name;
    ASSERT_TRUE(LoadDocument(document, file.bytes).ok);
    MapGrid grid;
    std::int16_t houseFilter = 0;
    const EvaluationResult result = EvaluateDocument(document, grid, houseFilter);
    ASSERT_FALSE(result.strange) << (result.messages.empty() ? "" : result.messages[1]);
    EXPECT_TRUE(result.unplacedLines.empty());
    EXPECT_TRUE(result.humanFound);
    EXPECT_EQ(houseFilter, document.humanHouse);

    int houseSections = 0;
    for (int k = kSectionAtreides; k <= kSectionSardaukar; ++k) {
      const SectionInfo& section = document.sections[static_cast<std::size_t>(k)];
      if (!section.present) continue;
      ++houseSections;
      const HouseSettings& house = document.houses[static_cast<std::size_t>(k)];
      EXPECT_NE(house.quotaLine, 0) << k;
      EXPECT_NE(house.creditsLine, 0) << k;
      EXPECT_NE(house.brainLine, 0) << k;
      EXPECT_NE(house.maxUnitLine, 0) << k;
    }
    EXPECT_GE(houseSections, 2);
    for (SectionId k : {kSectionBasic, kSectionMap, kSectionUnits, kSectionStructures}) {
      EXPECT_TRUE(document.sections[static_cast<std::size_t>(k)].present) << k;
      EXPECT_GT(document.sections[static_cast<std::size_t>(k)].entryCount, 0) << k;
    }
    (document.choamPresent ? withChoam : withoutChoam)++;

    // Every entry line of UNITS and STRUCTURES stands on its own cells: one
    // anchor per entry, and the footprints do not overlap.
    const int first = document.sections[kSectionUnits].headerLine;
    const int last = document.sections[kSectionStructures].lastLine;
    int entries = 0;
    for (int j = first; j <= last; ++j) entries += IsEntryLine(document.Line(j)) ? 1 : 0;
    int anchors = 0, covered = 0, footprintCells = 0;
    for (int n = 1; n <= kCellCount; ++n) {
      const MapCell& cell = grid.Record(n);
      if (cell.Fpart != 0) ++covered;
      if (cell.Fline == 0) continue;
      ++anchors;
      footprintCells += cell.Fsize1 * cell.Fsize2;
      EXPECT_TRUE(IsEntryLine(document.Line(cell.Fline))) << "cell " << n;
      kindsSeen.insert(cell.Ftype);
      ownersSeen.insert(cell.Fwho);
    }
    EXPECT_EQ(anchors, entries);
    EXPECT_EQ(covered, footprintCells);

    EXPECT_EQ(SaveDocument(document), file.bytes);

    ScenarioDocument fromLf;
    ASSERT_TRUE(LoadDocument(fromLf, WithLfEnds(file.bytes)).ok);
    EXPECT_EQ(SaveDocument(fromLf), file.bytes);
  }
  // Together the samples hold units, ID structures and GEN entries, Fremen
  // owners, and files with and without a starport stock.
  EXPECT_EQ(kindsSeen, (std::set<int>{kCellUnit, kCellStructure, kCellGeneral}));
  EXPECT_TRUE(ownersSeen.contains(kHouseFremen));
  EXPECT_GT(withChoam, 0);
  EXPECT_GT(withoutChoam, 0);
}

}  // namespace
}  // namespace orvane
