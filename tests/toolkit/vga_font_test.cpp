/*
 * Checks the two built-in VGA fonts and the PSF1 loader. Known glyphs are compared row by row as
 * bytes, each byte one pixel row with the high bit on the left, and each font function must return
 * one shared instance. LoadPsfFont is fed files written into a temporary folder: a minimal valid
 * font, plus broken or missing ones whose FontError message must name the path and the reason.
 */
#include "toolkit/vga_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_folder.h"

namespace toolkit {
namespace {

struct GlyphCase {
  const char* font;
  std::uint8_t code;
  std::vector<std::uint8_t> rows;
};

const VgaFont& FontNamed(const std::string& name) {
  return name == "8x16" ? Font8x16() : Font8x8();
}

TEST(VgaFontTest, KnownGlyphsOfBothFonts) {
  const GlyphCase cases[] = {
      {"8x16",
       'A',
       {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00,
        0x00}},
      {"8x16", 0xDB, std::vector<std::uint8_t>(16, 0xFF)},
      {"8x16", ' ', std::vector<std::uint8_t>(16, 0x00)},
      {"8x8", 'A', {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
      {"8x8", 0xDB, std::vector<std::uint8_t>(8, 0xFF)},
      // The three codes the 8 x 8 set takes from cp850: cent, yen, ">>".
      {"8x8", 0x9B, {0x18, 0x18, 0x7E, 0xC0, 0xC0, 0x7E, 0x18, 0x18}},
      {"8x8", 0x9D, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x18}},
      {"8x8", 0xAF, {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00}},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " code " + std::to_string(c.code));
    const VgaFont& font = FontNamed(c.font);
    // A glyph table holds 256 characters of height rows each, one byte per row.
    ASSERT_EQ(font.height, static_cast<int>(c.rows.size()));
    ASSERT_EQ(font.glyphs.size(), 256u * font.height);
    for (int y = 0; y < font.height; ++y) EXPECT_EQ(font.Row(c.code, y), c.rows[y]) << "row " << y;
  }
  // Bit reads the high bit as the leftmost pixel.
  EXPECT_FALSE(Font8x8().Bit('A', 1, 0));
  // Row 0 of the 8x8 'A' is 0x38 = 00111000, so pixel 1 is unlit and pixel 2 lit; row 3 is 0xFE,
  // lit at 0 and unlit at 7.
  EXPECT_TRUE(Font8x8().Bit('A', 2, 0));
  EXPECT_TRUE(Font8x8().Bit('A', 0, 3));
  EXPECT_FALSE(Font8x8().Bit('A', 7, 3));
}

TEST(VgaFontTest, FontsAreLoadedOnce) {
  EXPECT_EQ(&Font8x16(), &Font8x16());
}

TEST(VgaFontTest, PlainPsfFilesAreReadToo) {
  testing::TempFolder folder;
  // A PSF1 header: the two magic bytes, a mode byte of 0 and a character height of 2, followed by
  // 256 glyphs of two rows each.
  std::string bytes = {0x36, 0x04, 0x00, 0x02};
  // Each glyph's first row is its own code and its second row the bitwise complement, so 0x41
  // gives rows 0x41 and 0xBE.
  for (int ch = 0; ch < 256; ++ch) bytes += {static_cast<char>(ch), static_cast<char>(~ch)};
  const VgaFont font = LoadPsfFont(folder.Write("tiny.psf", bytes).string());
  EXPECT_EQ(font.height, 2);
  EXPECT_EQ(font.Row(0x41, 0), 0x41);
  EXPECT_EQ(font.Row(0x41, 1), 0xBE);
}

TEST(VgaFontTest, BadFontFilesAreRefusedWithTheirNameAndWhy) {
  testing::TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"text.psf", "hello, world", "not a PSF1 font"},
      {"empty.psf", "", "not a PSF1 font"},
      {"short.psf", std::string{0x36, 0x04, 0x00, 0x10} + std::string(100, 'x'), "cut short"},
      {"zero.psf", std::string{0x36, 0x04, 0x00, 0x00}, "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write(c.name, c.bytes).string();
    try {
      LoadPsfFont(path);
      ADD_FAILURE() << "loaded";
    } catch (const FontError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
  try {
    // A missing file's error names the file and mentions console-data.
    LoadPsfFont((folder.Path() / "missing.psf.gz").string());
    ADD_FAILURE() << "loaded";
  } catch (const FontError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.psf.gz"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("console-data"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace toolkit
