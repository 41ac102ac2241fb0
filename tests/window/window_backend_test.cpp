// The window backend with SDL's dummy video driver (no display needed):
// what the window shows, read back from its pixels, is the composed
// picture of the screen, pixel for pixel, at every whole scale.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "saveedit/operations.h"
#include "scenedit/map/map_view.h"
#include "tests/saveedit/editor_fixture.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/backends/window.h"
#include "toolkit/text_screen.h"

namespace toolkit {
namespace {

// Selects SDL's dummy video driver before opening, so no display is needed; if opening fails, the
// test reports the error text and the null pointer is returned.
std::unique_ptr<WindowBackend> OpenDummyWindow() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = WindowBackend::Open("test", error);
  EXPECT_NE(window, nullptr) << error;
  return window;
}

// Counts the pixels where the window's read-back differs from `expected`.
int Differences(const Picture& shown, const Picture& expected) {
  // A size mismatch returns -1, which the callers' comparison with 0 also counts as a failure.
  if (shown.width != expected.width || shown.height != expected.height) return -1;
  int count = 0;
  for (std::size_t i = 0; i < shown.pixels.size(); ++i)
    count += shown.pixels[i] != expected.pixels[i];
  return count;
}

// Shows `display` at each window size and compares the read-back.
void ExpectShownExactly(Display& display, int expectedWidth, int expectedHeight) {
  auto window = OpenDummyWindow();
  ASSERT_NE(window, nullptr);
  struct Size {
    int width, height, scale;
  };
  // The expected scales are the largest whole multiples that fit: 720 x 400 and 640 x 480 fit once
  // in 800 x 600, twice in 1500 x 1000 and three times in 2200 x 1500.
  for (const Size& size : {Size{800, 600, 1}, Size{1500, 1000, 2}, Size{2200, 1500, 3}}) {
    SCOPED_TRACE(size.width);
    window->Resize(size.width, size.height);
    // Marks the whole display damaged so it is presented again at the new size.
    display.MarkAllDamaged();
    window->Present(display);
    // The expected picture uses the phase the window actually showed, so blinking cells compare in
    // the same state.
    const Picture expected = ComposeScreen(display, window->ShownPhase());
    EXPECT_EQ(expected.width, expectedWidth);
    EXPECT_EQ(expected.height, expectedHeight);
    EXPECT_EQ(window->Scale(), size.scale);
    EXPECT_EQ(Differences(window->ReadBack(), expected), 0);
  }
}

class TavrikWindowTest : public tavrik::testing::EditorTest {};

TEST_F(TavrikWindowTest, UnitListInTheWindowIsTheComposedTextScreen) {
  struct Case {
    std::vector<KeyCode> keys;  // keys given in the list
    int width, height;
  };
  const Case cases[] = {
      {{keys::kDown, keys::kDown}, 720, 400},  // 80 x 25, 9 x 16 cells
      {{keys::kAlt3}, 640, 400},               // 80 x 50, 8 x 8 cells
  };
  for (const Case& c : cases) {
    state_.game.units.count = 0;
    for (int k = 1; k <= 30; ++k) AddUnit(tavrik::testing::MakeUnit(k % 18, k % 5, k * 10, k));
    state_.VideoModeIndex = 1;
    for (KeyCode key : c.keys) backend_.PushKey(key);
    // The editor runs until the scripted keys run out and ends with ScriptExhausted, leaving its
    // last screen to be checked.
    try {
      tavrik::UnitEditor(state_);
    } catch (const ScriptExhausted&) {
    }
    // The list with its frame lines and the highlighted cursor row.
    ASSERT_NE(Screen().find("Hits"), std::string::npos) << Screen();
    ExpectShownExactly(machine_.display, c.width, c.height);
  }
}

class OrvaneWindowTest : public orvane::testing::AppTest {};

TEST_F(OrvaneWindowTest, MapViewInTheWindowIsTheComposedGraphicsScreen) {
  WriteSample();
  backend_.PushKeys({keys::kAltM, keys::kDown, keys::kRight, keys::kAltT, '2', keys::kRight});
  EXPECT_EQ(RunProgram("SCENA001.INI"), -1);
  ASSERT_EQ(machine_->display.Kind(), ScreenKind::kGraphics);
  ASSERT_NE(Screen().find("Map Coordinate:"), std::string::npos) << Screen();
  ExpectShownExactly(machine_->display, 640, 480);
}

TEST(WindowBackendTest, BlinkingTextAndTheCursorFollowTheShownPhase) {
  Display display;
  Cell cell;
  cell.ch = 'B';
  cell.fg = 14;
  cell.bg = 1;
  cell.blink = true;
  display.Put(1, 1, cell);
  display.SetCursor(3, 3, true);
  auto window = OpenDummyWindow();
  ASSERT_NE(window, nullptr);
  window->Resize(1500, 1000);
  window->Present(display);
  EXPECT_EQ(window->ReadBack(), ComposeTextScreen(display, window->ShownPhase()));
}

TEST(WindowBackendTest, ClicksReachTheProgramAsDisplayPositions) {
  auto window = OpenDummyWindow();
  ASSERT_NE(window, nullptr);
  window->Resize(1500, 1000);  // scale 2: 1280 x 960 graphics at (110, 20)
  Display graphics;
  graphics.SetMode(ScreenKind::kGraphics, 80, 30);
  window->Present(graphics);
  ASSERT_EQ(window->Scale(), 2);

  // Before reporting is turned on, a press puts nothing in the key queue.
  window->MouseAt(110 + 2 * 100, 20 + 2 * 50, MouseEvent::Action::kPress);
  EXPECT_FALSE(window->KeyWaiting()) << "reporting is off until a screen asks";

  window->SetMouseReporting(true);
  struct Case {
    int x, y;
    MouseEvent::Action action;
    int button;
    bool delivered;
    int displayX, displayY;
  };
  // Positions map back by removing the offset and halving: (110 + 1279, 20 + 959) gives (639,
  // 479), so both window pixels of a scaled pixel land on it.
  const Case cases[] = {
      {110 + 2 * 100, 20 + 2 * 50, MouseEvent::Action::kPress, 0, true, 100, 50},
      {110 + 2 * 639 + 1, 20 + 2 * 479 + 1, MouseEvent::Action::kPress, 2, true, 639, 479},
      {110 + 2 * 7, 20, MouseEvent::Action::kWheelDown, 0, true, 7, 0},
      {109, 500, MouseEvent::Action::kPress, 0, false, 0, 0},   // black border at the left
      {500, 990, MouseEvent::Action::kPress, 0, false, 0, 0},   // below the picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    window->MouseAt(c.x, c.y, c.action, c.button);
    if (!c.delivered) {
      EXPECT_FALSE(window->KeyWaiting());
      continue;
    }
    ASSERT_TRUE(window->KeyWaiting());
    // Each delivered click arrives as a kMouse key, and TakeMouse then fetches the event itself.
    EXPECT_EQ(window->ReadKey(), keys::kMouse);
    const std::optional<MouseEvent> event = window->TakeMouse();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(*event, (MouseEvent{c.action, c.button, c.displayX, c.displayY}));
  }

  // A text screen (80 x 25 in 9 x 16 cells, 1440 x 800 at (30, 100)) gives cells.
  Display text;
  window->Present(text);
  // With text the picture position is divided by the 9 x 16 cell and made 1-based: x = 39 gives
  // column 39 / 9 + 1 = 5, y = 47 gives row 47 / 16 + 1 = 3.
  window->MouseAt(30 + 2 * (9 * 4 + 3), 100 + 2 * (16 * 2 + 15), MouseEvent::Action::kPress);
  ASSERT_EQ(window->ReadKey(), keys::kMouse);
  EXPECT_EQ(window->TakeMouse(), (MouseEvent{MouseEvent::Action::kPress, 0, 5, 3}));

  window->SetMouseReporting(false);
  // With reporting off again, a press inside the picture neither queues a key nor leaves an event.
  window->MouseAt(30 + 20, 100 + 20, MouseEvent::Action::kPress);
  EXPECT_FALSE(window->KeyWaiting());
  EXPECT_FALSE(window->TakeMouse().has_value());
}

}  // namespace
}  // namespace toolkit
