// The window's close button (keys::kWindowClose) in orvane: the map view
// goes back to the main screen as Esc does, and the main screen asks its
// end-of-session question, so nothing unsaved goes without it.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace keys = toolkit::keys;

class WindowCloseTest : public AppTest {};

TEST_F(WindowCloseTest, MainScreenAsksTheEndQuestion) {
  WriteSample();
  backend_.PushKeys({keys::kWindowClose, 'y'});
  EXPECT_EQ(RunProgram("SCENA001.INI"), 0);

  backend_.PushKeys({keys::kWindowClose});
  EXPECT_EQ(RunProgram("SCENA001.INI"), -1);
  EXPECT_NE(Screen().find("Y/Q = End Session"), std::string::npos) << Screen();
}

TEST_F(WindowCloseTest, MapViewGoesBackToTheMainScreenFirst) {
  WriteSample();
  backend_.PushKeys({keys::kAltM, keys::kWindowClose});
  EXPECT_EQ(RunProgram("SCENA001.INI"), -1);
  EXPECT_EQ(machine_->display.Kind(), toolkit::ScreenKind::kText);
  EXPECT_EQ(Screen().find("Map Coordinate"), std::string::npos) << Screen();
  EXPECT_EQ(Screen().find("End Session"), std::string::npos) << Screen();

  backend_.PushKeys({keys::kAltM, keys::kWindowClose, keys::kWindowClose, 'y'});
  EXPECT_EQ(RunProgram("SCENA001.INI"), 0);
}

}  // namespace
}  // namespace orvane::testing
