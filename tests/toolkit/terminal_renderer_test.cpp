/*
 * Checks how TerminalRenderer turns a Display's cells and pixels into terminal bytes by feeding
 * its output to a VtScreen and reading back each cell's glyph, SGR colour numbers, blink, reverse
 * video and the cursor. Each test builds a Display, sizes the renderer and the VtScreen alike, and
 * calls Render once for a full paint. Later Render calls send only what changed, so a VtScreen
 * must be fed every output of its renderer in order, or it falls out of step. Colours are compared
 * as the strings ColourParameters makes, and glyphs as the UTF-8 that Cp437ToUtf8 gives for each
 * code-page byte.
 */
#include "toolkit/backends/terminal_renderer.h"

#include <gtest/gtest.h>

#include "vt_screen.h"

namespace toolkit {
namespace {

using testing::VtScreen;

// Builds a Cell from a code-page byte and PC colours 0..15; the char goes through uint8_t so bytes
// above 127, such as the box-drawing characters, keep their code.
Cell Glyph(char ch, int fg, int bg, bool blink = false) {
  Cell cell;
  cell.ch = static_cast<std::uint8_t>(ch);
  cell.fg = static_cast<std::uint8_t>(fg);
  cell.bg = static_cast<std::uint8_t>(bg);
  cell.blink = blink;
  return cell;
}

// PC colours put blue in bit 0 and red in bit 2, ANSI the other way round, so PC 1 is 34 and PC 4
// is 31; 8..15 use the bright forms, e.g. PC 9 = 8 + 1 gives 90 + 4 = 94, and a background adds 10
// to the foreground number.
TEST(TerminalRendererTest, PcColoursBecomeAnsiWithRedAndBlueSwapped) {
  TerminalRenderer renderer;
  struct Case {
    int pc;
    const char* fg;
    const char* bg;
    const char* rgb;
  };
  const Case cases[] = {
      {0, "30", "40", "38;2;0;0;0"},         {1, "34", "44", "38;2;0;0;170"},
      {4, "31", "41", "38;2;170;0;0"},       {6, "33", "43", "38;2;170;85;0"},
      {7, "37", "47", "38;2;170;170;170"},   {9, "94", "104", "38;2;85;85;255"},
      {12, "91", "101", "38;2;255;85;85"},   {14, "93", "103", "38;2;255;255;85"},
      {15, "97", "107", "38;2;255;255;255"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renderer.ColourParameters(c.pc, false), c.fg) << c.pc;
    EXPECT_EQ(renderer.ColourParameters(c.pc, true), c.bg) << c.pc;
  }
  // With true colour the foreground becomes 38;2;r;g;b from the palette, whose levels are 0, 85,
  // 170 and 255; PC 6 has green 85, not 170.
  renderer.SetTrueColor(true);
  for (const Case& c : cases) EXPECT_EQ(renderer.ColourParameters(c.pc, false), c.rgb) << c.pc;
}

TEST(TerminalRendererTest, FullPaintShowsEveryCellWithItsColours) {
  Display display;
  // The Display is addressed from 1 as row, column; the fill covers the whole 80 x 25 screen, so
  // the untouched cell (13,40) must still show the fill's background 104.
  display.Fill(1, 1, 25, 80, Glyph(' ', 15, 9));
  display.Put(1, 1, Glyph('\xC9', 15, 9));
  display.Put(2, 80, Glyph('A', 12, 1, true));
  display.Put(25, 80, Glyph('\xBC', 14, 4));
  TerminalRenderer renderer;
  renderer.Resize(80, 25);
  VtScreen vt(80, 25);
  vt.Feed(renderer.Render(display));
  EXPECT_EQ(vt.At(1, 1).glyph, "╔");
  EXPECT_EQ(vt.At(1, 1).fg, "97");
  EXPECT_EQ(vt.At(1, 1).bg, "104");
  EXPECT_EQ(vt.At(2, 80).glyph, "A");
  EXPECT_EQ(vt.At(2, 80).fg, "91");
  EXPECT_EQ(vt.At(2, 80).bg, "44");
  EXPECT_TRUE(vt.At(2, 80).blink);
  EXPECT_FALSE(vt.At(2, 79).blink);
  EXPECT_EQ(vt.At(25, 80).glyph, "╝");
  EXPECT_EQ(vt.At(13, 40).bg, "104");
  // Render clears the Display's damage, which is what lets a later Render find nothing to send; no
  // cursor was set, so it stays hidden.
  EXPECT_FALSE(display.AnyDamage());
  EXPECT_FALSE(vt.cursorVisible);
}

TEST(TerminalRendererTest, OnlyChangedCellsAreSent) {
  Display display;
  TerminalRenderer renderer;
  renderer.Resize(80, 25);
  VtScreen vt(80, 25);
  std::string first = renderer.Render(display);
  vt.Feed(first);
  EXPECT_EQ(renderer.Render(display), "");  // nothing changed: nothing sent
  display.Put(10, 10, Glyph('x', 7, 0));
  display.Put(10, 11, Glyph('y', 7, 0));
  std::string update = renderer.Render(display);
  // Two neighbouring cells with the same colours need only a cursor move and two characters, so
  // the update stays under 20 bytes.
  EXPECT_LT(update.size(), 20u);
  vt.Feed(update);
  EXPECT_EQ(vt.Row(10).substr(9, 2), "xy");
  // A mode change repaints everything.
  display.SetMode(ScreenKind::kText, 80, 25);
  // SetMode damages every cell, so this Render resends at least half as many bytes as the first
  // full paint.
  EXPECT_GT(renderer.Render(display).size(), first.size() / 2);
}

TEST(TerminalRendererTest, ScrollingScrollsTheTerminalInsteadOfResendingIt) {
  // A terminal exactly as tall as the screen and one taller, so the scrolling must stay within the
  // screen's 25 rows.
  for (int terminalRows : {25, 40}) {
    Display display;
    TerminalRenderer renderer;
    renderer.Resize(80, terminalRows);
    VtScreen vt(80, terminalRows);
    // A letter and foreground that depend on the row ('A' + r, r % 16) every 7 columns, so a row
    // landing in the wrong place after scrolling shows up as a mismatch.
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; c += 7)
        display.Put(r, c, Glyph(static_cast<char>('A' + r), r % 16, 0));
    }
    std::string first = renderer.Render(display);
    vt.Feed(first);
    // Two scrolls of rows 1..25 with a blank on blue, then one new cell at the bottom: the update
    // must make the terminal scroll twice and stay under a third of the first paint.
    display.ScrollUp(1, 25, Glyph(' ', 7, 1));
    display.ScrollUp(1, 25, Glyph(' ', 7, 1));
    display.Put(25, 1, Glyph('n', 14, 1));
    std::string update = renderer.Render(display);
    vt.Feed(update);
    EXPECT_EQ(vt.scrolls, 2);
    EXPECT_LT(update.size(), first.size() / 3);
    // Every cell is compared with the Display itself, so moved rows, the blue fill and the new
    // cell must all match.
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        ASSERT_EQ(vt.At(r, c).glyph, Cp437ToUtf8(display.At(r, c).ch)) << r << "," << c;
        ASSERT_EQ(vt.At(r, c).fg, renderer.ColourParameters(display.At(r, c).fg, false))
            << r << "," << c;
        ASSERT_EQ(vt.At(r, c).bg, renderer.ColourParameters(display.At(r, c).bg, true))
            << r << "," << c;
      }
    }
    // Rows below the screen are left alone.
    if (terminalRows > 25) {
      EXPECT_EQ(vt.Row(26), std::string(80, ' '));
    }
  }
}

