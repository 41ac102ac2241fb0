/*
 * Tests the index format in both directions. ReadPakIndex takes the first bytes of an archive and
 * its full length and returns members with names padded to 12 characters, plus an error code. Each
 * length is the next offset minus this one, or, for the last member, the file length minus it.
 * LayoutPakIndex turns names and lengths into index bytes, data offsets and a fits flag, and one
 * test reads that output back. LiesWithin and IsPlainMemberName are checked on edge cases.
 */
#include "archive/pak_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/archive/pak_test_support.h"

namespace {

using archive::LayoutPakIndex;
using archive::PakIndexError;
using archive::ReadPakIndex;
using archive_test::AppendEntry;
using archive_test::AppendOffset;
using archive_test::Bytes;

struct ExpectedMember {
  std::string name;  // 12-character form
  std::uint32_t offset;
  std::uint32_t length;
};

struct ReadCase {
  std::string label;
  Bytes head;
  std::uint64_t fileLength;
  std::vector<ExpectedMember> expected;
};

// The end marker is added only when asked, so tests can build indexes that never end.
Bytes Entries(const std::vector<std::pair<std::uint32_t, std::string>>& entries, bool endMarker) {
  Bytes out;
  for (const auto& [offset, name] : entries) AppendEntry(out, offset, name);
  if (endMarker) AppendOffset(out, 0);
  return out;
}

TEST(ReadPakIndex, ReadsMemberTables) {
  // A.INI's entry and the end marker take 14 bytes, followed by "B.INI" and a zero byte. Reading
  // must stop at the zero offset, so A.INI, the last member, runs from 13 to the 40-byte end: 27
  // bytes.
  Bytes trailingName = Entries({{13, "A.INI"}}, true);
  trailingName.insert(trailingName.end(), {'B', '.', 'I', 'N', 'I', 0});

  // Lengths are taken modulo 2^32: A at 500 before B at 100 gives 100 - 500 + 2^32 = 0xFFFFFE70,
  // and equal offsets give 0.
  const std::vector<ReadCase> cases = {
      {"empty file", {}, 0, {}},
      {"four zero bytes", Bytes(4, 0), 4, {}},
      {"zero offset ends the index before name-like bytes",
       trailingName,
       40,
       {{"A.INI       ", 13, 27}}},
      {"long name cut to 12",
       Entries({{25, "ABCDEFGHIJKLMNOP"}}, true),
       30,
       {{"ABCDEFGHIJKL", 25, 5}}},
      {"short name filled", Entries({{12, "ABC"}}, true), 20, {{"ABC         ", 12, 8}}},
      {"zero length in the middle",
       Entries({{30, "A.INI"}, {30, "B.INI"}, {30, "C.INI"}}, true),
       35,
       {{"A.INI       ", 30, 0}, {"B.INI       ", 30, 0}, {"C.INI       ", 30, 5}}},
      {"zero length at the end",
       Entries({{22, "A.INI"}, {25, "B.INI"}}, true),
       25,
       {{"A.INI       ", 22, 3}, {"B.INI       ", 25, 0}}},
      {"members of 10,000 bytes and more",
       Entries({{19, "BIG1"}, {10019, "BIG2"}}, true),
       35019,
       {{"BIG1        ", 19, 10000}, {"BIG2        ", 10019, 25000}}},
      {"offsets trusted as stored, lengths wrap",
       Entries({{500, "A"}, {100, "B"}}, true),
       120,
       {{"A           ", 500, 0xFFFFFE70u}, {"B           ", 100, 20}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    const archive::PakIndex index = ReadPakIndex(c.head, c.fileLength);
    EXPECT_EQ(index.error, PakIndexError::kNone);
    ASSERT_EQ(index.members.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(index.members[i].name, c.expected[i].name);
      EXPECT_EQ(index.members[i].offset, c.expected[i].offset);
      EXPECT_EQ(index.members[i].length, c.expected[i].length);
    }
  }
}

TEST(ReadPakIndex, OnlyTheFirstTenThousandBytesCount) {
  // A name whose zero byte lies at position 10,001 does not end inside the
  // buffer; the bytes past it are never looked at, even when passed in.
  Bytes head;
  // The offset takes bytes 0 to 3 and 'N' runs to byte 10,000. A file length of 20,000 leaves the
  // buffer as the only limit.
  AppendOffset(head, 50);
  head.resize(10001, 'N');
  head.push_back(0);
  AppendOffset(head, 0);
  EXPECT_EQ(ReadPakIndex(head, 20000).error, PakIndexError::kNameNotTerminated);
}

TEST(ReadPakIndex, RefusesIndexesItCannotHold) {
  struct ErrorCase {
    std::string label;
    Bytes head;
    PakIndexError expected;
  };
  Bytes fourHundred, fourHundredOne;
  // Names M0 to M399 keep 400 entries far under 10,000 bytes, so only the count matters. Without
  // an end marker, these 400 entries still read without error.
  for (int i = 0; i < 400; ++i) AppendEntry(fourHundred, 3000, "M" + std::to_string(i));
  fourHundredOne = fourHundred;
  AppendEntry(fourHundredOne, 3000, "EXTRA");
  AppendOffset(fourHundredOne, 0);

  // 400 entries of 25 bytes fill the buffer to its last byte: no room for
  // the end marker.
  const std::string name20(20, 'L');
  Bytes full;
  while (full.size() < 10000) AppendEntry(full, 77, name20);
  // 400 entries ending 2 bytes before the end of the buffer: no room for
  // an offset.
  Bytes twoLeft;
  for (int i = 0; i < 399; ++i) AppendEntry(twoLeft, 77, name20);
  AppendEntry(twoLeft, 77, std::string(18, 'S'));
  // A name starts at byte 4 and has no zero byte through byte 9,999.
  Bytes unterminated;
  AppendOffset(unterminated, 50);
  unterminated.resize(10000, 'N');

  const std::vector<ErrorCase> cases = {
      {"401 members", fourHundredOne, PakIndexError::kTooManyMembers},
      {"401 members without end marker", fourHundred, PakIndexError::kNone},
      {"index fills the buffer", full, PakIndexError::kIndexNotEnded},
      {"name without a zero byte", unterminated, PakIndexError::kNameNotTerminated},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto index = ReadPakIndex(c.head, 20000);
    EXPECT_EQ(index.error, c.expected);
    EXPECT_LE(index.members.size(), archive::kMaxMembers);
  }
  // Exactly 400 members followed by the end marker read fine.
  AppendOffset(fourHundred, 0);
  const auto index = ReadPakIndex(fourHundred, 20000);
  EXPECT_EQ(index.error, PakIndexError::kNone);
  EXPECT_EQ(index.members.size(), 400u);
  // Two zero bytes at the end of the buffer are no end marker.
  ASSERT_EQ(twoLeft.size(), 9998u);
  EXPECT_EQ(ReadPakIndex(twoLeft, 20000).error, PakIndexError::kIndexNotEnded);
}

TEST(LayoutPakIndex, WritesOffsetsNamesAndEndMarker) {
  const auto layout = LayoutPakIndex({{" A.INI ", 3}, {"BB.TXT", 0}, {"C", 10}});
  // index size = (5 + 5) + (6 + 5) + (1 + 5) + 4 = 31
  Bytes expected;
  // Each offset is the previous one plus that member's length: 31, then 31 + 3 = 34, then 34 + 0 =
  // 34 after the empty BB.TXT. " A.INI " is written without its spaces.
  AppendEntry(expected, 31, "A.INI");
  AppendEntry(expected, 34, "BB.TXT");
  AppendEntry(expected, 34, "C");
  AppendOffset(expected, 0);
  EXPECT_EQ(layout.index, expected);
  EXPECT_EQ(layout.offsets, (std::vector<std::uint32_t>{31, 34, 34}));
  EXPECT_TRUE(layout.fits);

  const auto empty = LayoutPakIndex({});
  EXPECT_EQ(empty.index, Bytes(4, 0));
  EXPECT_TRUE(empty.offsets.empty());
}

TEST(LayoutPakIndex, ReadsBackWhatItLaysOut) {
  const std::vector<std::pair<std::string, Bytes>> members = {
      {"SCENA001.INI", archive_test::PatternBytes(2048, 1)},
      {"EMPTY.INI", {}},
      {"BIG.DAT", archive_test::PatternBytes(25000, 2)},
      {"LAST.INI", {}},
  };
  const Bytes file = archive_test::BuildArchive(members);
  const auto index = ReadPakIndex(file, file.size());
  ASSERT_EQ(index.error, PakIndexError::kNone);
  ASSERT_EQ(index.members.size(), members.size());
  // The first offset is 4 + 17 + 14 + 12 + 13 = 60: each name's length plus 5, and the end
  // marker's 4.
  EXPECT_EQ(index.members.front().offset, 4u + (12 + 5) + (9 + 5) + (7 + 5) + (8 + 5));
  for (std::size_t i = 0; i < members.size(); ++i) {
    const archive::PakMember& m = index.members[i];
    // FileName drops the padding to 12 characters. The bytes at each offset must be exactly the
    // member's.
    EXPECT_EQ(m.FileName(), members[i].first);
    ASSERT_EQ(m.length, members[i].second.size());
    EXPECT_TRUE(m.LiesWithin(file.size()));
    EXPECT_TRUE(
        std::equal(members[i].second.begin(), members[i].second.end(), file.begin() + m.offset));
  }
  EXPECT_EQ(index.members.back().offset + index.members.back().length, file.size());
}

TEST(LayoutPakIndex, RefusesArchivesPastFourGigabytes) {
  // With name "A", the index is 10 bytes. A member of 0xFFFFFFFF - 10 bytes ends the file at
  // 0xFFFFFFFF, which fits; one byte more reaches 2^32, and so do two members of 2^31.
  EXPECT_TRUE(LayoutPakIndex({{"A", 0xFFFFFFFFu - 10}}).fits);
  EXPECT_FALSE(LayoutPakIndex({{"A", 0xFFFFFFFFu - 9}}).fits);
  EXPECT_FALSE(LayoutPakIndex({{"A", 0x80000000u}, {"B", 0x80000000u}}).fits);
}

TEST(PakMember, LiesWithinTheFile) {
  archive::PakMember member;
  member.offset = 100;
  member.length = 50;
  EXPECT_TRUE(member.LiesWithin(150));
  EXPECT_FALSE(member.LiesWithin(149));
  member.offset = 0xFFFFFFF0u;
  member.length = 0x20;  // would wrap in 32 bits
  // In 32 bits, 0xFFFFFFF0 + 0x20 would give 0x10, under 0x30, so the end must be computed without
  // wrapping.
  EXPECT_FALSE(member.LiesWithin(0x30));
}

TEST(IsPlainMemberName, AcceptsOnlyNamesOfTheCurrentDirectory) {
  // Only a single name in the current directory passes. Empty and dot names, slashes, backslashes,
  // colons, a double dot and control characters such as escape, tab and DEL are refused, while
  // single dots in a name are allowed.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"SCENA001.INI", true}, {"A", true},
      {"NO.EXT.X", true},     {"", false},
      {".", false},           {"..", false},
      {"../evil.ini", false}, {"/tmp/evil", false},
      {"a\\b.ini", false},    {"C:EVIL.INI", false},
      {"A..B", false},        {std::string("A\x1b[2J"), false},
      {"TAB\tX", false},      {"DEL\x7f", false},
  };
  for (const auto& [name, plain] : cases) {
    EXPECT_EQ(archive::IsPlainMemberName(name), plain) << name;
  }
}

}  // namespace
