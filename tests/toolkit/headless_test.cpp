/*
 * Checks HeadlessBackend, which replays a scripted key queue filled by its constructor, then by
 * PushText and PushKeys in call order, and throws ScriptExhausted once the queue is empty. It also
 * counts Present calls, clears the Display's damage, can keep screens as text, and records shell
 * commands while returning 0 for them.
 */
#include "toolkit/backends/headless.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(HeadlessTest, ScriptRunsInOrderThenThrows) {
  HeadlessBackend backend{keys::kF1, keys::kEnter};
  backend.PushText("a\r");
  backend.PushKeys({keys::kF12});
  // Five keys: two from the constructor, 'a' and Enter from the text, then F12.
  EXPECT_EQ(backend.KeysLeft(), 5u);
  const KeyCode expected[] = {keys::kF1, keys::kEnter, 'a', keys::kEnter, keys::kF12};
  for (KeyCode key : expected) {
    EXPECT_TRUE(backend.KeyWaiting());
    EXPECT_EQ(backend.ReadKey(), key);
  }
  EXPECT_FALSE(backend.KeyWaiting());
  EXPECT_THROW(backend.ReadKey(), ScriptExhausted);
}

TEST(HeadlessTest, PushTextKeepsHighBytesAsCharacters) {
  HeadlessBackend backend;
  backend.PushText("\xFF");
  EXPECT_EQ(backend.ReadKey(), keys::kChar255);
}

TEST(HeadlessTest, PresentClearsDamageAndRecordsScreens) {
  Display display;
  HeadlessBackend backend{'x'};
  backend.recordScreens = true;
  display.Put(1, 1, Cell{'H', 7, 0, false});
  backend.Present(display);
  EXPECT_FALSE(display.AnyDamage());
  EXPECT_EQ(backend.presents, 1);
  backend.ReadKey();
  ASSERT_EQ(backend.screens.size(), 1u);
  EXPECT_EQ(backend.screens[0].substr(0, 1), "H");
  EXPECT_EQ(backend.RunShellCommand("LL x"), 0);
  EXPECT_EQ(backend.Commands(), std::vector<std::string>{"LL x"});
}

}  // namespace
}  // namespace toolkit