TEST(TerminalRendererTest, TheCursorShowsOnlyWhileTyping) {
  Display display;
  TerminalRenderer renderer;
  VtScreen vt(80, 25);
  // A visible cursor at row 5, column 7 must move the terminal cursor there and show it; hiding it
  // again takes effect on the next Render.
  display.SetCursor(5, 7, true);
  vt.Feed(renderer.Render(display));
  EXPECT_TRUE(vt.cursorVisible);
  EXPECT_EQ(vt.row, 5);
  EXPECT_EQ(vt.column, 7);
  display.SetCursor(5, 7, false);
  vt.Feed(renderer.Render(display));
  EXPECT_FALSE(vt.cursorVisible);
}

TEST(TerminalRendererTest, SmallTerminalShowsWhatFitsAndANote) {
  struct Case {
    int columns, rows;
  };
  // Narrower, shorter, wider-but-shorter, and down to 1 x 1: the last row holds a reverse-video
  // note starting "Terminal" (cut to the width), the row above still shows the screen, and columns
  // beyond 80 are blank.
  for (Case c : {Case{60, 20}, Case{80, 24}, Case{100, 10}, Case{10, 2}, Case{1, 1}}) {
    Display display;
    display.Fill(1, 1, 25, 80, Glyph('#', 7, 0));
    TerminalRenderer renderer;
    renderer.Resize(c.columns, c.rows);
    VtScreen vt(c.columns, c.rows);
    vt.Feed(renderer.Render(display));
    std::string note = vt.Row(c.rows);
    EXPECT_EQ(note.substr(0, std::min(8, c.columns)),
              std::string("Terminal").substr(0, std::min(8, c.columns)))
        << c.columns << "x" << c.rows;
    EXPECT_TRUE(vt.At(c.rows, 1).reverse);
    if (c.rows > 1) {
      // min(columns, 80) is the last column holding screen content: the terminal's last column
      // when narrower, column 80 when wider.
      EXPECT_EQ(vt.At(c.rows - 1, std::min(c.columns, 80)).glyph, "#");
    }
    if (c.columns > 80) {
      EXPECT_EQ(vt.At(1, 81).glyph, " ");
    }
  }
  // Growing the terminal back repaints the whole screen without the note.
  Display display;
  display.Fill(1, 1, 25, 80, Glyph('#', 7, 0));
  TerminalRenderer renderer;
  renderer.Resize(60, 20);
  // This first Render, at 60 x 20, puts the note in the bottom row; the new VtScreen sees only the
  // next Render, so row 25 being all '#' shows a full repaint with no note.
  renderer.Render(display);
  renderer.Resize(80, 25);
  VtScreen vt(80, 25);
  vt.Feed(renderer.Render(display));
  EXPECT_EQ(vt.Row(25), std::string(80, '#'));
}

