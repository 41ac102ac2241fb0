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
  const int xStart = std::max(x0, 0);
  const int xEnd = std::min(x0 + width, Display::kPixelWidth);
  for (int y = y0; y < y0 + height; ++y) {
    const std::uint8_t* row = display.PixelRow(y);
    if (row == nullptr) continue;
    for (int x = xStart; x < xEnd; ++x) ++count[row[x] & 0x0F];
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
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb.r) + ";" +
           std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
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

void TerminalRenderer::SetGraphicsNote(std::vector<std::string> lines) {
  if (lines != graphicsNote_) {
    graphicsNote_ = std::move(lines);
    fullRepaint_ = true;
  }
}

TerminalRenderer::Shown TerminalRenderer::MapLook(const Display& display, int row,
                                                  int column) const {
  Shown look;
  if (column <= textMap_.gridColumns) {
    if (row > textMap_.gridRows) {
      look.glyph = " ";
      look.fg = 7;
      look.bg = 0;
      return look;
    }
    const PixelGrid& grid = display.Grid();
    const int upperRow = 2 * (row - 1);
    look.glyph = "\xE2\x96\x80";  // ▀
    look.fg = GridCellColour(display, grid, column - 1, upperRow);
    look.bg =
        upperRow + 1 < grid.rows ? GridCellColour(display, grid, column - 1, upperRow + 1) : 0;
    return look;
  }
  const int screenColumn = textMap_.firstTextColumn + column - textMap_.gridColumns - 1;
  if (row > display.Rows()) {
    look.glyph = " ";
    look.fg = 7;
    look.bg = 0;
    return look;
  }
  return CellLook(display, row, screenColumn);
}

bool TerminalRenderer::MapRowDamaged(const Display& display, int row) const {
  if (changes_.RowChanged(display, row)) return true;  // the text columns' row
  if (row > textMap_.gridRows) return false;
  const PixelGrid& grid = display.Grid();
  const int upperRow = 2 * (row - 1);
  const int cellsHigh = upperRow + 1 < grid.rows ? 2 : 1;
  const int y0 = std::max(grid.y + upperRow * grid.cellPixels, 0);
  const int y1 = grid.y + (upperRow + cellsHigh) * grid.cellPixels - 1;
  const int cellHeight = display.CellHeightPixels();
  for (int r = y0 / cellHeight + 1; r <= y1 / cellHeight + 1; ++r) {
    if (changes_.RowChanged(display, r)) return true;
  }
  return false;
}

bool TerminalRenderer::MapDamaged(const Display& display, int row, int column) const {
  if (column > textMap_.gridColumns) {
    const int screenColumn = textMap_.firstTextColumn + column - textMap_.gridColumns - 1;
    return changes_.Changed(display, row, screenColumn);
  }
  if (row > textMap_.gridRows) return false;
  // The pixels of the two grid cells this terminal cell shows.
  const PixelGrid& grid = display.Grid();
  const int upperRow = 2 * (row - 1);
  const int cellsHigh = upperRow + 1 < grid.rows ? 2 : 1;
  const int x0 = std::max(grid.x + (column - 1) * grid.cellPixels, 0);
  const int y0 = std::max(grid.y + upperRow * grid.cellPixels, 0);
  const int x1 = grid.x + column * grid.cellPixels - 1;
  const int y1 = grid.y + (upperRow + cellsHigh) * grid.cellPixels - 1;
  if (x1 < x0 || y1 < y0) return false;
  const int cellWidth = Display::kPixelWidth / display.Columns();
  const int cellHeight = display.CellHeightPixels();
  for (int r = y0 / cellHeight + 1; r <= y1 / cellHeight + 1; ++r) {
    for (int c = x0 / cellWidth + 1; c <= x1 / cellWidth + 1; ++c) {
      if (changes_.Changed(display, r, c)) return true;
    }
  }
  return false;
}

// The notes of a graphics screen with a grid: the backend's lines, and the
// terminal size that shows every cell when the text map does not fit.
// Where the notes share one line, that size is said in short.
std::vector<std::string> TerminalRenderer::Notes(const Display& display, bool tooSmall,
                                                 bool oneLine) const {
  std::vector<std::string> lines;
  if (tooSmall || display.Kind() != ScreenKind::kGraphics || display.Grid().Empty()) return lines;
  lines = graphicsNote_;
  const TextMapLayout plan = PlanTextMap(display);
  if (plan.usable && !textMap_.usable) {
    const std::string size = std::to_string(plan.columns) + "x" + std::to_string(plan.rows);
    if (oneLine && !lines.empty()) {
      std::string joined;
      for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
      return {joined + "; " + size + ": every cell"};
    }
    lines.push_back("Enlarge to " + size + " to see every cell");
  }
  if (oneLine && lines.size() > 1) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
    return {joined};
  }
  return lines;
}

