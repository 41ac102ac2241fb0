// Laying a drawn grid out as half-block characters.
#include "toolkit/backends/terminal_text_map.h"

#include <algorithm>
#include <array>

namespace toolkit {

TextMapLayout PlanTextMap(const Display& display) {
  TextMapLayout layout;
  const PixelGrid& grid = display.Grid();
  if (display.Kind() != ScreenKind::kGraphics || grid.Empty()) return layout;
  const int cellWidth = Display::kPixelWidth / display.Columns();
  const int gridRight = grid.x + grid.columns * grid.cellPixels;  // first pixel right of it
  layout.gridColumns = grid.columns;
  layout.gridRows = (grid.rows + 1) / 2;
  layout.firstTextColumn = (gridRight + cellWidth - 1) / cellWidth + 1;
  // The column holding the grid's right edge shows what was drawn beside
  // it (a frame, a bar) as the half-block approximation of its pixels.
  if (gridRight % cellWidth != 0) --layout.firstTextColumn;
  layout.textColumns = display.Columns() - layout.firstTextColumn + 1;
  if (layout.textColumns <= 0 || layout.firstTextColumn < 1) return TextMapLayout{};
  layout.columns = layout.gridColumns + layout.textColumns;
  layout.rows = std::max(layout.gridRows, display.Rows());
  layout.usable = true;
  return layout;
}

int GridCellColour(const Display& display, const PixelGrid& grid, int column, int row) {
  const int x0 = grid.x + column * grid.cellPixels;
  const int y0 = grid.y + row * grid.cellPixels;
  const int centre = display.GetPixel(x0 + grid.cellPixels / 2, y0 + grid.cellPixels / 2);
  if (centre != 0) return centre;
  // Pixels off the framebuffer count as black, which counts for nothing.
  std::array<int, 16> count{};
  const int xStart = std::max(x0, 0);
  const int xEnd = std::min(x0 + grid.cellPixels, Display::kPixelWidth);
  for (int y = y0; y < y0 + grid.cellPixels; ++y) {
    const std::uint8_t* row = display.PixelRow(y);
    if (row == nullptr) continue;
    for (int x = xStart; x < xEnd; ++x) ++count[row[x] & 0x0F];
  }
  int best = 0;
  int bestCount = 0;
  for (int c = 1; c < 16; ++c) {
    if (count[c] > bestCount) {
      best = c;
      bestCount = count[c];
    }
  }
  return best;
}

}  // namespace toolkit