TEST(TerminalRendererTest, GraphicsPixelsUnderBlankCellsShowAsHalfBlocks) {
  Display display;
  // Each graphics cell is 8 x 16 pixels; a cell without text becomes an upper half block, its
  // foreground from pixel rows 0..7 of the cell and its background from rows 8..15.
  display.SetMode(ScreenKind::kGraphics, 80, 30);  // cells of 8 x 16 pixels
  display.FilledBox(0, 0, 7, 7, 4);                // upper half of cell 1,1 red
  display.FilledBox(0, 8, 7, 15, 2);               // lower half green
  // Pixel (11,20) lies in column 11/8 + 1 = 2 and row 20/16 + 1 = 2, in the upper half since 20 -
  // 16 < 8; this one yellow pixel against black makes the foreground 93 and the background 40.
  display.PutPixel(8 + 3, 20, 14);                 // a single yellow dot in cell 2,2
  display.Put(1, 3, Glyph('T', 15, 0));            // text wins over pixels
  // The blue box covers x 16..23 and y 0..15, exactly cell (1,3) where the 'T' stands, so the cell
  // must still show 'T'.
  display.FilledBox(16, 0, 23, 15, 1);
  TerminalRenderer renderer;
  VtScreen vt(80, 30);
  vt.Feed(renderer.Render(display));
  EXPECT_EQ(vt.At(1, 1).glyph, "▀");
  EXPECT_EQ(vt.At(1, 1).fg, "31");
  EXPECT_EQ(vt.At(1, 1).bg, "42");
  EXPECT_EQ(vt.At(2, 2).glyph, "▀");
  EXPECT_EQ(vt.At(2, 2).fg, "93");
  EXPECT_EQ(vt.At(2, 2).bg, "40");
  EXPECT_EQ(vt.At(1, 3).glyph, "T");
  EXPECT_EQ(vt.At(1, 4).glyph, " ");
  // Drawing later sends just the cell under the new pixels.
  display.PutPixel(100, 100, 12);
  std::string update = renderer.Render(display);
  vt.Feed(update);
  // Pixel (100,100) is in row 100/16 + 1 = 7 and column 100/8 + 1 = 13, in the upper half of y
  // 96..111, so only that cell is resent, in under 40 bytes.
  EXPECT_EQ(vt.At(100 / 16 + 1, 100 / 8 + 1).glyph, "▀");
  EXPECT_LT(update.size(), 40u);
}

