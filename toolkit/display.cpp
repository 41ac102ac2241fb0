// The virtual PC display: cells, damage marks, and the graphics framebuffer.
#include "toolkit/display.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "toolkit/cp437.h"

namespace toolkit {
namespace {
// At returns this for positions off the screen, so callers get a default cell instead of reading
// out of range.
const Cell kBlankCell{};
// Flag of a framebuffer byte: the pixel lies in a character box written
// with Put and not drawn over since (ShowsText).
constexpr std::uint8_t kText = 0x10;
// One digit per colour 0..15, used by the ForegroundRow and BackgroundRow dumps.
constexpr char kHex[] = "0123456789ABCDEF";
}  // namespace

Display::Display() {
  // Starts as an 80 by 25 text screen.
  SetMode(ScreenKind::kText, 80, 25);
}

// Resets all per-mode state: cells blank, every cell and row damaged, cursor home and hidden,
// scroll count zero. The framebuffer and intact flags exist only in the graphics kind. Columns and
// rows are kept at least 1, so the divisions by columns_ and rows_ elsewhere stay defined.
void Display::SetMode(ScreenKind kind, int columns, int rows) {
  kind_ = kind;
  columns_ = std::max(1, columns);
  rows_ = std::max(1, rows);
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, Cell{});
  damage_.assign(cells_.size(), 1);
  rowDamage_.assign(static_cast<std::size_t>(rows_), 1);
  anyDamage_ = true;
  if (kind_ == ScreenKind::kGraphics) {
    pixels_.assign(static_cast<std::size_t>(kPixelWidth) * kPixelHeight, 0);
    intact_.assign(cells_.size(), 0);
  } else {
    pixels_.clear();
    intact_.clear();
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
  cursorVisible_ = false;
  ++modeGeneration_;
  ++clearGeneration_;
  scrolledLines_ = 0;
  pixelGrid_ = PixelGrid{};
  // Holds the box height only on a little-endian host with a regular grid whose boxes are 8 pixels
  // wide; otherwise 0.
  wordBoxHeight_ =
      std::endian::native == std::endian::little && Regular() && kPixelWidth / columns_ == 8
          ? CellHeightPixels()
          : 0;
}

// Positions are 1-based and stored row by row.
const Cell& Display::At(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return kBlankCell;
  return cells_[static_cast<std::size_t>(row - 1) * columns_ + (column - 1)];
}

// Marks the cell, its row and the whole screen as damaged; there is no bounds check, so callers
// pass positions already on the screen.
void Display::Touch(int row, int column) {
  damage_[static_cast<std::size_t>(row - 1) * columns_ + (column - 1)] = 1;
  rowDamage_[static_cast<std::size_t>(row - 1)] = 1;
  anyDamage_ = true;
}

void Display::SetCell(int row, int column, const Cell& cell) {
  Cell& target = cells_[static_cast<std::size_t>(row - 1) * columns_ + (column - 1)];
  // Writing an equal cell leaves the damage as it was, so redrawing identical text asks for no
  // repaint.
  if (target == cell) return;
  target = cell;
  Touch(row, column);
}

void Display::Put(int row, int column, const Cell& cell) {
  // Positions off the screen are ignored.
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return;
  if (kind_ != ScreenKind::kGraphics) {
    SetCell(row, column, cell);
    return;
  }
  // Text in the graphics kind paints its whole character box: the pixels
  // under it give way to the cell's background and its character. A box
  // that already shows this cell, with nothing drawn over it, stays.
  const std::size_t index = static_cast<std::size_t>(row - 1) * columns_ + (column - 1);
  if (cells_[index] == cell && intact_[index] != 0) return;
  cells_[index] = cell;
  intact_[index] = 1;
  Touch(row, column);
  // The box width is the integer share of the pixel width, and the last column is clipped to the
  // framebuffer, so a box cut to nothing is left unpainted.
  const int h = CellHeightPixels();
  const int w = kPixelWidth / columns_;
  const int x0 = (column - 1) * w;
  const int width = std::min(column * w, kPixelWidth) - x0;
  if (width <= 0) return;
  const std::uint8_t bg = cell.bg & 0x0F;
  // The kText flag marks these pixels as text, which ShowsText reports and DrawSpan counts as a
  // difference when drawing over them.
  const std::uint8_t fill = bg | kText;
  // The same byte repeated in all 8 lanes of a 64-bit word.
  const std::uint64_t eight = 0x0101010101010101ULL * fill;
  for (int y = (row - 1) * h; y < std::min(row * h, kPixelHeight); ++y) {
    std::uint8_t* p = &pixels_[PixelIndex(x0, y)];
    if (width == 8) {
      std::memcpy(p, &eight, sizeof eight);  // the common 8 pixel wide box at once
    } else {
      std::memset(p, fill, static_cast<std::size_t>(width));
    }
  }
}

// In the text kind only cells that differ are rewritten and damaged; in the graphics kind cells,
// pixels and intact flags are all reset at once.
void Display::Clear(const Cell& blank, std::uint8_t pixel) {
  if (kind_ == ScreenKind::kGraphics) {
    // Every pixel changes from text to drawn, so every cell is damaged.
    std::fill(cells_.begin(), cells_.end(), blank);
    // Masked to 0..15 without kText, so the cleared framebuffer counts as drawn, not as text.
    std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(pixel & 0x0F));
    std::fill(intact_.begin(), intact_.end(), 0);
    MarkAllDamaged();
  } else {
    for (int r = 1; r <= rows_; ++r) {
      for (int c = 1; c <= columns_; ++c) SetCell(r, c, blank);
    }
  }
  NoteCleared();
}

