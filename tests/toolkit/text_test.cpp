/*
 * Table-driven checks of the toolkit's text helpers: trimming spaces, upper-casing, padding to
 * three characters, fitting to a width, number items, picture-based number formatting and
 * whole-number parsing within a range. Each row gives an input and the exact result expected, and
 * failures print the input in quotes so leading and trailing spaces stay visible.
 */
#include "toolkit/text.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(TextTest, TrimmingAndCase) {
  struct Case {
    const char* input;
    const char* trimmed;
    const char* upperTrimmed;
    const char* padded;
  };
  // Trimming removes only spaces, not the tab, and upper-casing leaves the byte 0xE4 alone;
  // padding gives " 42" for two characters and " 7 " for one, and trims longer input.
  const Case cases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {" 5 ", "5", "5", " 5 "},
      {"42", "42", "42", " 42"},
      {"  7", "7", "7", " 7 "},
      {"1234", "1234", "1234", "1234"},
      {"  scen a\t ", "scen a\t", "SCEN A\t", "scen a\t"},
      {" \xE4x ", "\xE4x", "\xE4X", " \xE4x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimSpaces(c.input), c.trimmed) << '"' << c.input << '"';
    EXPECT_EQ(UpperTrim(c.input), c.upperTrimmed) << '"' << c.input << '"';
    EXPECT_EQ(PadToThree(c.input), c.padded) << '"' << c.input << '"';
  }
  EXPECT_EQ(UpperCase(" ab Cd "), " AB CD ");
}

TEST(TextTest, FitWidthCutsOrPads) {
  EXPECT_EQ(FitWidth("abc", 5), "abc  ");
  EXPECT_EQ(FitWidth("abcdef", 3), "abc");
  // A zero or negative width gives an empty string rather than failing.
  EXPECT_EQ(FitWidth("abc", 0), "");
  EXPECT_EQ(FitWidth("abc", -2), "");
}

TEST(TextTest, NumbersAsItems) {
  EXPECT_EQ(NumberItem(3), " 3 ");
  // A negative number carries its minus sign where a positive one gets a leading space; both end
  // with a space.
  EXPECT_EQ(NumberItem(-12), "-12 ");
  EXPECT_EQ(NumberItem(0), " 0 ");
  EXPECT_EQ(NumberDigits(-32768), "-32768");
  EXPECT_EQ(NumberDigits(500), "500");
}

TEST(TextTest, FormatUsingPictures) {
  struct Case {
    const char* picture;
    std::int64_t value;
    const char* expected;
  };
  // A value too wide for the picture is printed in full behind a '%', as 123456 in ##,###; the
  // minus sign takes a digit place, so -1234 fits ##,### but -12345 does not.
  const Case cases[] = {
      {"##,###", 12345, "12,345"},
      {"##,###", 500, "   500"},
      {"##,###", 123456, "%123,456"},
      {"##,###", -5, "    -5"},
      {"##,###", 0, "     0"},
      {"##,###", -1234, "-1,234"},
      {"##,###", -12345, "%-12,345"},
      {"#,###,###", 2048, "    2,048"},
      {"#,###,###", 1234567, "1,234,567"},
      {"#,###,###", 4294967295LL, "%4,294,967,295"},
      {"###", 42, " 42"},
      {"###", 1234, "%1234"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatUsing(c.picture, c.value), c.expected) << c.picture << " " << c.value;
  }
}

TEST(TextTest, ParseWholeNumber) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  };
  // With limits -32768 and 32767, empty or all-space text parses as 0, a sign and surrounding
  // spaces are accepted, and any other character or an out-of-range value fails. The value is
  // checked only when parsing succeeds.
  const Case cases[] = {
      {"", true, 0},
      {"   ", true, 0},
      {"123", true, 123},
      {" -45 ", true, -45},
      {"+7", true, 7},
      {"32767", true, 32767},
      {"-32768", true, -32768},
      {"32768", false, 0},
      {"-32769", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"-", false, 0},
      {"3.5", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    std::int64_t value = -999;
    EXPECT_EQ(ParseWholeNumber(c.text, -32768, 32767, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace toolkit
