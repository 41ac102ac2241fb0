// The archive tool's member commands (-t, -x, -r) over crafted archives.
#include "archive/member_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/archive/brannic_fixture.h"
#include "tests/archive/pak_test_support.h"
#include "tests/toolkit/full_disk.h"
#include "toolkit/text.h"

namespace {

namespace fs = std::filesystem;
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
  // The index takes 4 bytes for the zero offset that ends it, plus each entry's name and 5 more
  // bytes: A.INI and B.INI give 4 + 10 + 10 = 24.
  std::size_t indexSize = 4;
  for (const auto& entry : entries) indexSize += entry.second.size() + 5;
  Bytes pak;
  // Offsets are given relative to the end of the index; negative ones lie
  // inside it.
  for (const auto& [offset, name] : entries) {
    // Adding the index size makes each offset absolute. With that 24-byte index, 0 points at the
    // first data byte and -3 at byte 21, inside the index. The sum is then kept as 32 bits.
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
  // 401 entries, one more than the 400 members the tool accepts, followed by the end marker; only
  // the count is expected as a problem.
  Bytes tooMany;
  for (int i = 0; i < 401; ++i) AppendEntry(tooMany, 4000, "M" + std::to_string(i) + ".INI");
  AppendOffset(tooMany, 0);
  // One offset, then 12,096 'N' bytes with no zero byte, so the first name does not end within the
  // first 10,000 bytes.
  Bytes unterminated;
  AppendOffset(unterminated, 12000);
  unterminated.resize(12100, 'N');

  // In "past the end", the 24-byte index puts A at 24 and B at 44 in a 34-byte file, so both end
  // beyond it. In "offsets going back", the 34-byte index puts A at 34, B at 59 and C at 44 in a
  // 64-byte file. A ends where B starts. B's length, 44 minus 59, wraps. C, the last member, runs
  // to the end over both.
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
  // Every case overwrites the same X.PAK and names it in lower case; the output always uses the
  // upper-case form.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Write("X.PAK", c.pak);
    const archive_test::RunResult result = Run("-t x.pak");
    // There must be at least the header and the verdict. The lines between them must be exactly
    // the expected problems, in order.
    ASSERT_GE(result.lines.size(), 2u);
    EXPECT_EQ(result.lines.front(), "Testing X.PAK");
    EXPECT_EQ(Lines(result.lines.begin() + 1, result.lines.end() - 1), c.problems);
    if (c.problems.empty()) {
      EXPECT_EQ(result.status, 0);
      // Only the first 15 characters are compared, so whatever follows the colon is not checked.
      EXPECT_EQ(result.lines.back().substr(0, 15), "X.PAK is sound:");
    } else {
      EXPECT_EQ(result.status, 1);
      // The verdict counts the problems, singular for one: two give "X.PAK is not sound: 2
      // problems".
      EXPECT_EQ(result.lines.back(), "X.PAK is not sound: " + std::to_string(c.problems.size()) +
                                         (c.problems.size() == 1 ? " problem" : " problems"));
    }
    // -t only reads. The archive stays byte for byte, and no other file appears in the folder.
    EXPECT_EQ(Read("X.PAK"), c.pak);
    EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"X.PAK"}));
  }
  // A missing archive gives one line and status 1, and nothing is created.
  const archive_test::RunResult missing = Run("-t none.pak");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.lines, (Lines{"File not found: NONE.PAK"}));
  EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"X.PAK"}));
}

// The lines of -x for members extracted k of n.
std::string Extracting(const std::string& name, std::size_t size, std::size_t k, std::size_t n) {
  // Built with the tool's own name fitting and line formatter, so the expected lines follow its
  // format. Only the name, the length and k of n are set.
  archive::PakMember member;
  member.name = archive::FitMemberName(name);
  member.length = static_cast<std::uint32_t>(size);
  return archive::MemberLine("Extracting ", member, k, n);
}