// Clipped to the screen, then each cell goes through Put, so in the graphics kind the boxes are
// painted too; an inverted range draws nothing.
void Display::Fill(int top, int left, int bottom, int right, const Cell& cell) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, rows_);
  right = std::min(right, columns_);
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) Put(r, c, cell);
  }
}

void Display::ScrollUp(int top, int bottom, const Cell& blank) {
  top = std::max(top, 1);
  bottom = std::min(bottom, rows_);
  if (top > bottom) return;
  // Only a full-screen scroll in the text kind is counted; ClearDamage resets the count.
  if (top == 1 && bottom == rows_ && kind_ == ScreenKind::kText) ++scrolledLines_;
  for (int r = top; r < bottom; ++r) {
    // Going from top to bottom reads each source row before it is overwritten.
    for (int c = 1; c <= columns_; ++c) SetCell(r, c, At(r + 1, c));
  }
  for (int c = 1; c <= columns_; ++c) SetCell(bottom, c, blank);
  if (kind_ == ScreenKind::kGraphics) {
    // The pixels of the scrolled rows move with their text; the new bottom
    // row is a blank text row.
    const int h = CellHeightPixels();
    const int y0 = (top - 1) * h;
    const int y1 = std::min(bottom * h, kPixelHeight);  // exclusive
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < kPixelWidth; ++x) {
        // Pixels in the last h rows of the region have no source below them and become the blank's
        // background flagged as text. Example: top 1, bottom 3, h 8 gives y0 0 and y1 24; rows
        // 0..15 copy from 8 rows lower, rows 16..23 are blanked.
        const bool moved = y + h < y1;
        const std::uint8_t v = moved ? pixels_[PixelIndex(x, y + h)]
                                     : static_cast<std::uint8_t>((blank.bg & 0x0F) | kText);
        if (pixels_[PixelIndex(x, y)] == v) continue;
        pixels_[PixelIndex(x, y)] = v;
        TouchPixel(x, y);
      }
    }
    // Whole character boxes move with their cells; the new row is text.
    const auto rowStart = [this](int r) {
      return intact_.begin() + static_cast<std::ptrdiff_t>(r - 1) * columns_;
    };
    // Intact flags move up a row with their cells, and the new bottom row counts as intact text.
    std::copy(rowStart(top + 1), rowStart(bottom + 1), rowStart(top));
    std::fill(rowStart(bottom), rowStart(bottom + 1), 1);
  }
}

