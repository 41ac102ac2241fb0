// The settings file as text.
#include <gtest/gtest.h>

#include "saveedit/format/config_file.h"

namespace tavrik {
namespace {

// Each value is written in the order of ConfigValues, with a blank before a non-negative number or
// a minus sign before a negative one, then a blank and CR LF.
TEST(ConfigText, WritesNineItemsWithSignPositionAndCrLf) {
  ConfigValues values{3, 4, -1, 8, 2, -5, 200, 0, 32000};
  EXPECT_EQ(FormatConfigText(values),
            " 3 \r\n 4 \r\n-1 \r\n 8 \r\n 2 \r\n-5 \r\n 200 \r\n 0 \r\n 32000 \r\n");
}

// Blanks, commas, bare LF and CR LF all separate values, and none of these forms raises a note.
// Written text reads back unchanged.
TEST(ConfigText, ReadsWrittenFormBareLinesAndOneLineAlike) {
  ConfigValues expected{0, 3, -1, 7, 4, 10, 900, -3, 30000};
  const char* texts[] = {
      " 0 \r\n 3 \r\n-1 \r\n 7 \r\n 4 \r\n 10 \r\n 900 \r\n-3 \r\n 30000 \r\n",
      "0\n3\n-1\n7\n4\n10\n900\n-3\n30000\n",
      "0 3 -1 7 4 10 900 -3 30000",
      "0,3,-1,7,4,10,900,-3,30000\r\n",
  };
  for (const char* text : texts) {
    ConfigReadResult result = ParseConfigText(text, "VORN2ED.CFG");
    EXPECT_EQ(result.values, expected) << text;
    EXPECT_TRUE(result.notes.empty()) << text;
  }
  EXPECT_EQ(ParseConfigText(FormatConfigText(expected), "X").values, expected);
}

// A bad or missing item takes its default. "2 3" fills the seven missing items with a single note,
// while the out-of-range 40000 and the unreadable "x" get one note each.
TEST(ConfigText, BadOrMissingValuesFallBackWithOneNoteEach) {
  struct Case {
    const char* text;
    ConfigValues expected;
    std::size_t notes;
  };
  ConfigValues defaults;
  const Case cases[] = {
      {"", defaults, 1},
      {"2 3", ConfigValues{2, 3, 0, 0, 0, 1, 32000, 1, 32000}, 1},
      {"1 9 0 0 0 1 2 3 4", ConfigValues{1, 1, 0, 0, 0, 1, 2, 3, 4}, 1},  // video mode 9
      {"7 1 1 9 0 1 2 3 4", ConfigValues{1, 1, 0, 0, 0, 1, 2, 3, 4}, 3},  // house, flag, sort
      {"1 1 0 0 0 40000 x 3 4", ConfigValues{1, 1, 0, 0, 0, 1, 32000, 3, 4}, 2},
  };
  for (const Case& c : cases) {
    ConfigReadResult result = ParseConfigText(c.text, "VORN2ED.CFG");
    EXPECT_EQ(result.values, c.expected) << c.text;
    EXPECT_EQ(result.notes.size(), c.notes) << c.text;
  }
  // The note names the setting whose value was refused.
  EXPECT_NE(ParseConfigText("1 9 0 0 0 1 2 3 4", "VORN2ED.CFG").notes[0].find("video mode"),
            std::string::npos);
}

}  // namespace
}  // namespace tavrik
