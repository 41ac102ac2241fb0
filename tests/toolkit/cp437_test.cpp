/*
 * Tests conversion between code-page-437 bytes and Unicode or UTF-8: sample code points, distinct
 * glyphs and lossless round trips for codes 1 to 255, whole-string conversion with '?' for
 * anything that cannot be mapped, and DecodeUtf8 stepping through one character at a time.
 */
#include "toolkit/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace toolkit {
namespace {

TEST(Cp437Test, KnownCodesMapToTheirGlyphs) {
  struct Case {
    int code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x0D, U'\u266A'}, {0x1F, U'\u25BC'}, {0x20, U' '},
      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9B, U'\u00A2'},
      {0xAE, U'\u00AB'}, {0xAF, U'\u00BB'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'},
      {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'},
      {0xEE, U'\u03B5'}, {0xF0, U'\u2261'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'},
      {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.unicode) << "code " << c.code;
  }
}

TEST(Cp437Test, EveryCodeFrom1UpIsADistinctCharacterThatRoundTrips) {
  std::set<char32_t> seen;
  // Code 0 is skipped because it maps to the same space as 0x20 and would count as a duplicate.
  for (int code = 1; code < 256; ++code) {
    char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(cp).second) << "duplicate glyph for code " << code;
    std::string utf8 = Cp437ToUtf8(static_cast<std::uint8_t>(code));
    EXPECT_EQ(Utf8ToCp437(utf8), std::string(1, static_cast<char>(code))) << "code " << code;
    EXPECT_EQ(UnicodeToCp437(cp), code);
  }
}

TEST(Cp437Test, TextConvertsBothWays) {
  const std::string frame = "\xC9\xCD\xCD\xBB Hi";
  EXPECT_EQ(Cp437ToUtf8(frame), "╔══╗ Hi");
  EXPECT_EQ(Utf8ToCp437("╔══╗ Hi"), frame);
  // Characters outside the code page, and broken UTF-8, become '?'.
  EXPECT_EQ(Utf8ToCp437("a€b"), "a?b");
  // A three-byte sequence cut short after two bytes turns each leftover byte into its own '?'.
  EXPECT_EQ(Utf8ToCp437("a\xE2\x95"), "a??");
  EXPECT_EQ(Utf8ToCp437("\xFFz"), "?z");
}

// Each call advances pos past exactly one character, here a two-byte, a four-byte and a one-byte
// one, ending at the string's size.
TEST(Cp437Test, DecodeUtf8StepsOverOneCharacter) {
  std::string text = "\xC3\xBF\xF0\x9F\x98\x80x";
  std::size_t pos = 0;
  char32_t cp = 0;
  ASSERT_TRUE(DecodeUtf8(text, pos, cp));
  EXPECT_EQ(cp, U'\u00FF');
  ASSERT_TRUE(DecodeUtf8(text, pos, cp));
  EXPECT_EQ(cp, U'\U0001F600');
  ASSERT_TRUE(DecodeUtf8(text, pos, cp));
  EXPECT_EQ(cp, U'x');
  EXPECT_EQ(pos, text.size());
}

}  // namespace
}  // namespace toolkit
