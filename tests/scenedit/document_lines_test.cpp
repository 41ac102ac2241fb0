// Line operations of the scenario document: insert, delete, replace, and the
// 500-line capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/format/scenario_document.h"

namespace orvane {
namespace {

// Loads lines "L1" to "Lcount", so each line's text names its original position and any move is
// easy to see.
ScenarioDocument Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("L" + std::to_string(i));
  ScenarioDocument document;
  EXPECT_TRUE(LoadDocument(document, lines).ok);
  return document;
}

std::vector<std::string> LinesOf(const ScenarioDocument& document) {
  std::vector<std::string> lines;
  for (int n = 1; n <= document.lineCount; ++n) lines.push_back(document.Line(n));
  return lines;
}

TEST(DocumentLines, InsertOpensPlaceholderLinesAndMovesTheRestDown) {
  ScenarioDocument document = Numbered(10);
  ASSERT_TRUE(InsertLines(document, 3, 18).ok);
  EXPECT_EQ(document.lineCount, 28);
  EXPECT_EQ(document.Line(1), "L1");
  EXPECT_EQ(document.Line(2), "L2");
  for (int n = 3; n <= 20; ++n) EXPECT_EQ(document.Line(n), "3/18") << n;
  for (int n = 21; n <= 28; ++n) EXPECT_EQ(document.Line(n), "L" + std::to_string(n - 18)) << n;
  // Reading past the last line yields an empty string.
  EXPECT_EQ(document.Line(29), "");
}

TEST(DocumentLines, InsertAtTheEdges) {
  struct Case {
    int position, count;
    std::vector<std::string> expected;
  };
  // Position lineCount + 1 appends, and a count of 0 succeeds without any change.
  const std::vector<Case> cases = {
      {1, 1, {"1/1", "L1", "L2", "L3"}},
      {4, 2, {"L1", "L2", "L3", "4/2", "4/2"}},
      {2, 0, {"L1", "L2", "L3"}},
  };
  for (const Case& c : cases) {
    ScenarioDocument document = Numbered(3);
    ASSERT_TRUE(InsertLines(document, c.position, c.count).ok) << c.position;
    EXPECT_EQ(LinesOf(document), c.expected) << c.position << "/" << c.count;
  }
}

TEST(DocumentLines, GrowingPastFiveHundredOrOutOfRangeIsRefusedAndChangesNothing) {
  struct Case {
    int lineCount, position, count;
    bool ok;
  };
  // Rows give line count, position, count and whether insertion succeeds. 482 plus 18 reaches
  // exactly 500 and is accepted, while 483 plus 18 would be 501 and is refused. Position 0, a
  // position past lineCount + 1 and a negative count are refused as well.
  const std::vector<Case> cases = {
      {495, 496, 5, true}, {495, 10, 6, false}, {500, 501, 1, false}, {482, 1, 18, true},
      {483, 1, 18, false}, {10, 0, 1, false},   {10, 12, 1, false},   {10, 5, -1, false},
  };
  for (const Case& c : cases) {
    ScenarioDocument document = Numbered(c.lineCount);
    const std::vector<std::string> before = LinesOf(document);
    const DocumentResult result = InsertLines(document, c.position, c.count);
    EXPECT_EQ(result.ok, c.ok) << c.lineCount << " " << c.position << "/" << c.count;
    // CheckRoom reports a message only for a positive count that would carry the total past
    // kMaxLines. Out-of-range positions are left to InsertLines.
    EXPECT_EQ(CheckRoom(Numbered(c.lineCount), c.count).has_value(),
              c.count > 0 && c.lineCount + c.count > kMaxLines);
    if (!c.ok) {
      EXPECT_FALSE(result.message.empty());
      EXPECT_EQ(LinesOf(document), before);
    }
  }
  EXPECT_NE(CheckRoom(Numbered(490), 18)->find("500"), std::string::npos);
}

TEST(DocumentLines, DeleteMovesTheRestUpAndEmptiesTheOldLastLine) {
  struct Case {
    int position;
    bool ok;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {1, true, {"L2", "L3", "L4"}},
      {3, true, {"L1", "L2", "L4"}},
      {4, true, {"L1", "L2", "L3"}},
      {0, false, {"L1", "L2", "L3", "L4"}},  // no line named: nothing removed
      {5, false, {"L1", "L2", "L3", "L4"}},
  };
  for (const Case& c : cases) {
    ScenarioDocument document = Numbered(4);
    EXPECT_EQ(DeleteLine(document, c.position).ok, c.ok) << c.position;
    EXPECT_EQ(LinesOf(document), c.expected) << c.position;
    EXPECT_EQ(document.Line(4), c.ok ? "" : "L4");
  }
}

TEST(DocumentLines, ReplacingLineZeroNeverReachesTheFile) {
  ScenarioDocument document = Numbered(2);
  EXPECT_TRUE(document.SetLine(0, "scratch"));
  EXPECT_TRUE(document.SetLine(2, "new"));
  EXPECT_FALSE(document.SetLine(3, "beyond the last line"));
  EXPECT_EQ(document.Line(3), "");
  EXPECT_EQ(SaveDocument(document), "L1\r\nnew\r\n");
}

}  // namespace
}  // namespace orvane
