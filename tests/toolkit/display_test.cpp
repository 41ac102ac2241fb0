#include "toolkit/display.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

Cell Glyph(char ch, int fg = 7, int bg = 0) {
  Cell cell;
  cell.ch = static_cast<std::uint8_t>(ch);
  cell.fg = static_cast<std::uint8_t>(fg);
  cell.bg = static_cast<std::uint8_t>(bg);
  return cell;
}

TEST(DisplayTest, CellsAreOneBasedAndOutsideWritesAreIgnored) {
  Display display;
  EXPECT_EQ(display.Columns(), 80);
  EXPECT_EQ(display.Rows(), 25);
  display.Put(1, 1, Glyph('A'));
  display.Put(25, 80, Glyph('Z'));
  display.Put(0, 1, Glyph('x'));
  display.Put(26, 1, Glyph('x'));
  display.Put(1, 81, Glyph('x'));
  EXPECT_EQ(display.At(1, 1).ch, 'A');
  EXPECT_EQ(display.At(25, 80).ch, 'Z');
  EXPECT_EQ(display.At(0, 0), Cell{});
  EXPECT_EQ(display.TextRow(1).substr(0, 2), "A ");
  EXPECT_EQ(display.TextRow(1).size(), 80u);
}

TEST(DisplayTest, DamageFollowsChangesOnly) {
  Display display;
  EXPECT_TRUE(display.AnyDamage());
  display.ClearDamage();
  EXPECT_FALSE(display.AnyDamage());
  display.Put(3, 4, Cell{});  // same as before: nothing to send
  EXPECT_FALSE(display.AnyDamage());
  display.Put(3, 4, Glyph('q'));
  EXPECT_TRUE(display.Damaged(3, 4));
  EXPECT_FALSE(display.Damaged(3, 5));
  display.ClearDamage();
  display.MarkAllDamaged();
  EXPECT_TRUE(display.Damaged(25, 80));
}

TEST(DisplayTest, SetModeClearsResizesAndCountsGenerations) {
  Display display;
  display.Put(1, 1, Glyph('A', 15, 9));
  unsigned generation = display.ModeGeneration();
  display.SetMode(ScreenKind::kText, 80, 43);
  EXPECT_EQ(display.Rows(), 43);
  EXPECT_EQ(display.At(1, 1), Cell{});
  EXPECT_EQ(display.ModeGeneration(), generation + 1);
  EXPECT_TRUE(display.Damaged(43, 80));
}

TEST(DisplayTest, ScrollUpMovesRowsAndBlanksTheBottom) {
  Display display;
  display.SetMode(ScreenKind::kText, 80, 4);
  for (int r = 1; r <= 4; ++r) display.Put(r, 1, Glyph(static_cast<char>('0' + r)));
  display.ScrollUp(2, 4, Glyph(' ', 7, 9));
  EXPECT_EQ(display.At(1, 1).ch, '1');
  EXPECT_EQ(display.At(2, 1).ch, '3');
  EXPECT_EQ(display.At(3, 1).ch, '4');
  EXPECT_EQ(display.At(4, 1).ch, ' ');
  EXPECT_EQ(display.At(4, 1).bg, 9);
}

TEST(DisplayTest, ColourDumpsAreHexDigits) {
  Display display;
  display.SetMode(ScreenKind::kText, 4, 1);
  display.Put(1, 1, Glyph('a', 15, 9));
  display.Put(1, 2, Glyph('b', 10, 12));
  EXPECT_EQ(display.ForegroundRow(1), "FA77");
  EXPECT_EQ(display.BackgroundRow(1), "9C00");
  display.Put(1, 3, Glyph('\xCD'));
  EXPECT_EQ(display.TextRow(1), "ab═ ");
}

TEST(DisplayTest, PixelsOnlyInGraphicsKind) {
  Display display;
  display.PutPixel(1, 1, 4);
  EXPECT_EQ(display.GetPixel(1, 1), 0);
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  display.ClearDamage();
  display.PutPixel(17, 33, 4);
  EXPECT_EQ(display.GetPixel(17, 33), 4);
  EXPECT_TRUE(display.Damaged(33 / 16 + 1, 17 / 8 + 1));
  display.PutPixel(-1, 0, 4);
  display.PutPixel(640, 0, 4);
  display.PutPixel(0, 480, 4);
  EXPECT_EQ(display.GetPixel(640, 0), 0);
}