void Display::SetCursor(int row, int column, bool visible) {
  // Clamped into the screen: row 0 becomes 1, and a column past the last becomes columns_.
  cursorRow_ = std::clamp(row, 1, rows_);
  cursorColumn_ = std::clamp(column, 1, columns_);
  cursorVisible_ = visible;
}

void Display::PutPixel(int x, int y, std::uint8_t colour) {
  // Ignored outside the graphics kind or off the framebuffer; only the low 4 bits of the colour
  // are kept, so a drawn pixel never carries kText.
  if (kind_ != ScreenKind::kGraphics) return;
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return;
  std::uint8_t& p = pixels_[PixelIndex(x, y)];
  colour &= 0x0F;
  if (p == colour) return;  // drawn already, in this colour
  p = colour;
  // The box under the pixel no longer shows its cell alone, so a later Put of that same cell
  // repaints the box.
  const int box = BoxCell(x, y);
  if (box >= 0) intact_[static_cast<std::size_t>(box)] = 0;
  TouchPixel(x, y);
}

// Index into cells_ of the character box holding pixel (x, y); -1 when the box size is zero or the
// pixel lies in a remainder past the last row or column. Example with 8 by 8 boxes and 80 columns:
// pixel (17, 9) is row 1, column 2, index 82.
int Display::BoxCell(int x, int y) const {
  const int w = kPixelWidth / columns_;
  const int h = CellHeightPixels();
  if (w <= 0 || h <= 0) return -1;
  const int column = x / w;
  const int row = y / h;
  if (column >= columns_ || row >= rows_) return -1;
  return row * columns_ + column;
}

// True when the grid cuts the framebuffer into equal whole boxes; the span paths of FilledBox and
// PutBlock rely on it to keep each span inside one box.
bool Display::Regular() const {
  return kind_ == ScreenKind::kGraphics && columns_ <= kPixelWidth && rows_ <= kPixelHeight &&
         kPixelWidth % columns_ == 0 && kPixelHeight % rows_ == 0;
}

void Display::DrawSpan(int x, int y, int width, int height, const std::uint8_t* source, int stride,
                       const std::uint8_t* sourceEnd) {
  // A drawn pixel is its colour alone (no kText), so one comparison tells
  // both whether the colour changed and whether text showed there;
  // `differ` collects what was not as wanted.
  std::uint64_t differ = 0;
  // Boxes 8 pixels wide take a row of the span as one 64-bit word (little
  // endian: pixel k of the box is byte k), where 8 source bytes can be read.
  const bool words = std::endian::native == std::endian::little && kPixelWidth / columns_ == 8;
  // boxX is the left edge of the 8-pixel box holding x; shift moves source byte 0 to the lane of
  // x, and mask selects width lanes from there. Example: x 13, width 3 gives boxX 8, shift 40, and
  // lanes 5..7 in the mask.
  const int boxX = x & ~7;
  const int shift = 8 * (x - boxX);
  const std::uint64_t mask = (width >= 8 ? ~0ULL : (1ULL << (8 * width)) - 1) << shift;
  constexpr std::uint64_t kColours = 0x0F0F0F0F0F0F0F0FULL;
  for (int j = 0; j < height; ++j) {
    const std::uint8_t* from = source + static_cast<std::ptrdiff_t>(j) * stride;
    // The word path needs a solid colour (stride 0) or 8 source bytes left before sourceEnd;
    // otherwise the row is copied byte by byte.
    if (words && (stride == 0 || sourceEnd - from >= 8)) {
      std::uint64_t wanted;
      if (stride == 0) {
        wanted = 0x0101010101010101ULL * (*source & 0x0F);
      } else {
        std::memcpy(&wanted, from, sizeof wanted);
        // The shift drops source bytes that fall past the box, and kColours strips any flags, so
        // each wanted lane is a plain colour.
        wanted = (wanted << shift) & kColours;
      }
      std::uint8_t* row = &pixels_[PixelIndex(boxX, y + j)];
      std::uint64_t now;
      std::memcpy(&now, row, sizeof now);
      // Lanes outside the mask keep their bytes; differ collects any colour change and any kText
      // flag cleared inside the span.
      const std::uint64_t next = (now & ~mask) | (wanted & mask);
      differ |= now ^ next;
      std::memcpy(row, &next, sizeof next);
      continue;
    }
    std::uint8_t* p = &pixels_[PixelIndex(x, y + j)];
    for (int i = 0; i < width; ++i) {
      // With stride 0 the single source byte is repeated across the span.
      const std::uint8_t v = from[stride != 0 ? i : 0] & 0x0F;
      differ |= static_cast<std::uint8_t>(p[i] ^ v);
      p[i] = v;
    }
  }
  const bool changed = differ != 0;
  if (!changed) return;
  // The callers here cut spans per box, so the box of the span's top-left pixel is the only one
  // touched: it stops being intact and is damaged.
  const int box = BoxCell(x, y);
  intact_[static_cast<std::size_t>(box)] = 0;
  damage_[static_cast<std::size_t>(box)] = 1;
  rowDamage_[static_cast<std::size_t>(box / columns_)] = 1;
  anyDamage_ = true;
}