// Notes go where the screen leaves room: in the text map under the text
// columns; otherwise on the row below the screen, or on the screen's last
// row over the blank cells it begins with.
void TerminalRenderer::PutNotes(std::string& out, const Display& display, bool tooSmall, int rows,
                                int columns) {
  struct Place {
    int row, column, width;
  };
  std::vector<Place> places;
  if (textMap_.usable) {
    for (int r = display.Rows() + 1; r <= rows; ++r) {
      places.push_back({r, textMap_.gridColumns + 1, columns - textMap_.gridColumns});
    }
  } else {
    const int termRows = termRows_ > 0 ? termRows_ : rows;
    if (termRows > rows) {
      places.push_back({rows + 1, 1, columns});
    } else {
      int run = 0;
      while (run < columns) {
        const Shown look = CellLook(display, rows, run + 1);
        if (look.glyph != " " || look.bg != 0) break;
        ++run;
      }
      places.push_back({rows, 1, run});
    }
  }
  // One line per place; where there is one place only, the lines join.
  const std::vector<std::string> texts = Notes(display, tooSmall, places.size() == 1);
  for (std::size_t i = 0; i < texts.size() && i < places.size(); ++i) {
    const Place& place = places[i];
    if (place.width <= 0) continue;
    std::string text = texts[i].substr(0, static_cast<std::size_t>(place.width));
    MoveTo(out, place.row, place.column);
    out += "\x1B[0;7m" + text;
    fg_ = bg_ = -1;
    cursorRow_ = cursorColumn_ = -1;
    // Inside the shown area the note stands in the shadow, so only a
    // change of the screen under it sends those cells again.
    if (place.row <= rows) {
      for (std::size_t k = 0; k < text.size(); ++k) {
        const int c = place.column + static_cast<int>(k);
        if (c > columns) break;
        shadow_[static_cast<std::size_t>((place.row - 1) * columns + (c - 1))] =
            Shown{"\x01note", -1, -1, false};
      }
    }
  }
}

bool TerminalRenderer::SpotAt(int terminalRow, int terminalColumn, Spot& spot) const {
  if (terminalRow < 1 || terminalColumn < 1 || terminalRow > shownRows_ ||
      terminalColumn > shownColumns_) {
    return false;
  }
  int screenColumn = terminalColumn;
  if (textMap_.usable) {
    if (terminalColumn <= textMap_.gridColumns) {
      if (terminalRow > textMap_.gridRows) return false;
      // The upper of the two grid cells: a click has no finer position.
      const int x = gridX_ + (terminalColumn - 1) * gridCellPixels_ + gridCellPixels_ / 2;
      const int y = gridY_ + 2 * (terminalRow - 1) * gridCellPixels_ + gridCellPixels_ / 2;
      spot = Spot{y / screenCellHeight_ + 1, x / screenCellWidth_ + 1, x, y};
      return true;
    }
    screenColumn = textMap_.firstTextColumn + terminalColumn - textMap_.gridColumns - 1;
    if (terminalRow > screenRows_) return false;
  }
  spot.row = terminalRow;
  spot.column = screenColumn;
  spot.x = (screenColumn - 1) * screenCellWidth_ + screenCellWidth_ / 2;
  spot.y = (terminalRow - 1) * screenCellHeight_ + screenCellHeight_ / 2;
  return true;
}

std::string TerminalRenderer::Render(Display& display) {
  std::string out;
  const int termColumns = termColumns_ > 0 ? termColumns_ : display.Columns();
  const int termRows = termRows_ > 0 ? termRows_ : display.Rows();
  TextMapLayout map = PlanTextMap(display);
  if (!map.usable || termColumns < map.columns || termRows < map.rows) map = TextMapLayout{};
  const bool textMap = map.usable;
  const bool tooSmall = !textMap && (termColumns < display.Columns() || termRows < display.Rows());
  const int columns = textMap ? map.columns : std::min(display.Columns(), termColumns);
  const int rows =
      textMap ? map.rows : std::min(display.Rows(), tooSmall ? termRows - 1 : termRows);

  bool full = fullRepaint_ || generation_ != display.ModeGeneration() || shownColumns_ != columns ||
              shownRows_ != rows || textMap != textMap_.usable ||
              (textMap && display.Grid() != shownGrid_);
  textMap_ = map;
  shownGrid_ = display.Grid();
  gridX_ = shownGrid_.x;
  gridY_ = shownGrid_.y;
  gridCellPixels_ = shownGrid_.cellPixels;
  screenColumns_ = display.Columns();
  screenRows_ = display.Rows();
  screenCellWidth_ = Display::kPixelWidth / display.Columns();
  screenCellHeight_ = display.CellHeightPixels();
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
  const int scrolled = full || textMap ? 0 : display.ScrolledLines();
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
  // A cell of the text map is looked at again when a screen cell under it
  // is damaged: a grid cell's colour depends on pixels across screen cell
  // borders.
  const bool everyCell = full || scrolled > 0;
  changes_.Take(display, everyCell);
  if (everyCell || display.AnyDamage()) {
    for (int r = 1; r <= rows; ++r) {
      if (!everyCell && !(textMap ? MapRowDamaged(display, r) : changes_.RowChanged(display, r)))
        continue;
      for (int c = 1; c <= columns; ++c) {
        if (!everyCell && !(textMap ? MapDamaged(display, r, c) : changes_.Changed(display, r, c)))
          continue;
        Shown look = textMap ? MapLook(display, r, c) : CellLook(display, r, c);
        if (!full && (look == at(r, c) || at(r, c).glyph == "\x01note")) continue;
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
  if (full) PutNotes(out, display, tooSmall, rows, columns);
  // The hardware cursor: shown only while the user types (never in the
  // text map, whose cells are not the screen's).
  const bool wantCursor = !textMap && display.CursorVisible() && display.CursorRow() <= rows &&
                          display.CursorColumn() <= columns;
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
