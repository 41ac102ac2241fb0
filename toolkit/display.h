// The virtual PC display: the one truth of what is on screen.
//
// Text kind: a grid of cells, each a code page 437 byte and a colour
// attribute. Graphics kind: a 640 x 480 indexed framebuffer (16 colours) with
// a text grid of 80 x 30 or 80 x 60 drawn over it; the text grid keeps a
// shadow of what was printed there so tests and the terminal can read it.
// Rows and columns count from 1 at the top left. Every change marks the cell
// damaged; a backend sends only damaged cells and then clears the marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

enum class ScreenKind { kText, kGraphics };

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0..15
  std::uint8_t bg = 0;  // 0..15
  bool blink = false;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A screen that draws a regular grid of square cells into its pixels says
// so with this hint: the region from pixel (x, y) holds columns x rows cells
// of cellPixels x cellPixels each. A backend that cannot show every pixel
// uses it to show each cell on its own (one half character per cell).
struct PixelGrid {
  int x = 0;
  int y = 0;
  int columns = 0;
  int rows = 0;
  int cellPixels = 0;
  bool Empty() const { return columns <= 0 || rows <= 0 || cellPixels <= 0; }
  friend bool operator==(const PixelGrid&, const PixelGrid&) = default;
};

// A captured rectangle of pixels (graphics kind), placed back with PutBlock.
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major colour indexes
};

class Display {
 public:
  static constexpr int kPixelWidth = 640;
  static constexpr int kPixelHeight = 480;

  Display();

