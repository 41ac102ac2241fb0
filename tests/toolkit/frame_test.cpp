/*
 * Checks DrawDoubleFrame, which draws a double-line box through a Console onto a Display, given by
 * top row, left column, bottom row and right column. Corners and edges land on those cells, and
 * the interior is blanked in the current colors. Nothing is drawn past the screen, and the cursor
 * is hidden but not moved.
 */
#include "toolkit/frame.h"

#include <gtest/gtest.h>

#include "toolkit/backends/headless.h"

namespace toolkit {
namespace {

TEST(FrameTest, DoubleFrameAtTheRightEdge) {
  Display display;
  HeadlessBackend backend;
  Console console(display, backend);
  console.Color(15, 9);
  console.PutText(5, 60, "old text inside");
  console.Locate(3, 3);
  DrawDoubleFrame(console, 1, 56, 24, 80);
  std::string horizontal;
  // Columns 57 through 79 lie between the corners at 56 and 80, hence 23 pieces.
  for (int i = 0; i < 23; ++i) horizontal += "═";
  EXPECT_EQ(display.TextRow(1).substr(display.TextRow(1).find("╔")), "╔" + horizontal + "╗");
  EXPECT_EQ(display.At(1, 80).ch, 0xBB);
  EXPECT_EQ(display.At(24, 80).ch, 0xBC);
  EXPECT_EQ(display.At(24, 56).ch, 0xC8);
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(display.At(row, 56).ch, 0xBA) << row;
    EXPECT_EQ(display.At(row, 80).ch, 0xBA) << row;
  }
  EXPECT_EQ(display.At(5, 60).ch, ' ');  // the interior is cleared
  EXPECT_EQ(display.At(5, 60).bg, 9);
  EXPECT_EQ(display.At(25, 56).ch, ' ');
  EXPECT_EQ(display.At(1, 55).ch, ' ');
  EXPECT_FALSE(display.CursorVisible());
  EXPECT_EQ(console.CursorRow(), 3);  // nothing scrolled, the cursor stayed
}

TEST(FrameTest, NothingPastTheScreenEdge) {
  Display display;
  HeadlessBackend backend;
  Console console(display, backend);
  DrawDoubleFrame(console, 20, 70, 25, 90);
  EXPECT_EQ(display.At(20, 70).ch, 0xC9);
  EXPECT_EQ(display.At(20, 80).ch, 0xCD);
  EXPECT_EQ(display.At(25, 70).ch, 0xC8);
  EXPECT_EQ(display.TextRow(1), std::string(80, ' '));
}

}  // namespace
}  // namespace toolkit
