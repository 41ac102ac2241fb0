// Display to terminal bytes.
#include "toolkit/backends/terminal_renderer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "toolkit/cp437.h"
#include "toolkit/picture.h"

namespace toolkit {
namespace {

// PC colour order (blue = 1, red = 4) to ANSI order (red = 1, blue = 4).
int AnsiIndex(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

// The colour that stands for a half cell of pixels: the lit colour with
// the most pixels, where the greys (7 and 8) count a third as much as the
// other colours, so that thin coloured lines (a unit's outline, a cursor)
// win over a grid of grey lines around them; -1 when all are black.
int MainColour(const Display& display, int x0, int y0, int width, int height) {
  std::array<int, 16> count{};
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) ++count[display.GetPixel(x, y) & 0x0F];
  }
  int best = -1;
  int bestWeight = 0;
  for (int c = 1; c < 16; ++c) {
    const int weight = count[c] * (c == 7 || c == 8 ? 1 : 3);
    if (weight > bestWeight) {
      best = c;
      bestWeight = weight;
    }
  }
  return best;
}

}  // namespace

void TerminalRenderer::Resize(int columns, int rows) {
  if (columns != termColumns_ || rows != termRows_) {
    termColumns_ = columns;
    termRows_ = rows;
    fullRepaint_ = true;
  }
}

std::string TerminalRenderer::ColourParameters(int colour, bool background) const {
  colour &= 0x0F;
  if (trueColor_) {
    const Rgb rgb = kVgaPalette[colour];
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb.r) + ";" + std::to_string(rgb.g) +
           ";" + std::to_string(rgb.b);
  }
  int base = background ? (colour & 8 ? 100 : 40) : (colour & 8 ? 90 : 30);
  return std::to_string(base + AnsiIndex(colour & 7));
}

bool TerminalRenderer::CellPixels(const Display& display, int row, int column, int& upper,
                                  int& lower) {
  if (display.Kind() != ScreenKind::kGraphics) return false;
  const int height = display.CellHeightPixels();
  const int width = Display::kPixelWidth / display.Columns();
  const int x0 = (column - 1) * width;
  const int y0 = (row - 1) * height;
  const int top = height / 2;
  int u = MainColour(display, x0, y0, width, top);
  int l = MainColour(display, x0, y0 + top, width, height - top);
  if (u < 0 && l < 0) return false;
  upper = std::max(u, 0);
  lower = std::max(l, 0);
  return true;
}

TerminalRenderer::Shown TerminalRenderer::CellLook(const Display& display, int row,
                                                   int column) const {
  const Cell& cell = display.At(row, column);
  Shown look;
  const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xFF;
  int upper = 0, lower = 0;
  if (blank && CellPixels(display, row, column, upper, lower)) {
    if (upper == lower) {
      // One colour under the whole cell (a blank painted in its background,
      // a filled box): a blank in that colour, so the terminal shows a
      // blank a person can copy, not a block character.
      look.glyph = " ";
      look.fg = cell.fg & 0x0F;
      look.bg = upper;
    } else {
      look.glyph = "\xE2\x96\x80";  // ▀
      look.fg = upper;
      look.bg = lower;
    }
    return look;
  }
  look.glyph = Cp437ToUtf8(cell.ch);
  look.fg = cell.fg & 0x0F;
  look.bg = cell.bg & 0x0F;
  look.blink = cell.blink;
  return look;
}