TEST(DisplayTest, TextInGraphicsKindPaintsItsCharacterBox) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);  // 8 x 16 pixel cells
  display.FilledBox(0, 0, 639, 479, 4);
  display.Put(2, 3, Glyph(' ', 7, 0));  // a blank erases what was drawn there
  EXPECT_EQ(display.GetPixel(16, 16), 0);
  EXPECT_EQ(display.GetPixel(23, 31), 0);
  EXPECT_EQ(display.GetPixel(24, 31), 4);
  EXPECT_EQ(display.GetPixel(16, 32), 4);
  display.Put(2, 3, Glyph(' ', 7, 0));  // also when the cell already held it
  display.PutPixel(17, 17, 4);
  display.Put(2, 3, Glyph(' ', 7, 0));
  EXPECT_EQ(display.GetPixel(17, 17), 0);
  // Scrolling moves pixels with their rows.
  display.Put(30, 1, Glyph('x', 7, 1));
  display.ScrollUp(1, 30, Glyph(' ', 7, 0));
  EXPECT_EQ(display.At(29, 1).ch, 'x');
  EXPECT_EQ(display.GetPixel(0, 28 * 16), 1);
  EXPECT_EQ(display.GetPixel(16, 16), 4);  // the erased box moved up a row
  EXPECT_EQ(display.GetPixel(16, 0), 0);
  EXPECT_EQ(display.GetPixel(0, 479), 0);  // the new bottom row is blank
}

TEST(DisplayTest, TextPixelsAreSentAgainOnlyWhenTheyChange) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  display.Put(1, 1, Glyph('A', 15, 0));
  EXPECT_TRUE(display.ShowsText(0, 0));
  EXPECT_TRUE(display.ShowsText(7, 15));
  EXPECT_FALSE(display.ShowsText(8, 0));
  display.ClearDamage();
  display.Put(1, 1, Glyph('A', 15, 0));  // the same text again: nothing to send
  EXPECT_FALSE(display.AnyDamage());
  // A pixel of the background colour drawn over the text covers a part of
  // the character: the cell has changed although the colour has not.
  display.PutPixel(3, 5, 0);
  EXPECT_TRUE(display.Damaged(1, 1));
  EXPECT_FALSE(display.ShowsText(3, 5));
  EXPECT_TRUE(display.ShowsText(4, 5));
  display.ClearDamage();
  display.PutPixel(3, 5, 0);
  EXPECT_FALSE(display.AnyDamage());
  display.Put(1, 1, Glyph('A', 15, 0));  // the whole character again
  EXPECT_TRUE(display.Damaged(1, 1));
  EXPECT_TRUE(display.ShowsText(3, 5));
  display.SetMode(ScreenKind::kText, 80, 25);
  EXPECT_FALSE(display.ShowsText(0, 0));
}

TEST(DisplayTest, LinesBoxesAndBlocks) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 60);
  // A shallow line: one pixel per column, rising by one row halfway.
  display.Line(0, 0, 4, 2, 1);
  const int expectedY[] = {0, 0, 1, 1, 2};  // Bresenham's choice for slope 1/2
  for (int x = 0; x <= 4; ++x) {
    EXPECT_EQ(display.GetPixel(x, expectedY[x]), 1) << "x " << x;
  }
  display.Line(10, 10, 10, 10, 2);
  EXPECT_EQ(display.GetPixel(10, 10), 2);
  display.Line(20, 5, 20, 1, 3);  // drawn from either end
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(display.GetPixel(20, y), 3);

  display.Box(100, 100, 103, 102, 5);
  EXPECT_EQ(display.GetPixel(100, 100), 5);
  EXPECT_EQ(display.GetPixel(103, 102), 5);
  EXPECT_EQ(display.GetPixel(101, 101), 0);  // outline only
  display.FilledBox(103, 102, 100, 100, 6);  // corners in any order
  EXPECT_EQ(display.GetPixel(101, 101), 6);
  EXPECT_EQ(display.GetPixel(104, 101), 0);

  PixelBlock block = display.GetBlock(100, 100, 5, 3);
  EXPECT_EQ(block.width, 5);
  EXPECT_EQ(block.pixels.size(), 15u);
  display.PutBlock(200, 200, block);
  EXPECT_EQ(display.GetPixel(203, 202), 6);
  EXPECT_EQ(display.GetPixel(204, 201), 0);
  display.PutBlock(638, 478, block);  // clipped at the edge, no crash
  EXPECT_EQ(display.GetPixel(639, 479), 6);
}

}  // namespace
}  // namespace toolkit
