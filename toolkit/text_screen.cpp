// Composition of the text screen.
#include "toolkit/text_screen.h"

#include "toolkit/vga_font.h"

namespace toolkit {
namespace {

constexpr int kShortCellRows = 30;  // more rows than this use 8 x 8 cells

bool ExtendsNinthColumn(std::uint8_t ch) {
  return ch >= 0xC0 && ch <= 0xDF;
}

}  // namespace

// Up to 30 rows give 9 x 16 cells and more rows 8 x 8, so 25 rows give 9 x 16 and 43 rows give 8 x
// 8.
int TextCellWidth(int rows) {
  return rows <= kShortCellRows ? 9 : 8;
}

int TextCellHeight(int rows) {
  return rows <= kShortCellRows ? 16 : 8;
}

Picture ComposeTextScreen(const Display& display, BlinkPhase phase) {
  const int cellWidth = TextCellWidth(display.Rows());
  const int cellHeight = TextCellHeight(display.Rows());
  Picture picture;
  picture.width = display.Columns() * cellWidth;
  picture.height = display.Rows() * cellHeight;
  // The picture is zero-filled at its text-mode size before the kind check, so a graphics-kind
  // display returns an all-black picture of that size.
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  if (display.Kind() != ScreenKind::kText) return picture;

  const VgaFont& font = cellHeight == 16 ? Font8x16() : Font8x8();
  const bool cursorShown = display.CursorVisible() && phase.cursorOn;
  // The BIOS cursor: scan lines 13-14 of a 16-line cell, 6-7 of an 8-line one.
  const int cursorTop = cellHeight == 16 ? 13 : 6;
  for (int row = 1; row <= display.Rows(); ++row) {
    for (int column = 1; column <= display.Columns(); ++column) {
      const Cell& cell = display.At(row, column);
      const bool glyphShown = !cell.blink || phase.blinkOn;
      const bool cursorHere =
          cursorShown && row == display.CursorRow() && column == display.CursorColumn();
      const int x0 = (column - 1) * cellWidth;
      const int y0 = (row - 1) * cellHeight;
      for (int y = 0; y < cellHeight; ++y) {
        const std::uint8_t bits = font.Row(cell.ch, y);
        // The two cursor rows are painted in the foreground colour whatever the glyph and the
        // blink state.
        const bool underline = cursorHere && (y == cursorTop || y == cursorTop + 1);
        std::uint8_t* out = &picture.pixels[static_cast<std::size_t>(y0 + y) * picture.width + x0];
        for (int x = 0; x < cellWidth; ++x) {
          bool lit = false;
          // Bit 7 of a glyph row is pixel 0. The ninth column exists only in 9-wide cells; it
          // copies bit 0, the eighth pixel, for characters ExtendsNinthColumn accepts, and
          // otherwise stays background.
          if (x < 8) {
            lit = (bits >> (7 - x)) & 1;
          } else if (ExtendsNinthColumn(cell.ch)) {
            lit = bits & 1;
          }
          // Colours are masked to 0..15 so that every pixel is a palette index.
          out[x] = (underline || (lit && glyphShown)) ? (cell.fg & 0x0F) : (cell.bg & 0x0F);
        }
      }
    }
  }
  return picture;
}

Picture ComposeScreen(const Display& display, BlinkPhase phase) {
  if (display.Kind() == ScreenKind::kGraphics) return ComposeGraphicsScreen(display);
  return ComposeTextScreen(display, phase);
}

bool ScreenBlinks(const Display& display) {
  if (display.Kind() != ScreenKind::kText) return false;
  // A visible cursor alone makes the picture change with the phases, so the cells need not be
  // scanned.
  if (display.CursorVisible()) return true;
  for (int row = 1; row <= display.Rows(); ++row) {
    for (int column = 1; column <= display.Columns(); ++column) {
      if (display.At(row, column).blink) return true;
    }
  }
  return false;
}

}  // namespace toolkit
