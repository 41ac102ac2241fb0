// The archive tool's member commands (-t, -x, -r) over crafted archives.
#include "archive/member_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/archive/brannic_fixture.h"
#include "tests/archive/pak_test_support.h"

namespace {

using archive_test::AppendEntry;
using archive_test::AppendOffset;
using archive_test::BrannicTest;
using archive_test::BuildArchive;
using archive_test::Bytes;
using archive_test::BytesOf;
using archive_test::Lines;
using archive_test::PatternBytes;

// An archive whose index entries carry the given offsets (the data are
// `dataSize` pattern bytes after the index), for damage the tool never
// writes itself.
Bytes RawArchive(const std::vector<std::pair<std::int64_t, std::string>>& entries,
                 std::size_t dataSize) {
  std::size_t indexSize = 4;
  for (const auto& entry : entries) indexSize += entry.second.size() + 5;
  Bytes pak;
  // Offsets are given relative to the end of the index; negative ones lie
  // inside it.
  for (const auto& [offset, name] : entries) {
    AppendEntry(pak, static_cast<std::uint32_t>(static_cast<std::int64_t>(indexSize) + offset),
                name);
  }
  AppendOffset(pak, 0);
  const Bytes data = PatternBytes(dataSize, 9);
  pak.insert(pak.end(), data.begin(), data.end());
  return pak;
}

TEST_F(BrannicTest, TestNamesEveryProblemOfAnArchive) {
  struct Case {
    std::string label;
    Bytes pak;
    Lines problems;  // between "Testing X.PAK" and the verdict
  };
  Bytes tooMany;
  for (int i = 0; i < 401; ++i) AppendEntry(tooMany, 4000, "M" + std::to_string(i) + ".INI");
  AppendOffset(tooMany, 0);
  Bytes unterminated;
  AppendOffset(unterminated, 12000);
  unterminated.resize(12100, 'N');

  const std::vector<Case> cases = {
      {"sound, with an empty member in the middle and at the end",
       BuildArchive({{"A.INI", PatternBytes(30, 1)},
                     {"EMPTY.INI", {}},
                     {"B.INI", PatternBytes(12000, 2)},
                     {"LAST.INI", {}}}),
       {}},
      {"no members", Bytes(4, 0), {}},
      {"empty file", Bytes(), {}},
      {"last member starting past the end: the one before runs up to it",
       RawArchive({{0, "A.INI"}, {20, "B.INI"}}, 10),
       {"\"A.INI\" is damaged: it reaches past the end of X.PAK",
        "\"B.INI\" is damaged: it reaches past the end of X.PAK"}},
      {"offsets going back: the member before wraps past the end, the later one overlaps it",
       RawArchive({{0, "A.INI"}, {25, "B.INI"}, {10, "C.INI"}}, 30),
       {"\"B.INI\" is damaged: it reaches past the end of X.PAK",
        "\"C.INI\" is damaged: its bytes overlap those of \"A.INI\"",
        "\"C.INI\" is damaged: its bytes overlap those of \"B.INI\""}},
      {"first member over the index",
       RawArchive({{-3, "A.INI"}, {5, "B.INI"}}, 10),
       {"\"A.INI\" is damaged: its bytes start inside the index"}},
      {"unsafe names",
       RawArchive({{0, "../UP.INI"}, {1, "C:X.INI"}, {2, ""}, {3, "OK.INI"}}, 4),
       {"\"../UP.INI\" is not a plain file name", "\"C:X.INI\" is not a plain file name",
        "\"\" is not a plain file name"}},
      {"a name twice, in another case",
       BuildArchive({{"A.INI", BytesOf("a")}, {"B.INI", BytesOf("b")}, {"a.ini", BytesOf("c")}}),
       {"\"a.ini\" is in the archive twice (members 1 and 3)"}},
      {"401 members", tooMany, {"X.PAK holds more than 400 members"}},
      {"name runs past 10,000 bytes",
       unterminated,
       {"X.PAK: a member name does not end within the first 10,000 bytes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Write("X.PAK", c.pak);
    const archive_test::RunResult result = Run("-t x.pak");
    ASSERT_GE(result.lines.size(), 2u);
    EXPECT_EQ(result.lines.front(), "Testing X.PAK");
    EXPECT_EQ(Lines(result.lines.begin() + 1, result.lines.end() - 1), c.problems);
    if (c.problems.empty()) {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.lines.back().substr(0, 15), "X.PAK is sound:");
    } else {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.lines.back(), "X.PAK is not sound: " + std::to_string(c.problems.size()) +
                                         (c.problems.size() == 1 ? " problem" : " problems"));
    }
    EXPECT_EQ(Read("X.PAK"), c.pak);
    EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"X.PAK"}));
  }
  const archive_test::RunResult missing = Run("-t none.pak");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.lines, (Lines{"File not found: NONE.PAK"}));
  EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"X.PAK"}));
}

}  // namespace