void Display::TouchPixel(int x, int y) {
  // Maps the pixel to its 1-based cell; a pixel in a remainder strip past the last row or column
  // damages nothing.
  int row = y / CellHeightPixels() + 1;
  int column = x * columns_ / kPixelWidth + 1;
  if (row <= rows_ && column <= columns_) Touch(row, column);
}

bool Display::ShowsText(int x, int y) const {
  if (kind_ != ScreenKind::kGraphics) return false;
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return false;
  return (pixels_[PixelIndex(x, y)] & kText) != 0;
}

std::uint8_t Display::GetPixel(int x, int y) const {
  if (kind_ != ScreenKind::kGraphics) return 0;
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return 0;
  return pixels_[PixelIndex(x, y)] & 0x0F;
}

void Display::Line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Bresenham: every step moves one pixel along the major axis.
  int dx = std::abs(x2 - x1);
  // Both endpoints are drawn and every pixel goes through PutPixel, so parts off the framebuffer
  // are dropped; err starts as dx + dy with dy negative and decides per step whether x, y or both
  // advance.
  int dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1;
  int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PutPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 > dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Outline only; each corner is drawn twice, which PutPixel treats as unchanged.
void Display::Box(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int x = x1; x <= x2; ++x) {
    PutPixel(x, y1, colour);
    PutPixel(x, y2, colour);
  }
  for (int y = y1; y <= y2; ++y) {
    PutPixel(x1, y, colour);
    PutPixel(x2, y, colour);
  }
}

// Corners are sorted, then the box is clipped to the framebuffer; a box wholly off it ends with x1
// > x2 or y1 > y2 and draws nothing.
void Display::FilledBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kPixelWidth - 1);
  y2 = std::min(y2, kPixelHeight - 1);
  if (!Regular()) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) PutPixel(x, y, colour);
    }
    return;
  }
  // One span per character box the box covers.
  const int w = kPixelWidth / columns_;
  const int h = CellHeightPixels();
  for (int y = y1; y <= y2;) {
    // The last row of the current box band or y2, whichever comes first. Example: h 8, y 5, y2 20
    // gives 7, then y 8 gives 15, then y 16 gives 20.
    const int yEnd = std::min(y2, (y / h + 1) * h - 1);
    for (int x = x1; x <= x2;) {
      const int xEnd = std::min(x2, (x / w + 1) * w - 1);
      // The colour itself serves as a one-byte source with stride 0, its end just past it.
      DrawSpan(x, y, xEnd - x + 1, yEnd - y + 1, &colour, 0, &colour + 1);
      x = xEnd + 1;
    }
    y = yEnd + 1;
  }
}

