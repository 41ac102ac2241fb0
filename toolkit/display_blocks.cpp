// Small blocks (the map's 7 x 7 images) put one pixel row at a time as
// 64-bit words, on a graphics screen whose character boxes are 8 pixels
// wide: each row of the block lands in at most two boxes side by side.
#include <algorithm>
#include <bit>
#include <cstring>

#include "toolkit/display.h"

namespace toolkit {

bool Display::PutSmallBlock(int x, int y, const PixelBlock& block) {
  const int width = block.width;
  const int h = wordBoxHeight_;
  if (h == 0 || width < 1 || width > 8 || block.height > h || x < 0 || x + width > kPixelWidth) {
    return false;
  }
  const int y1 = std::max(y, 0);
  const int y2 = std::min(y + block.height, kPixelHeight) - 1;
  if (y1 > y2) return true;
  constexpr std::uint64_t kColours = 0x0F0F0F0F0F0F0F0FULL;
  const int boxX = x & ~7;
  const int shift = 8 * (x - boxX);
  const std::uint64_t rowMask = width == 8 ? ~0ULL : (1ULL << (8 * width)) - 1;
  const std::uint64_t maskLeft = rowMask << shift;
  const std::uint64_t maskRight = shift != 0 ? rowMask >> (64 - shift) : 0;
  const std::uint8_t* end = block.pixels.data() + block.pixels.size();
  const bool eightOrMore = block.pixels.size() >= 8;
  // What changed, by band of text rows (the block spans at most two) and
  // by box (left, right). A drawn pixel holds its colour alone, so a
  // changed word also tells where text showed before.
  std::uint64_t differ[2][2] = {};
  const int firstBand = y1 / h;
  const int secondBand = (firstBand + 1) * h;  // first pixel row of the next band
  std::uint64_t left = 0, right = 0;           // of the band being drawn
  const std::uint8_t* from = &block.pixels[static_cast<std::size_t>(y1 - y) * width];
  std::uint8_t* row = &pixels_[PixelIndex(boxX, y1)];
  const std::uint64_t keep = kColours & rowMask;
  for (int py = y1; py <= y2; ++py, from += width, row += kPixelWidth) {
    // Eight bytes from the row's start, or (near the block's end) the eight
    // that end the block, moved down to start at the row.
    std::uint64_t source;
    const std::ptrdiff_t rest = end - from;
    if (rest >= 8) {
      std::memcpy(&source, from, sizeof source);
    } else if (eightOrMore) {
      std::memcpy(&source, end - 8, sizeof source);
      source >>= 8 * (8 - rest);
    } else {
      source = 0;
      for (int i = 0; i < width; ++i) source |= static_cast<std::uint64_t>(from[i]) << (8 * i);
    }
    source &= keep;
    if (py == secondBand) {
      differ[0][0] = left;
      differ[0][1] = right;
      left = right = 0;
    }
    std::uint64_t now;
    std::memcpy(&now, row, sizeof now);
    std::uint64_t next = (now & ~maskLeft) | (source << shift);
    left |= now ^ next;
    std::memcpy(row, &next, sizeof next);
    if (maskRight != 0) {
      std::memcpy(&now, row + 8, sizeof now);
      next = (now & ~maskRight) | (source >> (64 - shift));
      right |= now ^ next;
      std::memcpy(row + 8, &next, sizeof next);
    }
  }
  const int lastBand = y2 >= secondBand ? 1 : 0;
  differ[lastBand][0] = left;
  differ[lastBand][1] = right;
  for (int band = 0; band < 2; ++band) {
    for (int side = 0; side < 2; ++side) {
      if (differ[band][side] == 0) continue;
      const int row = firstBand + band;
      const std::size_t box = static_cast<std::size_t>(row) * columns_ + boxX / 8 + side;
      intact_[box] = 0;
      damage_[box] = 1;
      rowDamage_[static_cast<std::size_t>(row)] = 1;
      anyDamage_ = true;
    }
  }
  return true;
}

void Display::OverwriteBlock(int x, int y, const PixelBlock& block) {
  if (kind_ != ScreenKind::kGraphics) return;
  if (block.pixels.size() < static_cast<std::size_t>(block.width) * block.height) return;
  const int x1 = std::max(x, 0);
  const int y1 = std::max(y, 0);
  const int x2 = std::min(x + block.width, kPixelWidth) - 1;
  const int y2 = std::min(y + block.height, kPixelHeight) - 1;
  if (x1 > x2 || y1 > y2) return;
  const auto width = static_cast<std::size_t>(x2 - x1 + 1);
  for (int py = y1; py <= y2; ++py) {
    // A colour byte alone is a drawn pixel: no text shows there.
    std::memcpy(&pixels_[PixelIndex(x1, py)],
                &block.pixels[static_cast<std::size_t>(py - y) * block.width + (x1 - x)], width);
  }
  const int h = CellHeightPixels();
  for (int row = y1 / h; row <= y2 / h && row < rows_; ++row) {
    for (int column = x1 * columns_ / kPixelWidth;
         column <= x2 * columns_ / kPixelWidth && column < columns_; ++column) {
      const std::size_t box = static_cast<std::size_t>(row) * columns_ + column;
      intact_[box] = 0;
      damage_[box] = 1;
    }
    rowDamage_[static_cast<std::size_t>(row)] = 1;
  }
  anyDamage_ = true;
}

}  // namespace toolkit
