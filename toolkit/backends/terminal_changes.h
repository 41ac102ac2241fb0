// Which screen cells the terminal renderer has to look at again. The
// display's damage marks say what was written since the last frame; on the
// graphics screen much of that is written back as it was (the whole map
// drawn again after a clear), so each damaged cell's character, colours
// and pixels are compared with what they were at the last frame, and only
// a cell that differs counts as changed. The text kind, and a graphics
// screen whose cells are not 8 pixels wide, use the damage marks as they are.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/display.h"

namespace toolkit {

class ChangedCells {
 public:
  // Takes the display's damage for one frame; `everything` when the frame
  // repaints every cell anyway (what is there now is then remembered).
  void Take(const Display& display, bool everything);
  bool Changed(const Display& display, int row, int column) const {
    if (!compared_) return display.Damaged(row, column);
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return false;
    return changed_[static_cast<std::size_t>(row - 1) * columns_ + (column - 1)] != 0;
  }
  bool RowChanged(const Display& display, int row) const {
    if (!compared_) return display.RowDamaged(row);
    return row >= 1 && row <= rows_ && changedRows_[static_cast<std::size_t>(row - 1)] != 0;
  }

 private:
  // Compares cell `index` (row r, column c) with its copy and updates it.
  bool Compare(const Display& display, int r, int c, bool remember);

  bool compared_ = false;
  int columns_ = 0, rows_ = 0, cellHeight_ = 0;
  std::vector<Cell> cells_;                // as at the last frame
  std::vector<std::uint64_t> pixels_;      // per cell, one word per pixel row
  std::vector<std::uint8_t> changed_;      // per cell, this frame
  std::vector<std::uint8_t> changedRows_;  // per row, this frame
};

}  // namespace toolkit
