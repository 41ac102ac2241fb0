// Damaged cells that really changed since the last frame.
#include "toolkit/backends/terminal_changes.h"

#include <algorithm>
#include <cstring>

namespace toolkit {

// Cells are stored row-major. Each cell keeps cellHeight_ 64-bit words, one per pixel row of its 8
// bytes. With `remember`, the cell counts as changed and is only copied. Once a difference is
// found, the remaining rows are still copied so the stored frame matches the display.
bool ChangedCells::Compare(const Display& display, int r, int c, bool remember) {
  const std::size_t index = static_cast<std::size_t>(r - 1) * columns_ + (c - 1);
  const Cell& cell = display.At(r, c);
  bool same = !remember && cells_[index] == cell;
  cells_[index] = cell;
  std::uint64_t* words = &pixels_[index * static_cast<std::size_t>(cellHeight_)];
  const std::uint8_t* pixels = display.PixelRow((r - 1) * cellHeight_) + (c - 1) * 8;
  // Compared until the first difference, copied from there on.
  int j = 0;
  for (; same && j < cellHeight_; ++j, pixels += Display::kPixelWidth) {
    std::uint64_t word;
    std::memcpy(&word, pixels, sizeof word);
    same = words[j] == word;
    words[j] = word;
  }
  for (; j < cellHeight_; ++j, pixels += Display::kPixelWidth) {
    std::memcpy(&words[j], pixels, sizeof words[j]);
  }
  return !same;
}

void ChangedCells::Take(const Display& display, bool everything) {
  // Comparison happens only for a graphics screen whose 8-byte columns span exactly kPixelWidth
  // and whose rows fit within kPixelHeight. Otherwise it returns before anything stored is
  // changed.
  compared_ = display.Kind() == ScreenKind::kGraphics &&
              display.Columns() * 8 == Display::kPixelWidth &&
              display.Rows() * display.CellHeightPixels() <= Display::kPixelHeight;
  if (!compared_) return;
  const bool resized = columns_ != display.Columns() || rows_ != display.Rows() ||
                       cellHeight_ != display.CellHeightPixels();
  // New dimensions reallocate every buffer and force `everything`, so no cell is compared against
  // data from the old layout.
  if (resized) {
    columns_ = display.Columns();
    rows_ = display.Rows();
    cellHeight_ = display.CellHeightPixels();
    const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
    cells_.assign(cells, Cell{});
    pixels_.assign(cells * static_cast<std::size_t>(cellHeight_), 0);
    changed_.assign(cells, 0);
    changedRows_.assign(static_cast<std::size_t>(rows_), 0);
    everything = true;
  }
  for (int r = 1; r <= rows_; ++r) {
    std::uint8_t* changed = &changed_[static_cast<std::size_t>(r - 1) * columns_];
    std::uint8_t& rowChanged = changedRows_[static_cast<std::size_t>(r - 1)];
    if (!everything && !display.RowDamaged(r)) {
      // The row's flags are cleared only when it had some set, which avoids a fill for rows that
      // were already clear.
      if (rowChanged != 0) std::fill(changed, changed + columns_, 0);
      rowChanged = 0;
      continue;
    }
    rowChanged = 0;
    for (int c = 1; c <= columns_; ++c) {
      const bool differs =
          (everything || display.Damaged(r, c)) && Compare(display, r, c, everything);
      // With `everything`, every cell is marked as changed even when its contents are equal.
      changed[c - 1] = differs || everything ? 1 : 0;
      rowChanged |= changed[c - 1];
    }
  }
}

}  // namespace toolkit