void TerminalRenderer::MoveTo(std::string& out, int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (row == cursorRow_ && column > cursorColumn_ && cursorColumn_ > 0 &&
      column - cursorColumn_ <= 4) {
    out += "\x1B[" + std::to_string(column - cursorColumn_) + "C";
  } else if (column == 1) {
    out += "\x1B[" + std::to_string(row) + "H";
  } else {
    out += "\x1B[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalRenderer::SetLook(std::string& out, const Shown& look) {
  if (look.fg == fg_ && look.bg == bg_ && look.blink == blink_) return;
  out += "\x1B[0;";
  if (look.blink) out += "5;";
  out += ColourParameters(look.fg, false) + ";" + ColourParameters(look.bg, true) + "m";
  fg_ = look.fg;
  bg_ = look.bg;
  blink_ = look.blink;
}

std::string TerminalRenderer::Note(const Display& display) const {
  std::string note = "Terminal " + std::to_string(termColumns_) + "x" + std::to_string(termRows_) +
                     " is smaller than the " + std::to_string(display.Columns()) + "x" +
                     std::to_string(display.Rows()) + " screen: enlarge it";
  note.resize(static_cast<std::size_t>(std::max(termColumns_, 0)), ' ');
  return note;
}

std::string TerminalRenderer::Render(Display& display) {
  std::string out;
  const int termColumns = termColumns_ > 0 ? termColumns_ : display.Columns();
  const int termRows = termRows_ > 0 ? termRows_ : display.Rows();
  const bool tooSmall = termColumns < display.Columns() || termRows < display.Rows();
  const int columns = std::min(display.Columns(), termColumns);
  const int rows = std::min(display.Rows(), tooSmall ? termRows - 1 : termRows);

  bool full = fullRepaint_ || generation_ != display.ModeGeneration() || shownColumns_ != columns ||
              shownRows_ != rows;
  if (full) {
    out += "\x1B[0m\x1B[2J";
    fg_ = bg_ = -1;
    blink_ = false;
    cursorRow_ = cursorColumn_ = -1;
    cursorShown_ = -1;
    shadow_.assign(static_cast<std::size_t>(std::max(columns, 0) * std::max(rows, 0)), Shown{});
  }
  const auto at = [&](int r, int c) -> Shown& {
    return shadow_[static_cast<std::size_t>((r - 1) * columns + (c - 1))];
  };
  // A whole-screen scroll: scroll the terminal's rows the same way, then
  // send only the cells that still differ.
  const int scrolled = full ? 0 : display.ScrolledLines();
  if (scrolled > 0 && scrolled < rows && !tooSmall) {
    out += "\x1B[1;" + std::to_string(rows) + "r\x1B[" + std::to_string(rows) + ";1H";
    out.append(static_cast<std::size_t>(scrolled), '\n');
    out += "\x1B[r";
    cursorRow_ = cursorColumn_ = -1;
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c)
        at(r, c) = r + scrolled <= rows ? at(r + scrolled, c) : Shown{};
    }
  } else if (scrolled > 0) {
    full = true;  // too many lines, or no room to scroll: send every cell
  }
  const bool everyCell = full || scrolled > 0;
  if (everyCell || display.AnyDamage()) {
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) {
        if (!everyCell && !display.Damaged(r, c)) continue;
        Shown look = CellLook(display, r, c);
        if (!full && look == at(r, c)) continue;
        MoveTo(out, r, c);
        SetLook(out, look);
        out += look.glyph;
        at(r, c) = look;
        // After the last column the terminal's cursor position is not
        // certain (pending wrap); the next cell moves explicitly.
        if (c >= termColumns) {
          cursorRow_ = cursorColumn_ = -1;
        } else {
          ++cursorColumn_;
        }
      }
    }
  }
  if (full && tooSmall && termRows >= 1) {
    MoveTo(out, termRows, 1);
    out += "\x1B[0;7m" + Note(display);
    fg_ = bg_ = -1;
    cursorRow_ = cursorColumn_ = -1;
  }
  // The hardware cursor: shown only while the user types.
  const bool wantCursor =
      display.CursorVisible() && display.CursorRow() <= rows && display.CursorColumn() <= columns;
  if (wantCursor) {
    MoveTo(out, display.CursorRow(), display.CursorColumn());
    if (cursorShown_ != 1) out += "\x1B[?25h";
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out += "\x1B[?25l";
    cursorShown_ = 0;
  }
  display.ClearDamage();
  fullRepaint_ = false;
  generation_ = display.ModeGeneration();
  shownColumns_ = columns;
  shownRows_ = rows;
  return out;
}

}  // namespace toolkit
