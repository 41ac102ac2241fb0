// The VGA character sets the graphics screen draws its text with: the 8 x 16
// set of the 80 x 30 grid and the 8 x 8 set of the 80 x 60 grid, read at run
// time from the PSF1 console fonts of the Debian package console-data.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace toolkit {

// A 256-glyph font of 8-pixel-wide glyphs, glyph i drawing code page 437
// code i. Each glyph is `height` bytes, one per pixel row from the top; the
// high bit of a byte is the leftmost pixel. Invariant: glyphs.size() ==
// 256 * height.
struct VgaFont {
  static constexpr int kWidth = 8;
  int height = 0;
  std::vector<std::uint8_t> glyphs;

  std::uint8_t Row(std::uint8_t ch, int y) const {
    return glyphs[static_cast<std::size_t>(ch) * height + y];
  }
  // Whether pixel (x, y) of the glyph of `ch` is lit; x in 0..7, y in
  // 0..height-1.
  bool Bit(std::uint8_t ch, int x, int y) const { return (Row(ch, y) >> (7 - x)) & 1; }
};

// A font file that is missing or not a PSF1 font of at least 256 glyphs.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the console fonts live.
inline constexpr const char* kConsoleFontFolder = "/usr/share/consolefonts";

// Reads a PSF1 font, gzip-compressed or plain; the first 256 glyphs are
// kept. Throws FontError naming the file and what is wrong with it.
VgaFont LoadPsfFont(const std::string& path);

// The 8 x 8 set: cp865-8x8 is code page 437 except codes 0x9B, 0x9D and
// 0xAF, which cp850-8x8 holds at 0xBD, 0xBE and 0xAF.
VgaFont ComposeFont8x8(const VgaFont& cp865, const VgaFont& cp850);

// The two fonts of the graphics screen, read once on first use and kept.
// Throw FontError (telling which package to install) when a file is missing;
// a later call tries again.
const VgaFont& Font8x16();
const VgaFont& Font8x8();

}  // namespace toolkit
