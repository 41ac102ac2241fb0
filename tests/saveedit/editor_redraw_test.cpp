// What the list editors redraw after a key that only moves the cursor or
// scrolls the list: the screen is the one a full redraw draws, and no cell
// outside the rows that may change is written over and back (the key help,
// the header, the file name and the sort indicator stay as they are, so a
// terminal has nothing to compare there).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "toolkit/keys.h"

namespace tavrik::testing {
namespace {

namespace keys = toolkit::keys;

// A rectangle of cells that a key may rewrite with the same contents.
struct Area {
  int top = 0, left = 0, bottom = -1, right = -1;
  bool Holds(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
};
constexpr Area kNowhere{};
constexpr Area kListRows{2, 1, 24, 55};  // 25-row screen: rows 2..24, columns 1..55

struct RedrawCase {
  const char* name;
  bool buildings;
  bool dataWindow;
  std::vector<toolkit::KeyCode> before;  // keys that bring the list where the case starts
  toolkit::KeyCode key;
  Area rewritten;  // where cells may be rewritten unchanged
};

void PrintTo(const RedrawCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<toolkit::KeyCode> Downs(int n) {
  return std::vector<toolkit::KeyCode>(static_cast<std::size_t>(n), keys::kDown);
}

class EditorRedrawTest : public EditorTest, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(EditorRedrawTest, KeyRedrawsOnlyWhatChanged) {
  const RedrawCase& c = GetParam();
  for (int k = 1; k <= 60; ++k) {
    AddUnit(MakeUnit(k % 18, k % 5, k * 10, k));
    AddBuilding(MakeBuilding(k % 19, k % 5, k * 10, k));
  }
  Unit(1).SetHits(-32000);  // its line in the data window reaches over the frame
  state_.ExtraDataWindow = c.dataWindow ? kTrue : kFalse;
  for (toolkit::KeyCode key : c.before) backend_.PushKey(key);
  // Alt-1 keeps the video mode and redraws everything from a clear screen.
  backend_.PushKeys({c.key, keys::kAlt1, keys::kEsc});
  backend_.recordFrames = true;
  Run(c.buildings ? BuildingEditor : UnitEditor);

  const std::vector<RecordingBackend::Frame>& frames = backend_.frames;
  const std::size_t at = c.before.size();  // the frame shown when c.key was read
  ASSERT_EQ(frames.size(), at + 3);
  ASSERT_EQ(state_.ScreenRows, 25);
  const RecordingBackend::Frame& shown = frames[at];
  const RecordingBackend::Frame& after = frames[at + 1];
  EXPECT_TRUE(after.cells == frames[at + 2].cells) << "the key left another screen than a full "
                                                      "redraw; now:\n"
                                                   << Screen();
  int changed = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const std::size_t i = static_cast<std::size_t>((row - 1) * 80 + column - 1);
      if (!after.damaged[i]) continue;
      if (!(after.cells[i] == shown.cells[i])) {
        ++changed;
        continue;
      }
      EXPECT_TRUE(c.rewritten.Holds(row, column))
          << "cell " << row << "," << column << " was written over and back";
    }
  }
  EXPECT_GT(changed, 0) << "the key changed nothing on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    CursorAndPageKeys, EditorRedrawTest,
    ::testing::Values(
        RedrawCase{"UnitDown", false, false, {}, keys::kDown, kNowhere},
        RedrawCase{"UnitUp", false, false, Downs(3), keys::kUp, kNowhere},
        RedrawCase{"UnitRight", false, false, {}, keys::kRight, kNowhere},
        RedrawCase{"UnitLeft", false, false, Downs(20), keys::kLeft, kNowhere},
        RedrawCase{"UnitTagAndStep", false, false, {}, 'T', kNowhere},
        RedrawCase{"UnitUntagAndStep", false, false, {'T', keys::kUp}, 'U', kNowhere},
        RedrawCase{"UnitHomeOnFirstPage", false, false, Downs(5), keys::kHome, kNowhere},
        RedrawCase{"UnitDownOffThePage", false, false, Downs(22), keys::kDown, kListRows},
        RedrawCase{"UnitUpOffThePage", false, false, Downs(23), keys::kUp, kListRows},
        RedrawCase{"UnitPgDn", false, false, {}, keys::kPgDn, kListRows},
        RedrawCase{"UnitPgUp", false, false, {keys::kPgDn}, keys::kPgUp, kListRows},
        RedrawCase{"UnitHome", false, false, {keys::kPgDn}, keys::kHome, kListRows},
        RedrawCase{"UnitEnd", false, false, {}, keys::kEnd, kListRows},
        RedrawCase{"UnitPlus", false, false, {}, '+', kListRows},
        RedrawCase{"UnitMinus", false, false, {'+'}, '-', kListRows},
        // The data window shows the current unit: its lines are written over.
        RedrawCase{"UnitDownWithDataWindow", false, true, Downs(2), keys::kDown, kNowhere},
        RedrawCase{"UnitDownWithDataWindowFromLongHits", false, true, {}, keys::kDown, kNowhere},
        RedrawCase{"UnitUpWithDataWindowToLongHits", false, true, Downs(1), keys::kUp, kNowhere},
        RedrawCase{"UnitPgDnWithDataWindow", false, true, {}, keys::kPgDn, kListRows},
        RedrawCase{"BuildingDown", true, false, {}, keys::kDown, kNowhere},
        RedrawCase{"BuildingDownWithMarker", true, true, {}, keys::kDown, kNowhere},
        RedrawCase{"BuildingPgDn", true, false, {}, keys::kPgDn, kListRows},
        RedrawCase{"BuildingEndWithMarker", true, true, {}, keys::kEnd, kListRows}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrik::testing
