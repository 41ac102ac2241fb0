// Sixel and kitty bytes of the graphics screen.
#include "toolkit/backends/terminal_pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "toolkit/png_image.h"

namespace toolkit {
namespace {

// ChangedCellRects rounds each rectangle up to whole bands of this height, so an update drawn as a
// sixel image starts and ends on band edges, except where it is cut at the picture's bottom.
constexpr int kBand = 6;                   // pixels per sixel band
constexpr std::size_t kKittyChunk = 4096;  // base64 bytes per kitty escape

// Each group of three bytes becomes four digits, and a short last group is padded with '='. For
// example, two bytes give three digits and one '='. An empty input gives an empty string.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for each started group of three: 5 bytes reserve (5 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t b0 = bytes[i];
    const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    // The 24 bits of the group, with missing bytes as zero, are read six bits at a time from the
    // top.
    const std::uint32_t n = (b0 << 16) | (b1 << 8) | b2;
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    // A third digit exists only when the group has a second byte, and a fourth only with a third
    // byte; otherwise '=' stands in its place.
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// A payload split over as many escapes as the protocol's chunk size needs;
// the first carries the control keys, each but the last says "m=1".
std::string KittyChunks(const std::string& keys, const std::string& payload) {
  std::string out;
  std::size_t pos = 0;
  bool first = true;
  // A do-while, so an empty payload still yields one escape that carries the keys and m=0. For
  // example, 9000 bytes go out as 4096, 4096 and 808, and only the last says m=0.
  do {
    const std::size_t n = std::min(kKittyChunk, payload.size() - pos);
    const bool more = pos + n < payload.size();
    out += "\x1B_G";
    if (first) out += keys + ",";
    out += more ? "m=1;" : "m=0;";
    out.append(payload, pos, n);
    out += "\x1B\\";
    pos += n;
    first = false;
  } while (pos < payload.size());
  return out;
}

// Copies `rect` out of the picture into a new picture of the rectangle's size, row by row.
Picture Crop(const Picture& picture, const PixelRect& rect) {
  Picture part;
  part.width = rect.width;
  part.height = rect.height;
  part.pixels.resize(static_cast<std::size_t>(rect.width) * rect.height);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      part.pixels[static_cast<std::size_t>(y) * rect.width + x] =
          picture.At(rect.x + x, rect.y + y);
    }
  }
  return part;
}

// A sixel character repeated `count` times, run-length coded where shorter.
void PutRun(std::string& out, char ch, int count) {
  // "!4x" is three characters against four, and at three it would be no shorter, so runs of three
  // or fewer are written plainly.
  if (count > 3) {
    out += '!' + std::to_string(count) + ch;
  } else {
    out.append(static_cast<std::size_t>(count), ch);
  }
}

}  // namespace

std::string SixelImage(const Picture& picture, const PixelRect& rect) {
  // The raster attributes give a 1:1 aspect and the rectangle's size. With the second parameter 1,
  // sixel bits left at 0 keep what the terminal already shows. That is why every colour that
  // appears in a band is drawn below, so each pixel gets its own colour.
  std::string out =
      "\x1BP0;1;0q\"1;1;" + std::to_string(rect.width) + ";" + std::to_string(rect.height);
  // Only colours that occur in the rectangle get a register defined.
  std::array<bool, 16> used{};
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) used[picture.At(x, y) & 0x0F] = true;
  }
  // Colour registers in percent of full intensity, rounded.
  for (int c = 0; c < 16; ++c) {
    if (!used[static_cast<std::size_t>(c)]) continue;
    const Rgb rgb = kVgaPalette[static_cast<std::size_t>(c)];
    // Rounds to the nearest percent: 170 gives 17127 / 255 = 67, and 255 gives 100.
    const auto percent = [](int v) { return std::to_string((v * 100 + 127) / 255); };
    out += "#" + std::to_string(c) + ";2;" + percent(rgb.r) + ";" + percent(rgb.g) + ";" +
           percent(rgb.b);
  }
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(rect.width));
  for (int band = 0; band * kBand < rect.height; ++band) {
    // '-' moves the sixel cursor to the start of the next band, and '$' returns to the start of
    // the same band so the next colour is laid over it.
    if (band > 0) out += '-';
    const int y0 = rect.y + band * kBand;
    // The last band may be shorter: a height of 20 gives bands of 6, 6, 6 and 2 rows.
    const int rows = std::min(kBand, rect.y + rect.height - y0);
    std::array<bool, 16> inBand{};
    for (int k = 0; k < rows; ++k) {
      for (int x = rect.x; x < rect.x + rect.width; ++x)
        inBand[picture.At(x, y0 + k) & 0x0F] = true;
    }
    bool firstColour = true;
    for (int c = 0; c < 16; ++c) {
      if (!inBand[static_cast<std::size_t>(c)]) continue;
      if (!firstColour) out += '$';
      firstColour = false;
      out += '#' + std::to_string(c);
      for (int x = 0; x < rect.width; ++x) {
        std::uint8_t b = 0;
        for (int k = 0; k < rows; ++k) {
          // Bit k stands for pixel row k of the band, and '?' plus the bits gives the sixel
          // character.
          if ((picture.At(rect.x + x, y0 + k) & 0x0F) == c) b |= static_cast<std::uint8_t>(1 << k);
        }
        bits[static_cast<std::size_t>(x)] = b;
      }
      int end = rect.width;
      while (end > 0 && bits[static_cast<std::size_t>(end - 1)] == 0) --end;
      for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end &&
               bits[static_cast<std::size_t>(x + run)] == bits[static_cast<std::size_t>(x)])
          ++run;
        PutRun(out, static_cast<char>('?' + bits[static_cast<std::size_t>(x)]), run);
        x += run;
      }
    }
  }
  out += "\x1B\\";
  return out;
}

