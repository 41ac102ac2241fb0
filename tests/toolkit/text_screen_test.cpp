/*
 * Checks how ComposeTextScreen turns a Display's cells into a Picture of palette indices. It
 * covers the pixel size of each text mode, the ninth cell column for line-drawing codes, and the 8
 * x 8 font in modes of 43 rows or more. It also covers blinking text and the cursor under a
 * BlinkPhase, and checks that ComposeScreen hands graphics displays to ComposeGraphicsScreen.
 * CellRow reads one pixel row of a composed cell as hex digits, FontRow renders the same row from
 * the font as '#' and '.', and AsColours maps those marks to the expected fg and bg digits so both
 * sides compare as strings.
 */
#include "toolkit/text_screen.h"

#include <gtest/gtest.h>

#include "toolkit/vga_font.h"

namespace toolkit {
namespace {

Cell Text(std::uint8_t ch, int fg, int bg, bool blink = false) {
  Cell cell;
  cell.ch = ch;
  cell.fg = static_cast<std::uint8_t>(fg);
  cell.bg = static_cast<std::uint8_t>(bg);
  cell.blink = blink;
  return cell;
}

// The colours of one pixel row of the cell at (row, column), as hex digits.
std::string CellRow(const Picture& picture, int rows, int row, int column, int y) {
  const int w = TextCellWidth(rows);
  const int h = TextCellHeight(rows);
  std::string out;
  for (int x = 0; x < w; ++x)
    out += "0123456789ABCDEF"[picture.At((column - 1) * w + x, (row - 1) * h + y)];
  return out;
}

// The same pixel row as the font draws it: '#' lit, '.' not, 8 columns.
std::string FontRow(const VgaFont& font, std::uint8_t ch, int y) {
  std::string out;
  for (int x = 0; x < 8; ++x) out += font.Bit(ch, x, y) ? '#' : '.';
  return out;
}

std::string AsColours(const std::string& pattern, char fg, char bg) {
  std::string out;
  for (char c : pattern) out += c == '#' ? fg : bg;
  return out;
}

TEST(TextScreenTest, SizesOfTheTextModes) {
  struct Case {
    int rows;
    int width, height;
  };
  // Modes of 25 and 30 rows use 9 x 16 cells (80 * 9 = 720, 25 * 16 = 400); 43, 50 and 60 rows use
  // 8 x 8 cells (50 * 8 = 400, 43 * 8 = 344).
  for (const Case& c : {Case{25, 720, 400}, Case{30, 720, 480}, Case{43, 640, 344},
                        Case{50, 640, 400}, Case{60, 640, 480}}) {
    Display display;
    display.SetMode(ScreenKind::kText, 80, c.rows);
    const Picture picture = ComposeTextScreen(display, {});
    EXPECT_EQ(picture.width, c.width) << c.rows;
    EXPECT_EQ(picture.height, c.height) << c.rows;
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.width * c.height));
  }
}

TEST(TextScreenTest, NinthColumnRepeatsTheEighthOnlyForLineCharacters) {
  struct Case {
    std::uint8_t ch;
    bool extended;
  };
  // ─ and ═ and ╔ and the full block run on; │, ║, ░ and letters do not.
  const Case cases[] = {{0xC4, true},  {0xCD, true}, {0xC9, true},  {0xDB, true},
                        {0xC0, true},  {0xDF, true}, {0xB3, false}, {0xBA, false},
                        {0xB0, false}, {'A', false}, {0xE0, false}, {0xBF, false}};
  for (const Case& c : cases) {
    Display display;
    display.Put(3, 5, Text(c.ch, 14, 1));
    const Picture picture = ComposeTextScreen(display, {});
    for (int y = 0; y < 16; ++y) {
      const std::string glyph = AsColours(FontRow(Font8x16(), c.ch, y), 'E', '1');
      // For codes that extend, the ninth pixel copies the glyph's eighth pixel; for the others it
      // is the background colour 1.
      const char ninth = c.extended ? glyph[7] : '1';
      EXPECT_EQ(CellRow(picture, 25, 3, 5, y), glyph + ninth)
          << std::hex << int(c.ch) << " y " << y;
    }
  }
}

TEST(TextScreenTest, ShortCellsUseTheEightByEightFont) {
  for (int rows : {43, 50, 60}) {
    Display display;
    display.SetMode(ScreenKind::kText, 80, rows);
    // The cell goes in the last row and column, so the test also reaches the bottom-right edge of
    // the picture.
    display.Put(rows, 80, Text(0xCD, 15, 4));
    const Picture picture = ComposeTextScreen(display, {});
    for (int y = 0; y < 8; ++y) {
      EXPECT_EQ(CellRow(picture, rows, rows, 80, y),
                AsColours(FontRow(Font8x8(), 0xCD, y), 'F', '4'))
          << rows << " y " << y;
    }
  }
}

TEST(TextScreenTest, BlinkingTextAndTheCursorFollowTheirPhases) {
  Display display;
  display.Put(1, 1, Text('X', 15, 2, /*blink=*/true));
  display.Put(2, 2, Text(' ', 14, 0));
  display.SetCursor(2, 2, true);
  struct Case {
    BlinkPhase phase;
    bool textShown, cursorShown;
  };
  // The first flag of each BlinkPhase decides whether the blinking X shows, the second whether the
  // cursor shows.
  for (const Case& c : {Case{{true, true}, true, true}, Case{{false, true}, false, true},
                        Case{{true, false}, true, false}}) {
    const Picture picture = ComposeTextScreen(display, c.phase);
    for (int y = 0; y < 16; ++y) {
      const std::string glyph = AsColours(FontRow(Font8x16(), 'X', y), 'F', '2') + '2';
      EXPECT_EQ(CellRow(picture, 25, 1, 1, y), c.textShown ? glyph : std::string(9, '2')) << y;
      // The cursor is an underline on pixel rows 13 and 14 of the 16-row cell, in the cell's
      // foreground 14 (E) over its background 0.
      const bool underline = c.cursorShown && (y == 13 || y == 14);
      EXPECT_EQ(CellRow(picture, 25, 2, 2, y), std::string(9, underline ? 'E' : '0')) << y;
    }
  }
  // A visible cursor alone makes the screen blink; hiding it leaves the blinking X, and replacing
  // the X with a non-blinking one ends all blinking.
  EXPECT_TRUE(ScreenBlinks(display));
  display.SetCursor(2, 2, false);
  EXPECT_TRUE(ScreenBlinks(display));  // the blinking X
  display.Put(1, 1, Text('X', 15, 2));
  EXPECT_FALSE(ScreenBlinks(display));
}

TEST(TextScreenTest, ComposeScreenTakesTheGraphicsPictureForTheGraphicsKind) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  display.FilledBox(10, 10, 20, 20, 12);
  display.Put(30, 70, Text('Q', 15, 0));
  // For a graphics display ComposeScreen must equal ComposeGraphicsScreen even with a text cell
  // placed, and ScreenBlinks reports no blinking.
  EXPECT_EQ(ComposeScreen(display, {}), ComposeGraphicsScreen(display));
  EXPECT_FALSE(ScreenBlinks(display));
}

}  // namespace
}  // namespace toolkit
