// PSF1 console fonts read through zlib, which also reads uncompressed files.
#include "toolkit/vga_font.h"

#include <zlib.h>

namespace toolkit {
namespace {

constexpr std::uint8_t kPsf1Magic0 = 0x36;
constexpr std::uint8_t kPsf1Magic1 = 0x04;
constexpr int kGlyphs = 256;
// A PSF1 file of 512 glyphs with a Unicode table is well under this.
constexpr std::size_t kMaxFontBytes = 1 << 20;

std::string MissingFontMessage(const std::string& path, const std::string& why) {
  return "Cannot read the font " + path + ": " + why +
         " (the fonts come with the Debian package console-data)";
}

// gzread passes uncompressed files through unchanged, so plain and gzip fonts share this path. The
// limit is checked after each 4096-byte chunk, so an oversized file is refused at most one chunk
// past kMaxFontBytes. The file is closed before every throw.
std::vector<std::uint8_t> ReadGzipFile(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw FontError(MissingFontMessage(path, "cannot open it"));
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  for (;;) {
    const int got = gzread(file, buffer, sizeof buffer);
    if (got < 0) {
      gzclose(file);
      throw FontError(MissingFontMessage(path, "damaged compressed data"));
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > kMaxFontBytes) {
      gzclose(file);
      throw FontError(MissingFontMessage(path, "too large for a console font"));
    }
  }
  gzclose(file);
  return bytes;
}

VgaFont LoadConsoleFont(const char* name) {
  return LoadPsfFont(std::string(kConsoleFontFolder) + "/" + name);
}

}  // namespace

VgaFont LoadPsfFont(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadGzipFile(path);
  if (bytes.size() < 4 || bytes[0] != kPsf1Magic0 || bytes[1] != kPsf1Magic1) {
    throw FontError(MissingFontMessage(path, "not a PSF1 font"));
  }
  VgaFont font;
  // Byte 3 of the header is the glyph height. With height 16 the 256 glyphs take 4096 bytes, so
  // the file must hold at least 4100; glyphs past the first 256, and anything after them, are left
  // out.
  font.height = bytes[3];
  const std::size_t glyphBytes = static_cast<std::size_t>(kGlyphs) * font.height;
  if (font.height == 0 || bytes.size() < 4 + glyphBytes) {
    throw FontError(MissingFontMessage(path, "the glyphs are cut short"));
  }
  font.glyphs.assign(bytes.begin() + 4,
                     bytes.begin() + 4 + static_cast<std::ptrdiff_t>(glyphBytes));
  return font;
}

VgaFont ComposeFont8x8(const VgaFont& cp865, const VgaFont& cp850) {
  VgaFont font = cp865;
  struct Borrowed {
    std::uint8_t code;  // in code page 437
    std::uint8_t from;  // in cp850
  };
  constexpr Borrowed kBorrowed[] = {{0x9B, 0xBD}, {0x9D, 0xBE}, {0xAF, 0xAF}};
  for (const Borrowed& b : kBorrowed) {
    // Only the rows both fonts have are copied, so a shorter cp850 leaves the lower rows of the
    // borrowed glyphs as cp865 had them.
    for (int y = 0; y < font.height && y < cp850.height; ++y) {
      font.glyphs[static_cast<std::size_t>(b.code) * font.height + y] = cp850.Row(b.from, y);
    }
  }
  return font;
}

// A function-local static whose initialiser throws stays uninitialised, which is why a later call
// reads the file again.
const VgaFont& Font8x16() {
  static const VgaFont font = LoadConsoleFont("default8x16.psf.gz");
  return font;
}

const VgaFont& Font8x8() {
  static const VgaFont font =
      ComposeFont8x8(LoadConsoleFont("cp865-8x8.psf.gz"), LoadConsoleFont("cp850-8x8.psf.gz"));
  return font;
}

}  // namespace toolkit