TEST_F(BrannicTest, ExtractTakesOnlyTheNamedMembers) {
  const Bytes a = BytesOf("[BASIC]\r\n"), first = PatternBytes(300, 1),
              second = PatternBytes(200, 2), h = PatternBytes(50, 3), big = PatternBytes(12000, 4);
  // Member 4 repeats member 2's name in lower case, and member 5 is not a plain name. BIG.BIN, at
  // 12,000 bytes, is the only member whose case expects a block line.
  Write("X.PAK", BuildArchive({{"A.INI", a},
                               {"SCENA001.INI", first},
                               {"SCENH002.INI", h},
                               {"scena001.ini", second},
                               {"../UP.INI", BytesOf("up")},
                               {"BIG.BIN", big}}));
  struct Case {
    std::string names;
    std::vector<std::pair<std::string, Bytes>> files;  // besides X.PAK
    Lines lines;                                       // after the header line
    int status;
  };
  // Only the first member of a name is written. The later one is reported and makes the status 1,
  // whether it was named exactly or matched by a wildcard.
  const std::string twice =
      "\"scena001.ini\" is in the archive twice (member 4 not extracted; the first one was)";
  // k of n counts only members found. In "big.bin nope.ini", BIG.BIN is 1 of 1, and the missing
  // name adds its own line.
  const std::vector<Case> cases = {
      {"a.ini", {{"A.INI", a}}, {Extracting("A.INI", a.size(), 1, 1)}, 0},
      {"SCENH002.INI A.INI",
       {{"A.INI", a}, {"SCENH002.INI", h}},
       {Extracting("A.INI", a.size(), 1, 2), Extracting("SCENH002.INI", h.size(), 2, 2)},
       0},
      {"scena001.ini",
       {{"SCENA001.INI", first}},
       {Extracting("SCENA001.INI", first.size(), 1, 1), twice},
       1},
      {"scen?00*.ini",
       {{"SCENA001.INI", first}, {"SCENH002.INI", h}},
       {Extracting("SCENA001.INI", first.size(), 1, 2), Extracting("SCENH002.INI", h.size(), 2, 2),
        twice},
       1},
      {"big.bin nope.ini",
       {{"BIG.BIN", big}},
       {Extracting("BIG.BIN", big.size(), 1, 1), archive::BlockLine(1, 2000, 12000),
        "NOPE.INI is not in X.PAK"},
       1},
      {"../up.ini",
       {},
       {Extracting("../UP.INI", 2, 1, 1), "\"../UP.INI\" is not a plain file name (not extracted)"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    // Files extracted by the previous case are removed, so each case's folder check sees only its
    // own output.
    for (const std::string& name : FilesIn(work_)) {
      if (name != "X.PAK") fs::remove(work_ / name);
    }
    const archive_test::RunResult result = Run("-x x.pak " + c.names);
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.lines.front(), "Norcliff PAK File:X.PAK");
    EXPECT_EQ(Lines(result.lines.begin() + 1, result.lines.end()), c.lines);
    EXPECT_EQ(result.status, c.status);
    // The folder must hold X.PAK and the expected files with their exact bytes, and nothing else.
    std::vector<std::string> expectedNames = {"X.PAK"};
    for (const auto& [name, bytes] : c.files) {
      expectedNames.push_back(name);
      EXPECT_EQ(Read(name), bytes) << name;
    }
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(FilesIn(work_), expectedNames);
  }
  // The unsafe member was listed but written nowhere, not even one level up.
  EXPECT_FALSE(fs::exists(root_ / "UP.INI"));

  const archive_test::RunResult missing = Run("-x none.pak a.ini");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.lines, (Lines{"File not found: NONE.PAK"}));
  EXPECT_FALSE(fs::exists(work_ / "NONE.PAK"));
}