std::string KittyImage(const Picture& picture, int id) {
  // Sends a PNG under this id, with placement 1 and responses suppressed, and C=1 keeps the cursor
  // where it was.
  const std::string keys = "a=T,f=100,i=" + std::to_string(id) + ",p=1,q=2,C=1";
  return KittyChunks(keys, Base64(EncodePng(picture)));
}

std::string KittyFrameEdit(const Picture& picture, const PixelRect& rect, int id) {
  // Edits frame 1 of the image at pixel offset (x, y), and X=1 replaces the pixels there instead
  // of blending them.
  const std::string keys = "a=f,r=1,f=100,i=" + std::to_string(id) +
                           ",x=" + std::to_string(rect.x) + ",y=" + std::to_string(rect.y) +
                           ",X=1,q=2";
  return KittyChunks(keys, Base64(EncodePng(Crop(picture, rect))));
}

std::string KittyDelete(int id) {
  return "\x1B_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1B\\";
}

std::vector<PixelRect> ChangedCellRects(const Picture& before, const Picture& after, int cellWidth,
                                        int cellHeight) {
  std::vector<PixelRect> rects;
  // Pictures of different sizes, or an unusable cell size, give one rectangle covering the whole
  // `after` picture, or none if that picture is empty.
  if (before.width != after.width || before.height != after.height || cellWidth <= 0 ||
      cellHeight <= 0) {
    if (after.width > 0 && after.height > 0) rects.push_back({0, 0, after.width, after.height});
    return rects;
  }
  // Rounds up, so a partial cell at the right or bottom edge still counts as a cell.
  const int columns = (after.width + cellWidth - 1) / cellWidth;
  const int rows = (after.height + cellHeight - 1) / cellHeight;
  std::vector<std::uint8_t> changed(static_cast<std::size_t>(columns) * rows, 0);
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      if (before.At(x, y) != after.At(x, y)) {
        changed[static_cast<std::size_t>(y / cellHeight) * columns + x / cellWidth] = 1;
      }
    }
  }
  // Runs of changed cells in each row (a gap of one cell joins two runs),
  // then runs of the same columns in consecutive rows joined.
  struct Run {
    int row, first, last;
  };
  std::vector<Run> runs;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!changed[static_cast<std::size_t>(r) * columns + c]) continue;
      // Joins when the gap is at most one cell: a run ending at 3 takes in a changed cell at 5
      // (cell 4 is sent as well), but a changed cell at 6 starts a new run.
      if (!runs.empty() && runs.back().row == r && c - runs.back().last <= 2) {
        runs.back().last = c;
      } else {
        runs.push_back({r, c, c});
      }
    }
  }
  std::vector<std::pair<Run, int>> blocks;  // run and its last row
  for (const Run& run : runs) {
    bool joined = false;
    // A run extends a block only when it lies in the row directly below and spans exactly the same
    // columns; any other run starts a block of its own.
    for (auto& block : blocks) {
      if (block.second == run.row - 1 && block.first.first == run.first &&
          block.first.last == run.last) {
        block.second = run.row;
        joined = true;
        break;
      }
    }
    if (!joined) blocks.push_back({run, run.row});
  }
  for (const auto& [run, lastRow] : blocks) {
    PixelRect rect;
    rect.x = run.first * cellWidth;
    rect.y = run.row * cellHeight;
    // The width is cut at the picture's right edge.
    rect.width = std::min(after.width, (run.last + 1) * cellWidth) - rect.x;
    const int bottom = std::min(after.height, (lastRow + 1) * cellHeight);
    // Rounds the height up to whole bands, cut at the bottom. One row of 16-pixel cells becomes 18
    // pixels tall, taking two pixel rows of the cells below, which are drawn from `after` as well.
    const int bands = (bottom - rect.y + kBand - 1) / kBand;
    rect.height = std::min(after.height, rect.y + bands * kBand) - rect.y;
    rects.push_back(rect);
  }
  return rects;
}