  // Switches kind and text grid size; clears everything to blanks in
  // colour 7 on 0 (and black pixels) and marks the whole screen damaged.
  void SetMode(ScreenKind kind, int columns, int rows);
  ScreenKind Kind() const { return kind_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Cells, 1-based. Positions outside the grid are ignored on writes and
  // read as a blank cell. In the graphics kind a cell written paints its
  // character box: the pixels under it take the cell's background colour and
  // show the cell's character until a pixel is drawn over them.
  const Cell& At(int row, int column) const;
  void Put(int row, int column, const Cell& cell);
  void Fill(int top, int left, int bottom, int right, const Cell& cell);
  // The whole screen cleared at once: every cell takes `blank` and, in the
  // graphics kind, every pixel the colour `pixel`, drawn over (no cell's
  // text shows) and damaged; counts as a whole-screen clear (NoteCleared).
  void Clear(const Cell& blank, std::uint8_t pixel);
  // Moves rows top+1..bottom up by one and blanks row bottom with `blank`.
  void ScrollUp(int top, int bottom, const Cell& blank);

  // Hardware cursor (shown only while a user types).
  void SetCursor(int row, int column, bool visible);
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  bool CursorVisible() const { return cursorVisible_; }

  // Graphics kind: pixels in 0..639 x 0..479; ignored in text kind and
  // outside the framebuffer.
  void PutPixel(int x, int y, std::uint8_t colour);
  // The framebuffer colour at (x, y): under text, the cell's background.
  std::uint8_t GetPixel(int x, int y) const;
  // Graphics kind: the 640 framebuffer bytes of pixel row y (0..479), for
  // readers that go through many pixels: the colour is the low four bits
  // (GetPixel); the others are the display's own. nullptr otherwise.
  const std::uint8_t* PixelRow(int y) const {
    return kind_ == ScreenKind::kGraphics && y >= 0 && y < kPixelHeight ? &pixels_[PixelIndex(0, y)]
                                                                        : nullptr;
  }
  // Whether pixel (x, y) lies in the character box of a cell written with
  // Put and has not been drawn over since, so that the cell's character
  // shows there (its lit pixels in the cell's foreground colour), as on a
  // VGA, where the text is painted into the framebuffer when it is written.
  bool ShowsText(int x, int y) const;
  void Line(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void Box(int x1, int y1, int x2, int y2, std::uint8_t colour);        // outline
  void FilledBox(int x1, int y1, int x2, int y2, std::uint8_t colour);  // filled
  PixelBlock GetBlock(int x, int y, int width, int height) const;
  void PutBlock(int x, int y, const PixelBlock& block);
  // PutBlock for large blocks of colours 0..15: the rows copied as they
  // are, without a look at what was there, and every cell whose character
  // box the block reaches marked damaged, changed or not.
  void OverwriteBlock(int x, int y, const PixelBlock& block);
  // Text cell (row, column) whose pixels lie under pixel (x, y).
  int CellHeightPixels() const { return rows_ > 0 ? kPixelHeight / rows_ : 16; }

  // Damage tracking for backends.
  bool Damaged(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return false;
    return damage_[static_cast<std::size_t>(row - 1) * columns_ + (column - 1)] != 0;
  }
  // Whether any cell of the row is damaged.
  bool RowDamaged(int row) const {
    return row >= 1 && row <= rows_ && rowDamage_[static_cast<std::size_t>(row - 1)] != 0;
  }
  bool AnyDamage() const { return anyDamage_; }
  void MarkAllDamaged();
  void ClearDamage();
  // Increments whenever SetMode runs, so a backend can repaint everything.
  unsigned ModeGeneration() const { return modeGeneration_; }
  // Whole-screen scrolls (ScrollUp over every row, text kind) since the
  // damage was last cleared, so a backend can scroll the terminal instead
  // of sending every row again.
  int ScrolledLines() const { return scrolledLines_; }

  // The drawn grid of the graphics kind (see PixelGrid); SetMode clears it.
  void SetPixelGrid(const PixelGrid& grid) { pixelGrid_ = grid; }
  const PixelGrid& Grid() const { return pixelGrid_; }
  // Increments on every whole-screen clear (NoteCleared, SetMode), so a
  // backend that shows the screen as a picture can send it whole again
  // where the program redraws everything.
  void NoteCleared() { ++clearGeneration_; }
  unsigned ClearGeneration() const { return clearGeneration_; }

  // Dumps for tests: each row as UTF-8 (code page 437 shown as Unicode),
  // trailing blanks kept; and a colour grid, one row of "fg/bg" hex pairs.
  std::string TextRow(int row) const;
  std::vector<std::string> TextRows() const;
  std::string Text() const;  // rows joined with '\n'
  // One character per cell: the foreground colour as a hex digit.
  std::string ForegroundRow(int row) const;
  // One character per cell: the background colour as a hex digit.
  std::string BackgroundRow(int row) const;

 private:
  void Touch(int row, int column);
  void SetCell(int row, int column, const Cell& cell);
  std::size_t PixelIndex(int x, int y) const {
    return static_cast<std::size_t>(y) * kPixelWidth + x;
  }
  void TouchPixel(int x, int y);
  // The cell whose character box holds pixel (x, y), as an index; -1 when
  // none does.
  int BoxCell(int x, int y) const;
  // Pixels (x, y) .. (x + width - 1, y + height - 1), all inside one
  // character box and the framebuffer, set from `source` (row stride
  // `stride`, or the one colour `*source` when stride is 0; readable up to
  // `sourceEnd`) and drawn over; damages the cell when anything changed.
  void DrawSpan(int x, int y, int width, int height, const std::uint8_t* source, int stride,
                const std::uint8_t* sourceEnd);
  // PutBlock of a block at most 8 pixels wide and one text row high, wholly
  // within the framebuffer's width (display_blocks.cpp); false when it
  // does not apply.
  bool PutSmallBlock(int x, int y, const PixelBlock& block);
  // Whether every cell's character box is a whole number of pixels that
  // tile the framebuffer (80 x 30 and 80 x 60 do).
  bool Regular() const;
  ScreenKind kind_ = ScreenKind::kText;
  int columns_ = 80;
  int rows_ = 25;
  std::vector<Cell> cells_;
  std::vector<std::uint8_t> damage_;
  std::vector<std::uint8_t> rowDamage_;  // per row: any of damage_ set
  bool anyDamage_ = true;
  // Graphics kind, per pixel: the colour, and 0x10 while it shows text
  // (see ShowsText).
  std::vector<std::uint8_t> pixels_;
  // Per cell, graphics kind: 1 while its whole character box holds the
  // cell's background and shows its text (written with Put, nothing drawn
  // over since), so that the same Put again has nothing to do.
  std::vector<std::uint8_t> intact_;
  // Graphics kind with boxes 8 pixels wide that tile the framebuffer, on a
  // little-endian machine: the box height, for PutSmallBlock; else 0.
  int wordBoxHeight_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = false;
  unsigned modeGeneration_ = 0;
  int scrolledLines_ = 0;
  PixelGrid pixelGrid_;
  unsigned clearGeneration_ = 0;
};

}  // namespace toolkit
