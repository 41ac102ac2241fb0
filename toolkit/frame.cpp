// Double-line frames.
#include "toolkit/frame.h"

#include <algorithm>
#include <string>

#include "toolkit/cp437.h"

namespace toolkit {

void DrawDoubleFrame(Console& console, int top, int left, int bottom, int right) {
  // Clamped at 0 for narrow boxes. With left 10 and right 20, inner is 9 and each row is 11
  // characters wide.
  const std::size_t inner = static_cast<std::size_t>(std::max(right - left - 1, 0));
  std::string edge(inner, cp437::kDoubleHorizontal);
  std::string side = std::string(1, cp437::kDoubleVertical) + std::string(inner, ' ') +
                     std::string(1, cp437::kDoubleVertical);
  // PutText cuts at the right edge of the screen and never scrolls.
  auto put = [&](int row, const std::string& text) {
    // Each row is cut to right-left+1 characters, so nothing lands past column `right`.
    std::size_t width = static_cast<std::size_t>(std::max(right - left + 1, 0));
    console.PutText(row, left, std::string_view(text).substr(0, width));
  };
  put(top, cp437::kDoubleTopLeft + edge + cp437::kDoubleTopRight);
  for (int row = top + 1; row <= bottom - 1; ++row) put(row, side);
  // A one-row box (bottom equal to top) gets only its top line.
  if (bottom > top) put(bottom, cp437::kDoubleBottomLeft + edge + cp437::kDoubleBottomRight);
  Display& display = console.display();
  // The cursor is re-set at its own position, only to hide it.
  display.SetCursor(display.CursorRow(), display.CursorColumn(), false);
}

}  // namespace toolkit