PictureCells CellsForPicture(int pictureWidth, int pictureHeight, int cellWidth, int cellHeight,
                             PictureProtocol protocol) {
  PictureCells cells;
  // A zero or negative cell size gives 0 columns and 0 rows.
  if (cellWidth <= 0 || cellHeight <= 0) return cells;
  cells.columns = (pictureWidth + cellWidth - 1) / cellWidth;
  cells.rows = (pictureHeight + cellHeight - 1) / cellHeight;
  // For example, a 640x480 picture in 8x16 cells needs 80x30 cells, or 80x31 as a sixel picture.
  if (protocol == PictureProtocol::kSixel) ++cells.rows;
  return cells;
}

void PictureRenderer::Configure(PictureProtocol protocol, int cellWidth, int cellHeight,
                                bool frameEdits) {
  // A new protocol or cell size makes the next Render send the whole picture.
  if (protocol != protocol_ || cellWidth != cellWidth_ || cellHeight != cellHeight_) shown_ = false;
  protocol_ = protocol;
  // Clamped to at least 1, so MoveTo never divides by zero.
  cellWidth_ = std::max(cellWidth, 1);
  cellHeight_ = std::max(cellHeight, 1);
  frameEdits_ = frameEdits;
}

std::string PictureRenderer::MoveTo(int x, int y) const {
  // Maps a pixel to its 1-based cell: (20, 40) in 8x16 cells is row 3, column 3. Rectangle origins
  // lie on cell corners, so the position is exact.
  return "\x1B[" + std::to_string(y / cellHeight_ + 1) + ";" + std::to_string(x / cellWidth_ + 1) +
         "H";
}

std::string PictureRenderer::Render(const Picture& picture, bool whole) {
  std::string out;
  // Nothing is sent, and shown_ and last_ stay as they were.
  if (protocol_ == PictureProtocol::kText) return out;
  const PixelRect all{0, 0, picture.width, picture.height};
  if (whole || !shown_ || picture.width != last_.width || picture.height != last_.height) {
    out += MoveTo(0, 0);
    out += protocol_ == PictureProtocol::kSixel ? SixelImage(picture, all)
                                                : KittyImage(picture, kImageId);
  } else {
    const std::vector<PixelRect> rects = ChangedCellRects(last_, picture, cellWidth_, cellHeight_);
    // Without frame edits, any change sends the whole image again under the same id. With no
    // change, `rects` is empty and nothing is sent.
    if (protocol_ == PictureProtocol::kKitty && !frameEdits_ && !rects.empty()) {
      out += MoveTo(0, 0) + KittyImage(picture, kImageId);
    } else {
      for (const PixelRect& rect : rects) {
        out += MoveTo(rect.x, rect.y);
        out += protocol_ == PictureProtocol::kSixel ? SixelImage(picture, rect)
                                                    : KittyFrameEdit(picture, rect, kImageId);
      }
    }
  }
  shown_ = true;
  // Kept so that the next Render sends only what differs from this picture.
  last_ = picture;
  return out;
}

std::string PictureRenderer::Remove() {
  const bool was = shown_;
  shown_ = false;
  // Only a kitty image has bytes to delete; sixel pixels stay until the caller repaints the text.
  if (was && protocol_ == PictureProtocol::kKitty) return KittyDelete(kImageId);
  return {};
}

}  // namespace toolkit
