// The notes-file format: how a line splits into byte number and note, how
// lines fill the table, and the lines the views append.
#include "saveedit/format/description_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tavrik {
namespace {

using Table = std::array<std::string, kLastDescriptionEntry + 1>;

std::string Entry(const std::string& note) {
  return std::string("\xC6") + note;
}

TEST(DescriptionFile, LinesSplitIntoNumberAndNote) {
  struct Case {
    std::string line;
    std::optional<std::int64_t> number;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"16 Hit points", 16, "Hit points"},
      {"7", 7, ""},
      {"7 ", 7, ""},
      {"12    spaced   note   ", 12, "spaced   note"},
      {"", 0, ""},                                 // an empty line describes entry 0
      {" 9 leading blank", 0, "9 leading blank"},  // so does a line that starts with a blank
      {"abc note", 0, "note"},                     // no number at the start counts as 0
      {"12abc note", 12, "note"},                  // the number ends where the digits end
      {"2.5 half", 2, "half"},                     // nearest whole number, half to even
      {"3.5 half", 4, "half"},
      {"4.4", 4, ""},
      {"1e2 exponent", 100, "exponent"},
      {"-3 negative", -3, "negative"},
      {"+5 plus", 5, "plus"},
      {"99999999999 huge", std::nullopt, "huge"},
      {"130\tTab stays in the number", 130, "stays in the number"},
  };
  for (const Case& c : cases) {
    const DescriptionLine parsed = ParseDescriptionLine(c.line);
    EXPECT_EQ(parsed.number, c.number) << "line: " << c.line;
    EXPECT_EQ(parsed.note, c.note) << "line: " << c.line;
  }
}

TEST(DescriptionFile, LaterLinesReplaceEarlierOnesAndNothingIsCleared) {
  Table table;
  table[3] = Entry("kept from before");
  table[5] = Entry("old");
  const std::vector<std::string> lines = {"5 first", "7", "5 second", "0 zero"};
  EXPECT_TRUE(ApplyDescriptionLines(lines, table).empty());
  EXPECT_EQ(table[5], Entry("second"));
  EXPECT_EQ(table[7], "\xC6");  // a null line marks the byte known, without a note
  EXPECT_EQ(table[0], Entry("zero"));
  EXPECT_EQ(table[3], Entry("kept from before"));
  EXPECT_EQ(table[4], "");

  const Table once = table;
  ApplyDescriptionLines(lines, table);
  EXPECT_EQ(table, once);  // loading again changes nothing
}

TEST(DescriptionFile, NumbersOutsideTheTableAreSkippedAndReported) {
  Table table;
  const std::vector<std::string> lines = {"131 too far", "130 last", "-1 negative",
                                          "99999999999999 way too far", "0 first"};
  const std::vector<SkippedDescriptionLine> skipped = ApplyDescriptionLines(lines, table);
  ASSERT_EQ(skipped.size(), 3u);
  EXPECT_EQ(skipped[0].lineNumber, 1);
  EXPECT_EQ(skipped[0].numberText, "131");
  EXPECT_EQ(skipped[1].lineNumber, 3);
  EXPECT_EQ(skipped[1].numberText, "-1");
  EXPECT_EQ(skipped[2].lineNumber, 4);
  EXPECT_EQ(skipped[2].numberText, "999999999999");  // quoted only in part
  EXPECT_EQ(table[130], Entry("last"));
  EXPECT_EQ(table[0], Entry("first"));
  EXPECT_EQ(SkippedLineNote("descfl01.lst", skipped[0]),
            "descfl01.lst line 1: 131 is not a byte number 0 to 130, line skipped");
}

TEST(DescriptionFile, NullLinesHoldOnlyTheNumber) {
  EXPECT_EQ(NullDescriptionLine(16), "16");
  EXPECT_EQ(NullDescriptionLine(-4), "-4");
  EXPECT_EQ(NullDescriptionLine(130), "130");
  // What the views append loads back as the entry with an empty note.
  Table table;
  const std::vector<std::string> lines = {NullDescriptionLine(42)};
  ApplyDescriptionLines(lines, table);
  EXPECT_EQ(table[42], "\xC6");
}

}  // namespace
}  // namespace tavrik