PixelBlock Display::GetBlock(int x, int y, int width, int height) const {
  PixelBlock block;
  // Negative sizes give an empty block; pixels off the framebuffer, or any outside the graphics
  // kind, read as 0.
  block.width = std::max(width, 0);
  block.height = std::max(height, 0);
  block.pixels.assign(static_cast<std::size_t>(block.width) * block.height, 0);
  for (int j = 0; j < block.height; ++j) {
    for (int i = 0; i < block.width; ++i) {
      block.pixels[static_cast<std::size_t>(j) * block.width + i] = GetPixel(x + i, y + j);
    }
  }
  return block;
}

void Display::PutBlock(int x, int y, const PixelBlock& block) {
  // A block whose pixel vector is shorter than width times height is not drawn.
  if (block.pixels.size() < static_cast<std::size_t>(block.width) * block.height) return;
  if (PutSmallBlock(x, y, block)) return;
  if (Regular()) {
    // The part on the framebuffer, one span per character box it covers.
    const int x1 = std::max(x, 0);
    const int y1 = std::max(y, 0);
    const int x2 = std::min(x + block.width, kPixelWidth) - 1;
    const int y2 = std::min(y + block.height, kPixelHeight) - 1;
    const int w = kPixelWidth / columns_;
    const int h = CellHeightPixels();
    for (int py = y1; py <= y2;) {
      const int yEnd = std::min(y2, (py / h + 1) * h - 1);
      for (int px = x1; px <= x2;) {
        const int xEnd = std::min(x2, (px / w + 1) * w - 1);
        // The source starts at the block pixel matching (px, py) with the block width as stride;
        // the end pointer keeps DrawSpan's 8-byte reads inside the block's pixels.
        DrawSpan(px, py, xEnd - px + 1, yEnd - py + 1,
                 &block.pixels[static_cast<std::size_t>(py - y) * block.width + (px - x)],
                 block.width, block.pixels.data() + block.pixels.size());
        px = xEnd + 1;
      }
      py = yEnd + 1;
    }
    return;
  }
  // Irregular grids go pixel by pixel through PutPixel, which clips.
  for (int j = 0; j < block.height; ++j) {
    for (int i = 0; i < block.width; ++i) {
      PutPixel(x + i, y + j, block.pixels[static_cast<std::size_t>(j) * block.width + i]);
    }
  }
}

void Display::MarkAllDamaged() {
  std::fill(damage_.begin(), damage_.end(), 1);
  std::fill(rowDamage_.begin(), rowDamage_.end(), 1);
  anyDamage_ = true;
}

// Forgets all damage and also the count of full-screen scrolls.
void Display::ClearDamage() {
  std::fill(damage_.begin(), damage_.end(), 0);
  std::fill(rowDamage_.begin(), rowDamage_.end(), 0);
  anyDamage_ = false;
  scrolledLines_ = 0;
}

// Each cell's character as UTF-8 through code page 437; a row off the screen gives blanks from At.
std::string Display::TextRow(int row) const {
  std::string out;
  for (int c = 1; c <= columns_; ++c) out += Cp437ToUtf8(At(row, c).ch);
  return out;
}

std::vector<std::string> Display::TextRows() const {
  std::vector<std::string> rows;
  rows.reserve(rows_);
  for (int r = 1; r <= rows_; ++r) rows.push_back(TextRow(r));
  return rows;
}

// Rows joined by LF, without a trailing one.
std::string Display::Text() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    if (r > 1) out += '\n';
    out += TextRow(r);
  }
  return out;
}

std::string Display::ForegroundRow(int row) const {
  std::string out;
  // Only the low 4 bits of each cell's colour are shown, one hex digit per cell.
  for (int c = 1; c <= columns_; ++c) out += kHex[At(row, c).fg & 0x0F];
  return out;
}

std::string Display::BackgroundRow(int row) const {
  std::string out;
  for (int c = 1; c <= columns_; ++c) out += kHex[At(row, c).bg & 0x0F];
  return out;
}

}  // namespace toolkit