// -r over crafted archives: the archive afterwards, byte for byte, and -e of
// it in an empty folder gives back exactly its members.
TEST_F(BrannicTest, ReplaceWritesTheNamedMembersAndKeepsEveryOtherOne) {
  using Members = std::vector<std::pair<std::string, Bytes>>;
  // b, at 20,000 bytes, and newC, at 15,000 bytes, give members past 10,000 bytes. newC replaces a
  // 7-byte member with a larger one.
  const Bytes a = PatternBytes(100, 1), b = PatternBytes(20000, 2), c = PatternBytes(7, 3);
  const Bytes newA = BytesOf("new a\r\n"), newC = PatternBytes(15000, 9), d = BytesOf("d");
  const Members abc = {{"A.INI", a}, {"B.INI", b}, {"C.INI", c}};
  struct Case {
    std::string label;
    Members before;
    Members files;  // written in the folder before -r
    std::string names;
    Members after;  // empty: the archive must not change
    int status;
  };
  // An empty list of members after means the archive must stay as it was, with status 1. When a
  // name appears twice, only the first member is replaced, and it keeps its stored spelling a.ini.
  const std::vector<Case> cases = {
      {"first member",
       abc,
       {{"A.INI", newA}},
       "a.ini",
       {{"A.INI", newA}, {"B.INI", b}, {"C.INI", c}},
       0},
      {"last member, larger",
       abc,
       {{"c.ini", newC}},
       "C.INI",
       {{"A.INI", a}, {"B.INI", b}, {"C.INI", newC}},
       0},
      {"the only member",
       {{"ONLY.INI", c}},
       {{"ONLY.INI", newA}},
       "only.ini",
       {{"ONLY.INI", newA}},
       0},
      {"a new member goes last",
       abc,
       {{"D.INI", d}},
       "d.ini",
       {{"A.INI", a}, {"B.INI", b}, {"C.INI", c}, {"D.INI", d}},
       0},
      {"replace and add through a wildcard",
       abc,
       {{"A.INI", newA}, {"D.INI", d}},
       "*.ini",
       {{"A.INI", newA}, {"B.INI", b}, {"C.INI", c}, {"D.INI", d}},
       0},
      {"a file named twice is taken once",
       abc,
       {{"B.INI", d}},
       "b.ini B.INI",
       {{"A.INI", a}, {"B.INI", d}, {"C.INI", c}},
       0},
      {"a member there twice: the first one, its stored name kept",
       {{"a.ini", a}, {"B.INI", b}, {"A.INI", c}},
       {{"A.INI", newA}},
       "A.INI",
       {{"a.ini", newA}, {"B.INI", b}, {"A.INI", c}},
       0},
      {"an empty member in the middle stays",
       {{"A.INI", a}, {"E.INI", {}}, {"C.INI", c}},
       {{"C.INI", d}},
       "c.ini",
       {{"A.INI", a}, {"E.INI", {}}, {"C.INI", d}},
       0},
      {"a named file missing changes nothing", abc, {{"A.INI", newA}}, "a.ini nope.ini", {}, 1},
      {"nothing matches", abc, {}, "*.txt", {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // A fresh work folder for each case, so files written for one case cannot match the names or
    // patterns of the next.
    fs::remove_all(work_);
    fs::create_directories(work_);
    const Bytes before = BuildArchive(k.before);
    Write("X.PAK", before);
    for (const auto& [name, bytes] : k.files) Write(name, bytes);

    const archive_test::RunResult result = Run("-r x.pak " + k.names);
    EXPECT_EQ(result.status, k.status);
    // The result must equal an archive built from the expected members, so -r lays it out exactly
    // as BuildArchive does, order included.
    const Bytes expected = k.after.empty() ? before : BuildArchive(k.after);
    EXPECT_EQ(Read("X.PAK"), expected);
    std::vector<std::string> names = {"X.PAK"};
    for (const auto& file : k.files) names.push_back(file.first);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FilesIn(work_), names);  // no temporary left behind
    if (k.after.empty()) continue;
    EXPECT_EQ(result.lines.front(), "Updating X.PAK");

    // -e gives back exactly the members (names that differ only in case
    // would share one file, so that case is left out here).
    std::set<std::string> upper;
    // Upper-casing finds case twins: a.ini and A.INI give one entry, so the set ends smaller than
    // the list.
    for (const auto& member : k.after) upper.insert(toolkit::UpperCase(member.first));
    if (upper.size() != k.after.size()) continue;
    const fs::path out = root_ / "OUT";
    fs::remove_all(out);
    fs::create_directories(out);
    // -e runs from OUT with a relative path back to the archive, so extracted files can only land
    // in OUT.
    ASSERT_EQ(Run("-e ../WORK/x.pak", out).status, 0);
    std::vector<std::string> extracted;
    for (const auto& [name, bytes] : k.after) {
      EXPECT_EQ(ReadHost(out / name), bytes) << name;
      extracted.push_back(name);
    }
    std::sort(extracted.begin(), extracted.end());
    EXPECT_EQ(FilesIn(out), extracted);
  }
}

TEST_F(BrannicTest, ReplaceLeavesDamagedArchivesAndFullDisksAlone) {
  const Bytes a = PatternBytes(3000, 1), b = PatternBytes(40, 2);
  // Offsets going back: A reaches past the end, B lies over it.
  const Bytes damaged = RawArchive({{0, "A.INI"}, {25, "B.INI"}, {10, "C.INI"}}, 30);
  Write("BAD.PAK", damaged);
  Write("A.INI", BytesOf("new"));
  // This is the same damaged layout as in the -t test. -r lists the problems first, then refuses.
  const archive_test::RunResult refused = Run("-r bad.pak a.ini");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.lines.back(), "BAD.PAK not changed: it is damaged");
  EXPECT_EQ(refused.lines.front(), "\"B.INI\" is damaged: it reaches past the end of BAD.PAK");
  EXPECT_EQ(Read("BAD.PAK"), damaged);

  // A disk that fills up while the new archive is written.
  const Bytes old = BuildArchive({{"A.INI", b}, {"B.INI", b}});
  Write("X.PAK", old);
  Write("A.INI", a);
  archive_test::RunResult full;
  {
    // Scoped to this one run, so the reads that follow happen after it is gone.
    toolkit::testing::FullDisk disk(1000);
    full = Run("-r x.pak a.ini");
  }
  EXPECT_EQ(full.status, 1);
  // One line and status 1. The old archive is kept byte for byte, with no temporary left in the
  // folder.
  EXPECT_EQ(full.lines,
            (Lines{"X.PAK not written: Disk full (the archive already there is kept)"}));
  EXPECT_EQ(Read("X.PAK"), old);
  EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"A.INI", "BAD.PAK", "X.PAK"}));

  // The archive matching its own pattern is not added to itself.
  const archive_test::RunResult self = Run("-r x.pak *.*");
  EXPECT_EQ(self.status, 1);
  EXPECT_NE(std::find(self.lines.begin(), self.lines.end(),
                      "\"X.PAK\" is the archive itself (not added)"),
            self.lines.end());
  // BAD.PAK is an ordinary file here and is added.
  EXPECT_EQ(Read("X.PAK"), BuildArchive({{"A.INI", a}, {"B.INI", b}, {"BAD.PAK", damaged}}));

  const archive_test::RunResult missing = Run("-r none.pak a.ini");
  EXPECT_EQ(missing.lines, (Lines{"File not found: NONE.PAK"}));
  EXPECT_FALSE(fs::exists(work_ / "NONE.PAK"));
}

}  // namespace
