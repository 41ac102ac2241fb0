// The mouse in the map: a left click on a cell moves the cursor there,
// the wheel moves it a row; clicks elsewhere and other buttons do nothing;
// reporting is on only while the map is shown.
#include <gtest/gtest.h>

#include "scenedit/map/map_commands.h"
#include "scenedit/operations.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;
using Action = toolkit::MouseEvent::Action;

TEST(MapMouseTest, PixelsToMapCells) {
  struct Case {
    int x, y;
    std::optional<MapCellPosition> want;
  };
  const Case cases[] = {
      {0, 0, MapCellPosition{1, 1}},   {6, 6, MapCellPosition{1, 1}},
      {7, 0, MapCellPosition{1, 2}},   {0, 7, MapCellPosition{2, 1}},
      {52, 24, MapCellPosition{4, 8}}, {447, 447, MapCellPosition{64, 64}},
      {448, 0, std::nullopt},          {0, 448, std::nullopt},
      {-1, 3, std::nullopt},           {600, 100, std::nullopt},  // the panel
  };
  for (const Case& c : cases) EXPECT_EQ(MapCellAt(c.x, c.y), c.want) << c.x << "," << c.y;
}

class MapMouseLoopTest : public AppTest {
 protected:
  // The pixel in the middle of map cell (row, column).
  static toolkit::MouseEvent Click(int row, int column, int button = 0) {
    return {Action::kPress, button, 7 * (column - 1) + 3, 7 * (row - 1) + 3};
  }
};

TEST_F(MapMouseLoopTest, ClicksAndWheelMoveTheCursor) {
  WriteFile("SCENA001.INI", JoinLines({"[Atreides]", "Brain=Human", "[UNITS]",
                                       "ID001=Atreides,Tank,256,200,64,Guard"}));
  OrvaneState& state = LoadedState();
  DrawMap(state);
  const struct {
    toolkit::MouseEvent event;
    const char* panel;  // panel row 1 after it
  } steps[] = {
      {Click(4, 8), " Map Coordinate:200"},
      {{Action::kWheelDown, 0, 0, 0}, " Map Coordinate:264"},
      {{Action::kWheelUp, 0, 0, 0}, " Map Coordinate:200"},
      {{Action::kWheelUp, 0, 0, 0}, " Map Coordinate:136"},
      {Click(10, 10, 2), " Map Coordinate:136"},               // right button: nothing
      {{Action::kPress, 0, 600, 100}, " Map Coordinate:136"},  // the panel: nothing
      {Click(64, 64), " Map Coordinate:4096"},
      {{Action::kWheelDown, 0, 0, 0}, " Map Coordinate:4096"},  // stays on the map
      {Click(1, 1), " Map Coordinate:1"},
  };
  for (const auto& step : steps) {
    backend_.PushMouse(step.event);
    backend_.PushKey('*');  // a key after it, so the screen is read after the redraw
  }
  backend_.PushKey(k::kEsc);
  backend_.recordScreens = true;
  RunMap(state);
  EXPECT_FALSE(backend_.mouseReporting);
  // The screen at each '*' read shows the panel after the mouse event.
  ASSERT_GE(backend_.screens.size(), 2 * std::size(steps) + 1);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const std::string& screen = backend_.screens[2 * i + 1];
    std::string row = screen.substr(0, screen.find('\n')).substr(kPanelColumn - 1);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, steps[i].panel) << i;
  }
}

TEST_F(MapMouseLoopTest, ReportingIsOnOnlyInTheMap) {
  WriteFile("SCENA001.INI", JoinLines({"[Atreides]", "Brain=Human", "[UNITS]"}));
  OrvaneState& state = LoadedState();
  DrawMap(state);
  EXPECT_FALSE(backend_.mouseReporting);
  // The script runs dry inside the map: the way out by exception switches
  // reporting off too.
  EXPECT_THROW(RunMap(state), toolkit::ScriptExhausted);
  EXPECT_FALSE(backend_.mouseReporting);
}

}  // namespace
}  // namespace orvane::testing
