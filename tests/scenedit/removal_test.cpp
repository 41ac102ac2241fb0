// Removal of lines by a word, and of walls and concrete, over the whole file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "scenedit/removals.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

std::vector<std::string> LinesOf(const ScenarioDocument& document) {
  // Document lines are numbered from 1, so the slice runs from index 1 through lineCount.
  return {document.lines.begin() + 1, document.lines.begin() + 1 + document.lineCount};
}

const std::vector<std::string> kMixed = {
    "[CHOAM]",                               // 1
    "Siege Tank=5",                          // 2
    "[UNITS]",                               // 3
    "ID001=Atreides,Tank,256,200,64,Guard",  // 4
    "ID002=Ordos,Sonic Tank,256,300,64,Guard",
    "ID003=Ordos,Trike,256,400,64,Guard",
    "[STRUCTURES]",
    "GEN1000=Atreides,Wall",
    "GEN1001=Atreides,Concrete",
    "ID004=Ordos,Concrete4,256,1100",
    "ID005=Ordos,R-Turret,256,1200",
    "; a wallflower's tank",
};

TEST(RemoveLinesContaining, DeletesMatchingLinesAnywhereIgnoringCase) {
  struct Case {
    std::vector<std::string_view> words;
    std::vector<int> kept;  // line numbers of kMixed that stay
  };
  const Case cases[] = {
      {{"tank"}, {1, 3, 6, 7, 8, 9, 10, 11}},
      {{"WALL", "CONCRETE"}, {1, 2, 3, 4, 5, 6, 7, 11}},
      {{"TURRET"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
      {{"unit"}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // also the [UNITS] heading
      {{"Harvester"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    ScenarioDocument document;
    ASSERT_TRUE(LoadDocument(document, kMixed));
    int removed = 0;
    // Lists of one or two words are built as brace lists because the words come from a runtime
    // vector.
    if (c.words.size() == 1) {
      removed = RemoveLinesContaining(document, {c.words[0]});
    } else {
      removed = RemoveLinesContaining(document, {c.words[0], c.words[1]});
    }
    std::vector<std::string> expected;
    for (int n : c.kept) expected.push_back(kMixed[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(LinesOf(document), expected) << c.words[0];
    EXPECT_EQ(removed, static_cast<int>(kMixed.size() - c.kept.size())) << c.words[0];
    // The lines above the new count are empty again.
    for (int n = document.lineCount + 1; n <= static_cast<int>(kMixed.size()); ++n) {
      EXPECT_EQ(document.Line(n), "") << n;
    }
  }
}

class RemovalTest : public AppTest {
 protected:
  OrvaneState& LoadMixed() {
    WriteFile("SCENA001.INI", JoinLines(kMixed));
    return LoadedState();
  }
};

TEST_F(RemovalTest, AltDAsksForTheWordRemovesItsLinesAndEvaluates) {
  OrvaneState& state = LoadMixed();
  const int hintRow = machine_->console.CursorRow();
  // The typed word is queued before the key, so the prompt reads it at once and echoes it on the
  // row after the hint.
  backend_.PushText("tank\r");
  EXPECT_EQ(DispatchKey(state, k::kAltD), MainKeyResult::kRedraw);
  EXPECT_EQ(Row(hintRow + 1), "Search for What word to remove from file:tank");
  EXPECT_EQ(Row(hintRow + 2), "DONE");
  EXPECT_EQ(LinesOf(state.document),
            (std::vector<std::string>{kMixed[0], kMixed[2], kMixed[5], kMixed[6], kMixed[7],
                                      kMixed[8], kMixed[9], kMixed[10]}));
  // The key evaluates before it redraws: sections and map follow.
  EXPECT_EQ(state.document.sections[kSectionUnits].entryCount, 1);
  EXPECT_EQ(state.grid.Cell(200).Fline, 0);
  EXPECT_EQ(state.grid.Cell(400).Fline, 3);
}

TEST_F(RemovalTest, AltDWithBlanksOnlyChangesNothingAndSaysNothing) {
  OrvaneState& state = LoadMixed();
  for (const char* typed : {"   \r", "\r"}) {
    backend_.PushText(typed);
    EXPECT_EQ(DispatchKey(state, k::kAltD), MainKeyResult::kRedraw);
    EXPECT_EQ(LinesOf(state.document), kMixed);
    EXPECT_EQ(Screen().find("DONE"), std::string::npos);
    // A redraw between the two inputs gives each check of "DONE" a fresh screen.
    Redraw(state);
  }
}

TEST_F(RemovalTest, AltWRemovesWallAndConcreteLinesEvenWithoutAny) {
  struct Case {
    std::vector<std::string> before, after;
  };
  const Case cases[] = {
      {kMixed,
       {kMixed[0], kMixed[1], kMixed[2], kMixed[3], kMixed[4], kMixed[5], kMixed[6], kMixed[10]}},
      {kSampleLines,
       [] {
         std::vector<std::string> lines = kSampleLines;
         lines.erase(lines.begin() + 26);  // GEN1000=Atreides,Wall
         return lines;
       }()},
      {{"[UNITS]", "ID001=Atreides,Tank,256,200,64,Guard"},
       {"[UNITS]", "ID001=Atreides,Tank,256,200,64,Guard"}},
  };
  for (const Case& c : cases) {
    WriteFile("SCENA001.INI", JoinLines(c.before));
    OrvaneState& state = LoadedState();
    const int hintRow = machine_->console.CursorRow();
    EXPECT_EQ(DispatchKey(state, k::kAltW), MainKeyResult::kRedraw);
    // Printed straight after the hint line (78 columns), so it wraps.
    EXPECT_EQ(Row(hintRow).substr(78) + Row(hintRow + 1), "Removing walls and concrete");
    EXPECT_EQ(Row(hintRow + 2), "DONE");
    EXPECT_EQ(LinesOf(state.document), c.after);
    // After each case, including the one with no walls, the Wall cell 1000 no longer points to a
    // document line.
    EXPECT_EQ(state.grid.Cell(1000).Fline, 0);
  }
}

}  // namespace
}  // namespace orvane::testing
