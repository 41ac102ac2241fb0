// A small terminal emulator for tests: it understands exactly what the
// terminal renderer sends (cursor moves, SGR colours, clear, private modes)
// and keeps a grid of glyphs and colours, so tests compare what a person
// would see, never raw escape sequences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/cp437.h"

namespace toolkit::testing {

// Feed parses a byte stream into the cells_ grid; rows and columns are 1-based throughout, and the
// public row and column fields are the cursor.
class VtScreen {
 public:
  // Each cell takes a copy of the pen when it is printed, so colours and attributes stay per cell.
  struct Cell {
    std::string glyph = " ";
    std::string fg = "39";  // SGR parameters as sent: "31", "38;2;170;0;0" ...
    std::string bg = "49";
    bool blink = false;
    bool reverse = false;
  };

  VtScreen(int columns, int rows) : columns_(columns), rows_(rows), cells_(columns * rows) {}

  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      // A CSI sequence runs from ESC [ to the first byte in 0x40..0x7E; an unterminated one stops
      // parsing and drops the rest of the chunk.
      if (bytes[i] == '\x1B' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
        if (j >= bytes.size()) break;
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
        continue;
      }
      if (bytes[i] == '\n') {
        LineFeed();
        ++i;
        continue;
      }
      if (bytes[i] == '\r') {
        column = 1;
        ++i;
        continue;
      }
      std::size_t start = i;
      char32_t cp = 0;
      // The bytes DecodeUtf8 moves i across become one glyph, so a multi-byte character fills a
      // single cell.
      DecodeUtf8(bytes, i, cp);
      Print(std::string(bytes.substr(start, i - start)));
    }
  }

  const Cell& At(int row, int column) const { return cells_[(row - 1) * columns_ + column - 1]; }
  std::string Row(int row) const {
    std::string text;
    for (int c = 1; c <= columns_; ++c) text += At(row, c).glyph;
    return text;
  }
  bool cursorVisible = true;
  bool alternate = false;
  int row = 1, column = 1;

 private:
  static std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
      if (c == ';') {
        parts.emplace_back();
      } else {
        parts.back() += c;
      }
    }
    return parts;
  }
  static int Number(const std::string& s, int fallback) {
    return s.empty() ? fallback : std::stoi(s);
  }

  void Csi(std::string_view params, char final) {
    if (!params.empty() && (params[0] == '?' || params[0] == '>')) {
      if (params == "?25h") cursorVisible = true;
      if (params == "?25l") cursorVisible = false;
      if (params == "?1049h") alternate = true;
      if (params == "?1049l") alternate = false;
      std::string p(params);
      // params holds everything before the final byte, so ?25 with final h shows the cursor.
      if (p == "?25" && final == 'h') cursorVisible = true;
      if (p == "?25" && final == 'l') cursorVisible = false;
      if (p == "?1049" && final == 'h') alternate = true;
      if (p == "?1049" && final == 'l') alternate = false;
      return;
    }
    std::vector<std::string> p = Split(params);
    switch (final) {
      case 'H':
        // Missing or empty parameters default to 1, so ESC [ H homes the cursor to row 1, column
        // 1.
        row = Number(p[0], 1);
        column = p.size() > 1 ? Number(p[1], 1) : 1;
        break;
      case 'C':
        column += Number(p[0], 1);
        break;
      case 'r':
        // Setting the scroll region also homes the cursor; an omitted bottom means the last row.
        top_ = Number(p[0], 1);
        bottom_ = p.size() > 1 ? Number(p[1], rows_) : rows_;
        row = 1;
        column = 1;
        break;
      case 'J':
        // Clearing blanks every cell with default colours and does not move the cursor.
        for (Cell& cell : cells_) cell = Cell{};
        break;
      case 'm':
        Sgr(p);
        break;
      default:
        break;
    }
  }

  void Sgr(const std::vector<std::string>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      // An empty parameter counts as 0, so ESC [ m resets the pen like ESC [ 0 m.
      int n = Number(p[i], 0);
      if (n == 0) {
        pen_ = Cell{};
      } else if (n == 5) {
        pen_.blink = true;
      } else if (n == 7) {
        pen_.reverse = true;
      } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
        pen_.fg = p[i];
      } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
        pen_.bg = p[i];
      } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == "2") {
        std::string rgb = p[i] + ";2;" + p[i + 2] + ";" + p[i + 3] + ";" + p[i + 4];
        (n == 38 ? pen_.fg : pen_.bg) = rgb;
        i += 4;
      }
    }
  }

  void LineFeed() {
    // Only a line feed on the region's bottom row scrolls; elsewhere the cursor moves down,
    // stopping at the last screen row.
    if (row != bottom_) {
      if (row < rows_) ++row;
      return;
    }
    ++scrolls;
    for (int r = top_; r < bottom_; ++r) {
      // Copying downward from top_ reads each next row before that row is overwritten.
      for (int c = 1; c <= columns_; ++c) cells_[(r - 1) * columns_ + c - 1] = At(r + 1, c);
    }
    for (int c = 1; c <= columns_; ++c) {
      Cell blank;
      // The new bottom line is blank but keeps the current background colour.
      blank.bg = pen_.bg;
      cells_[(bottom_ - 1) * columns_ + c - 1] = blank;
    }
  }

 public:
  // Counts scrolls of the region, so tests can tell that a line feed scrolled.
  int scrolls = 0;

 private:
  void Print(const std::string& glyph) {
    // Printing outside the screen is ignored, but the column still advances.
    if (row >= 1 && row <= rows_ && column >= 1 && column <= columns_) {
      Cell& cell = cells_[(row - 1) * columns_ + column - 1];
      cell = pen_;
      cell.glyph = glyph;
    }
    if (column < columns_) ++column;  // no auto-wrap: the cursor stays at the edge
  }

  int columns_, rows_;
  // bottom_ starts at the last row because rows_ is declared, and so initialised, before it.
  int top_ = 1, bottom_ = rows_;
  std::vector<Cell> cells_;
  Cell pen_;
};

}  // namespace toolkit::testing
