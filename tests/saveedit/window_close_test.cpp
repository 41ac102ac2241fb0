// The window's close button (keys::kWindowClose) in tavrik: it leaves the
// list editors as Esc does, and on the main menu asks the quit question, so
// nothing unsaved goes without the program's own question.
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace tavrik::testing {
namespace {

using namespace toolkit::keys;

class WindowCloseTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteFile("_A.DAT", MakeSave("First save", 3, 2));
  }
};

TEST_F(WindowCloseTest, AsksTheQuitQuestionAndEndsOnlyOnYes) {
  EXPECT_TRUE(Run({kWindowClose, 'y'}, "_A.DAT"));
  EXPECT_EQ(status_, 0);
  EXPECT_FALSE(Run({kWindowClose}, "_A.DAT"));
  EXPECT_EQ(Row(1),
            toolkit::FitWidth(
                "(Y/Q)=Quit, This will Quit out of any changes made.  Anything else aborts.", 80));
  // A second close while the question stands is "anything else": it aborts.
  EXPECT_FALSE(Run({kWindowClose, kWindowClose}, "_A.DAT"));
  EXPECT_NE(Row(2).find("_A.DAT"), std::string::npos) << Row(2);
}

TEST_F(WindowCloseTest, LeavesTheListEditorsFirst) {
  for (toolkit::KeyCode editor : {kF2, kF3}) {
    EXPECT_FALSE(Run({editor, kWindowClose}, "_A.DAT")) << editor;
    EXPECT_NE(Row(2).find("_A.DAT"), std::string::npos) << Row(2);  // back on the menu
    EXPECT_TRUE(Run({editor, kWindowClose, kWindowClose, 'Q'}, "_A.DAT")) << editor;
  }
}

}  // namespace
}  // namespace tavrik::testing
