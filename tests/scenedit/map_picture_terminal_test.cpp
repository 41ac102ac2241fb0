// The map view in a terminal that shows pictures: after every key of a
// series, a terminal of pixels that was sent the whole picture on entry and
// then only the updates shows exactly the composed picture of the screen,
// in sixel and in kitty, at cell sizes of 8 x 16, 6 x 13 and 10 x 22.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/map/map_commands.h"
#include "scenedit/operations.h"
#include "tests/scenedit/app_fixture.h"
#include "tests/toolkit/pixel_terminal.h"
#include "toolkit/backends/terminal_pictures.h"
#include "toolkit/keys.h"
#include "toolkit/picture.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

const std::vector<std::string> kLines = {
    "[Atreides]",
    "Brain=Human",
    "[Ordos]",
    "Brain=CPU",
    "[UNITS]",
    "ID001=Atreides,Tank,256,2,64,Guard",
    "ID002=Ordos,Quad,256,130,64,Normal",
    "[STRUCTURES]",
    "GEN70=Atreides,Wall",
    "ID003=Ordos,Windtrap,256,1500",
    "ID004=Atreides,Palace,256,63",
};

class MapPictureTerminalTest : public AppTest {};

TEST_F(MapPictureTerminalTest, EveryKeyLeavesTheTerminalShowingTheScreen) {
  // Moves over units and structures (a Palace across the right edge),
  // ten rows at once, a turret added, the house changed, "*" redrawing.
  const std::vector<toolkit::KeyCode> script = {
      k::kRight, k::kDown,  k::kLeft, '6',      '6',      '6', '6',      '6', k::kRight, k::kRight,
      k::kRight, k::kRight, '2',      k::kAltT, k::kDown, '*', k::kAltH, '2', '2',       k::kUp};
  struct Size {
    int width, height;
  };
  for (toolkit::PictureProtocol protocol :
       {toolkit::PictureProtocol::kSixel, toolkit::PictureProtocol::kKitty}) {
    for (Size cell : {Size{8, 16}, Size{6, 13}, Size{10, 22}}) {
      const bool sixel = protocol == toolkit::PictureProtocol::kSixel;
      SCOPED_TRACE(std::to_string(cell.width) + "x" + std::to_string(cell.height) +
                   (sixel ? " sixel" : " kitty"));
      WriteFile("SCENA001.INI", JoinLines(kLines));
      OrvaneState& state = LoadedState();
      toolkit::Display& display = machine_->display;
      DrawMap(state);
      MapSession session = StartMapSession(state);
      RedrawCursorAndPanel(state, session.cursor, session.currentHouse);

      const toolkit::PictureCells need =
          toolkit::CellsForPicture(640, 480, cell.width, cell.height, protocol);
      toolkit::testing::PixelTerminal terminal(need.columns, need.rows, cell.width, cell.height);
      toolkit::PictureRenderer renderer;
      // Kitty both ways: the picture sent again, and edited in place.
      renderer.Configure(protocol, cell.width, cell.height, /*frameEdits=*/cell.width == 10);
      unsigned clears = display.ClearGeneration();
      const std::string entry = renderer.Render(toolkit::ComposeGraphicsScreen(display), true);
      terminal.Feed(entry);
      std::size_t largestUpdate = 0;
      for (std::size_t i = 0; i < script.size(); ++i) {
        ASSERT_TRUE(MapKey(state, session, script[i])) << "key " << i;
        RedrawCursorAndPanel(state, session.cursor, session.currentHouse);
        const toolkit::Picture picture = toolkit::ComposeGraphicsScreen(display);
        const bool whole = display.ClearGeneration() != clears;
        clears = display.ClearGeneration();
        const std::string bytes = renderer.Render(picture, whole);
        if (!whole) largestUpdate = std::max(largestUpdate, bytes.size());
        terminal.Feed(bytes);
        ASSERT_TRUE(terminal.errors.empty()) << terminal.errors.front();
        ASSERT_TRUE(terminal.Region(640, 480) == picture) << "after key " << i;
      }
      EXPECT_EQ(terminal.scrolls, 0);
      // A key sends a small part of the sixel picture.
      if (sixel) {
        EXPECT_LT(largestUpdate * 4, entry.size());
      }
      state_.reset();
    }
  }
}

}  // namespace
}  // namespace orvane::testing
