/*
 * Checks how ComposeGraphicsScreen turns a Display into a 640 x 480 picture of palette indices.
 * Text cells are drawn as font glyph boxes on top of the pixel framebuffer. Pixels drawn later
 * cover only themselves, and a cell written again paints its whole box afresh. Scrolling carries
 * both glyphs and pixels. Blank cells and a text-kind display draw no characters. The first VGA
 * palette entries are checked against their RGB values.
 */
#include "toolkit/picture.h"

#include <gtest/gtest.h>

#include "toolkit/vga_font.h"

namespace toolkit {
namespace {

// Builds a cell from plain ints, each narrowed to uint8_t, so the tests can pass character and
// colour literals directly.
Cell Text(char ch, int fg, int bg) {
  Cell cell;
  cell.ch = static_cast<std::uint8_t>(ch);
  cell.fg = static_cast<std::uint8_t>(fg);
  cell.bg = static_cast<std::uint8_t>(bg);
  return cell;
}

// Counts the pixels of the picture that differ from `colour` outside the
// rectangle [x0, x1) x [y0, y1).
int OthersNotOf(const Picture& picture, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  // An empty rectangle such as (0, 0, 0, 0) contains no pixel, so every pixel of the picture is
  // counted.
  int count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      if (!inside && picture.At(x, y) != colour) ++count;
    }
  }
  return count;
}

TEST(PictureTest, TextCellsPaintTheirCharacterBoxOverTheFramebuffer) {
  struct Case {
    int rows;
    int cellHeight;
    const VgaFont& font;
  };
  // With 480 pixel rows, 30 text rows give 16-pixel cells with the 8x16 font, and 60 rows give
  // 8-pixel cells with the 8x8 font.
  const Case cases[] = {{30, 16, Font8x16()}, {60, 8, Font8x8()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    Display display;
    display.SetMode(ScreenKind::kGraphics, 80, c.rows);
    display.FilledBox(0, 0, 639, 479, 4);
    // Cell positions are 1-based: row 2, column 3 starts at pixel x = (3 - 1) * 8 = 16 and y = (2
    // - 1) * cellHeight, which are the x0 and y0 below.
    display.Put(2, 3, Text('A', 14, 1));
    const Picture picture = ComposeGraphicsScreen(display);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    ASSERT_EQ(picture.pixels.size(), 640u * 480u);
    const int x0 = 16;
    const int y0 = c.cellHeight;
    for (int y = 0; y < c.cellHeight; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Each pixel of the cell box is the foreground where the glyph bit is set and the cell
        // background elsewhere.
        EXPECT_EQ(picture.At(x0 + x, y0 + y), c.font.Bit('A', x, y) ? 14 : 1) << x << "," << y;
      }
    }
    // Everything outside the one 8 x cellHeight box must keep the box colour 4, so the glyph
    // covers exactly its own cell.
    EXPECT_EQ(OthersNotOf(picture, x0, y0, x0 + 8, y0 + c.cellHeight, 4), 0);
  }
}

TEST(PictureTest, PixelsDrawnAfterTheTextCoverOnlyThemselves) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  // Row 1, column 1 covers pixels x 0..7, y 0..15, all white foreground.
  display.Put(1, 1, Text(static_cast<char>(0xDB), 15, 0));  // a full block
  display.PutPixel(3, 5, 2);
  display.Line(0, 10, 7, 10, 0);  // black over white, same colour as the background
  const Picture picture = ComposeGraphicsScreen(display);
  // The neighbour at (4, 5) stays white, so the pixel replaced only itself.
  EXPECT_EQ(picture.At(3, 5), 2);
  EXPECT_EQ(picture.At(4, 5), 15);
  // The line is black, which is also the cell's background colour, yet it still shows over the
  // white glyph.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(picture.At(x, 10), 0) << x;
  EXPECT_EQ(picture.At(0, 11), 15);
  // Writing the cell again paints the whole box anew.
  display.Put(1, 1, Text(static_cast<char>(0xDB), 15, 0));
  EXPECT_EQ(ComposeGraphicsScreen(display).At(3, 5), 15);
  EXPECT_EQ(ComposeGraphicsScreen(display).At(3, 10), 15);
}

// The block sits in row 2 (pixel rows 16..31), and the pixel at (0, 16) lies inside it. Scrolling
// up by one 16-pixel row should move both to the top.
TEST(PictureTest, ScrolledTextKeepsItsCharacters) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  display.Put(2, 1, Text(static_cast<char>(0xDB), 12, 0));
  display.PutPixel(0, 16, 3);
  display.ScrollUp(1, 30, Text(' ', 7, 0));
  const Picture picture = ComposeGraphicsScreen(display);
  EXPECT_EQ(picture.At(0, 0), 3);
  EXPECT_EQ(picture.At(1, 0), 12);
  EXPECT_EQ(picture.At(7, 15), 12);
  // The row that scrolled in is filled with spaces, so nothing but the moved cell may be
  // non-black.
  EXPECT_EQ(OthersNotOf(picture, 0, 0, 8, 16, 0), 0);
}

TEST(PictureTest, BlankCellsAndTheTextKindShowNoCharacters) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 60);
  // In the 60-row mode a cell is 8 x 8 pixels, so cell (60, 80) is the box x 632..639, y 472..479.
  display.Fill(1, 1, 60, 80, Text(' ', 15, 0));
  display.Put(60, 80, Text('x', 15, 5));
  EXPECT_EQ(OthersNotOf(ComposeGraphicsScreen(display), 632, 472, 640, 480, 0), 0);

  // A default Display is not switched to graphics, so its composed picture is still 640 wide but
  // entirely black.
  Display text;
  text.Put(1, 1, Text('A', 15, 1));
  const Picture black = ComposeGraphicsScreen(text);
  EXPECT_EQ(black.width, 640);
  EXPECT_EQ(OthersNotOf(black, 0, 0, 0, 0, 0), 0);
}

TEST(PictureTest, PaletteIsTheVgaOne) {
  EXPECT_EQ(kVgaPalette[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(kVgaPalette[6], (Rgb{0xAA, 0x55, 0x00}));  // brown, not dark yellow
  EXPECT_EQ(kVgaPalette[9], (Rgb{0x55, 0x55, 0xFF}));
  EXPECT_EQ(kVgaPalette[15], (Rgb{0xFF, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace toolkit