// Blanks in the graphics kind stay blanks: a bar of blanks on a coloured
// background, and a box that fills whole cells, show as blanks on that
// colour, never as block characters.
TEST(TerminalRendererTest, GraphicsBlanksOnOneColourShowAsBlanks) {
  for (int rows : {30, 60}) {
    SCOPED_TRACE(rows);
    Display display;
    display.SetMode(ScreenKind::kGraphics, 80, rows);
    display.Fill(2, 1, 2, 80, Glyph(' ', 15, 1));  // a blue bar of blanks
    display.Put(2, 5, Glyph('A', 15, 1));
    const int h = display.CellHeightPixels();
    // x 0..79 is columns 1..10 at 8 pixels each and y 3h..4h-1 is exactly row 4 at either row
    // count, so both halves of those cells are red and must come out as blanks on 41, while column
    // 11 stays black.
    display.FilledBox(0, 3 * h, 8 * 10 - 1, 4 * h - 1, 4);  // row 4, columns 1..10 red
    TerminalRenderer renderer;
    VtScreen vt(80, rows);
    vt.Feed(renderer.Render(display));
    EXPECT_EQ(vt.Row(1), std::string(80, ' '));
    EXPECT_EQ(vt.Row(2), std::string(4, ' ') + "A" + std::string(75, ' '));
    EXPECT_EQ(vt.At(2, 1).bg, "44");
    EXPECT_EQ(vt.At(2, 80).bg, "44");
    EXPECT_EQ(vt.Row(4), std::string(80, ' '));
    EXPECT_EQ(vt.At(4, 10).bg, "41");
    EXPECT_EQ(vt.At(4, 11).bg, "40");
  }
}

TEST(TerminalRendererTest, ColouredLinesWinOverAGreyGridInAHalfCell) {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  // Upper half of cell (1,1): a grey outline (28 pixels) around two short
  // light red lines (12 pixels).
  display.Box(0, 0, 7, 7, 7);
  display.Line(1, 3, 6, 3, 12);
  display.Line(1, 4, 6, 4, 12);
  // Lower half: grey alone.
  display.Box(0, 8, 7, 15, 7);
  TerminalRenderer renderer;
  VtScreen vt(80, 30);
  vt.Feed(renderer.Render(display));
  EXPECT_EQ(vt.At(1, 1).glyph, "▀");
  // The upper half has more grey pixels (28) than light red (12), yet light red is expected, so
  // grey loses to the coloured lines; the lower half, grey alone, gives background 47.
  EXPECT_EQ(vt.At(1, 1).fg, "91");  // light red above
  EXPECT_EQ(vt.At(1, 1).bg, "47");  // light grey below
}

TEST(TerminalRendererTest, EveryCodePageCharacterGoesThroughTheTable) {
  Display display;
  display.SetMode(ScreenKind::kText, 80, 4);
  // 256 codes at 80 a row fill rows 1..4, the last one partly; e.g. code 200 lands in row 200/80 +
  // 1 = 3, column 200 % 80 + 1 = 41; control codes are included.
  for (int code = 0; code < 256; ++code) {
    display.Put(code / 80 + 1, code % 80 + 1, Glyph(static_cast<char>(code), 7, 0));
  }
  TerminalRenderer renderer;
  VtScreen vt(80, 4);
  vt.Feed(renderer.Render(display));
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(vt.At(code / 80 + 1, code % 80 + 1).glyph,
              Cp437ToUtf8(static_cast<std::uint8_t>(code)))
        << code;
  }
}

}  // namespace
}  // namespace toolkit
