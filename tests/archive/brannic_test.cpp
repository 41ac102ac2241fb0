// The archive tool run in-process on temporary folders: whole output lines,
// archive bytes and extracted files.
#include "archive/brannic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "archive/command_line.h"
#include "archive/pak_index.h"
#include "tests/archive/brannic_fixture.h"
#include "tests/archive/pak_test_support.h"
#include "toolkit/files.h"

namespace {

namespace fs = std::filesystem;
using archive_test::AppendEntry;
using archive_test::AppendOffset;
using archive_test::BrannicTest;
using archive_test::Bytes;
using archive_test::Lines;
using archive_test::PatternBytes;
using archive_test::RunResult;

// --- Command line -----------------------------------------------------------

TEST(ParseCommandTail, SplitsOptionArchiveAndPattern) {
  using archive::BrannicCommand;
  // One tail and the command, archive name and pattern it must parse into.
  struct Case {
    std::string tail;
    BrannicCommand command;
    std::string archive;
    std::string pattern;
  };
  // The option letter may be either case and may be joined to the archive name. The archive name
  // and pattern come back upper-cased. Only the first blank after the name is dropped, so "
  // *.ini" keeps one leading space. -x and -r need at least one word after the name, and an
  // unknown letter or a missing dash gives kUsage with empty fields.
  const std::vector<Case> cases = {
      {"-v scenario.pak", BrannicCommand::kView, "SCENARIO.PAK", ""},
      {"-vscenario.pak", BrannicCommand::kView, "SCENARIO.PAK", ""},
      {"  -E   scenario.pak  ", BrannicCommand::kExtract, "SCENARIO.PAK", ""},
      {"-v scen.pak ignored words", BrannicCommand::kView, "SCEN.PAK", "IGNORED WORDS"},
      {"-a temp.pak *.ini", BrannicCommand::kCreate, "TEMP.PAK", "*.INI"},
      {"-A new.pak", BrannicCommand::kCreate, "NEW.PAK", ""},
      {"-a temp.pak  *.ini", BrannicCommand::kCreate, "TEMP.PAK", " *.INI"},
      {"", BrannicCommand::kUsage, "", ""},
      {"    ", BrannicCommand::kUsage, "", ""},
      {"-v", BrannicCommand::kUsage, "", ""},
      {"-v   ", BrannicCommand::kUsage, "", ""},
      {"-", BrannicCommand::kUsage, "", ""},
      {"-x scenario.pak", BrannicCommand::kUsage, "", ""},
      {"-x scenario.pak scen*.ini a.ini", BrannicCommand::kExtractMembers, "SCENARIO.PAK",
       "SCEN*.INI A.INI"},
      {"-r scenario.pak scena001.ini", BrannicCommand::kReplace, "SCENARIO.PAK", "SCENA001.INI"},
      {"-r scenario.pak   ", BrannicCommand::kUsage, "", ""},
      {"-t scenario.pak", BrannicCommand::kTest, "SCENARIO.PAK", ""},
      {"-q scenario.pak", BrannicCommand::kUsage, "", ""},
      {"v scenario.pak", BrannicCommand::kUsage, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tail \"" + c.tail + "\"");
    const archive::CommandLine line = archive::ParseCommandTail(c.tail);
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.archiveName, c.archive);
    EXPECT_EQ(line.pattern, c.pattern);
  }
}

// Every malformed tail prints the same 19-line usage text, with a non-zero status and nothing
// written.
TEST_F(BrannicTest, WrongCommandLinesPrintOnlyTheUsageText) {
  const Lines usage = {
      "",
      "",
      "-----------------------------------------------------------",
      "Syntax:",
      "BRANNIC -e filename.pak             =Extract Archive (all)",
      "BRANNIC -a filename.pak filespec    =Create Pak-file using Filespec as pattern",
      "BRANNIC -v filename.pak             =View Contents of pak file",
      "BRANNIC -x filename.pak member...   =Extract the named members (wildcards allowed)",
      "BRANNIC -r filename.pak file...     =Replace members by the files, add new ones",
      "BRANNIC -t filename.pak             =Test the archive for damage",
      "",
      "Examples:",
      "BRANNIC -e scenario.pak",
      "BRANNIC -a temp.pak *.ini  (then you would have to do a rename on the",
      "                            temp.pak file to the scenario.pak or ",
      "                            delete the scenario.pak altogether.)",
      "BRANNIC -v scenario.pak",
      "BRANNIC -r scenario.pak scena001.ini  (puts the edited file back in place)",
      "",
  };
  // Guards the literal above, so a lost or added line in it fails here rather than as a confusing
  // mismatch.
  ASSERT_EQ(usage.size(), 19u);
  // Each tail either lacks the archive name or the word it needs, or uses an unknown option
  // letter.
  for (const std::string tail :
       {"", "   ", "-v", "-e ", "-a", "-t", "-x SCENARIO.PAK", "-r SCENARIO.PAK", "-q X.PAK"}) {
    SCOPED_TRACE("tail \"" + tail + "\"");
    const RunResult result = Run(tail);
    EXPECT_EQ(result.lines, usage);
    EXPECT_NE(result.status, 0);
  }
  EXPECT_TRUE(FilesIn(work_).empty());
}

// --- Creating ---------------------------------------------------------------

TEST_F(BrannicTest, CreateLaysOutTheArchiveAndPrintsAddLines) {
  // Eighteen bytes: "[BASIC]" and "Brief=x" are seven each, and each CR LF adds two.
  const Bytes a = archive_test::BytesOf("[BASIC]\r\nBrief=x\r\n");
  const Bytes big = PatternBytes(40000, 3);  // more than 32,767: copied in pieces
  Write("SCENA001.INI", a);
  Write("scenh002.ini", big);
  Write("EMPTY.INI", {});
  Write("OTHER.TXT", {'x'});

  // *.ini matches the lower-case scenh002.ini, which is added as SCENH002.INI, but not OTHER.TXT.
  // Members are added in upper-cased name order. Each line pads the name to 12 characters and
  // right-aligns the size in 9 with thousands commas, so 40000 prints as "   40,000".
  const RunResult result = Run("-a temp.pak *.ini");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.lines, (Lines{
                              "Creating TEMP.PAK",
                              "Adding [ 1 / 3 ]     EMPTY.INI   "
                              "  "
                              "        0"
                              "   Added.",
                              "Adding [ 2 / 3 ]     SCENA001.INI"
                              "  "
                              "       18"
                              "   Added.",
                              "Adding [ 3 / 3 ]     SCENH002.INI"
                              "  "
                              "   40,000"
                              "   Added.",
                          }));
  // The archive bytes must match the helper's layout for the same three members in the same order.
  EXPECT_EQ(Read("TEMP.PAK"), archive_test::BuildArchive(
                                  {{"EMPTY.INI", {}}, {"SCENA001.INI", a}, {"SCENH002.INI", big}}));
}

// With no pattern, or a pattern that matches nothing, the archive is still created: only the
// Creating line is printed, and the file is four zero bytes.
TEST_F(BrannicTest, CreateWithNothingToAddWritesFourZeroBytes) {
  Write("A.INI", {'a'});
  for (const std::string tail : {"-a new.pak", "-a new.pak *.XYZ", "-anew.pak nomatch.*"}) {
    SCOPED_TRACE(tail);
    const RunResult result = Run(tail);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.lines, (Lines{"Creating NEW.PAK"}));
    EXPECT_EQ(Read("NEW.PAK"), Bytes(4, 0));
  }
}

// The files added are the files the search found: names a shell has
// already expanded (several words, in the shell's order, a file named
// twice added once), and files in another folder even when the current
// one holds a file of the same name.
TEST_F(BrannicTest, CreateAddsExactlyTheFilesThePatternFinds) {
  const Bytes a = PatternBytes(300, 1), b = PatternBytes(20000, 2), own = PatternBytes(50, 3);
  Write("a.ini", a);
  Write("B.INI", b);
  Write("SUB.DAT", own);
  fs::create_directories(work_ / "sub");
  const Bytes inSub = PatternBytes(70, 4);
  WriteHost(work_ / "sub" / "sub.dat", inSub);
  struct Case {
    std::string tail;
    std::vector<std::pair<std::string, Bytes>> members;
  };
  const std::vector<Case> cases = {
      {"-a t.pak b.ini a.ini", {{"B.INI", b}, {"A.INI", a}}},
      {"-a t.pak b.ini *.ini nothing.* a.ini", {{"B.INI", b}, {"A.INI", a}}},
      {"-a t.pak sub/*.dat", {{"SUB.DAT", inSub}}},
      {"-a t.pak SUB\\SUB.DAT *.DAT", {{"SUB.DAT", inSub}, {"SUB.DAT", own}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const RunResult result = Run(c.tail);
    EXPECT_EQ(result.status, 0);
    // One Creating line plus one Adding line for each member.
    EXPECT_EQ(result.lines.size(), c.members.size() + 1);
    EXPECT_EQ(Read("T.PAK"), archive_test::BuildArchive(c.members));
  }
}

// *.* also matches the archive being written. Whether or not it existed before, with 5000 bytes,
// it is added as a member of length 0.
TEST_F(BrannicTest, ArchiveMatchingItsOwnPatternIsAMemberOfLengthZero) {
  Write("A.INI", PatternBytes(100, 1));
  for (const bool existedBefore : {false, true}) {
    SCOPED_TRACE(existedBefore ? "archive existed" : "new archive");
    if (existedBefore) Write("TEMP.PAK", PatternBytes(5000, 9));
    const RunResult result = Run("-a TEMP.PAK *.*");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.lines, (Lines{
                                "Creating TEMP.PAK",
                                "Adding [ 1 / 2 ]     A.INI       "
                                "  "
                                "      100"
                                "   Added.",
                                "Adding [ 2 / 2 ]     TEMP.PAK    "
                                "  "
                                "        0"
                                "   Added.",
                            }));
    EXPECT_EQ(Read("TEMP.PAK"),
              archive_test::BuildArchive({{"A.INI", PatternBytes(100, 1)}, {"TEMP.PAK", {}}}));
  }
}

// 401 matching files exceed the limit of 400. The run is refused before anything is written, so
// NEW.PAK is not created and the existing KEEP.PAK keeps its bytes.
TEST_F(BrannicTest, MoreThanFourHundredFilesAreRefusedBeforeWriting) {
  for (int i = 0; i < 401; ++i) Write("F" + std::to_string(i) + ".INI", {'x'});
  const Bytes old = PatternBytes(300, 4);
  Write("KEEP.PAK", old);

  RunResult result = Run("-a NEW.PAK *.INI");
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.lines, (Lines{"NEW.PAK not created: more than 400 files match *.INI"}));
  EXPECT_FALSE(fs::exists(work_ / "NEW.PAK"));

  result = Run("-a KEEP.PAK *.INI");
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.lines, (Lines{"KEEP.PAK not created: more than 400 files match *.INI"}));
  EXPECT_EQ(Read("KEEP.PAK"), old);

  // Exactly 400 files (the new archive itself among them) fit.
  for (const char* name : {"F0.INI", "F1.INI", "F2.INI"}) fs::remove(work_ / name);
  // After three removals, 398 INI files plus KEEP.PAK and the new ALL.PAK make exactly 400. That
  // gives 401 lines, the last for KEEP.PAK, which sorts after every F name.
  result = Run("-a ALL.PAK *.*");
  EXPECT_EQ(result.status, 0);
  ASSERT_EQ(result.lines.size(), 401u);
  EXPECT_EQ(result.lines.back(),
            "Adding [ 400 / 400 ] KEEP.PAK    "
            "  "
            "      300"
            "   Added.");
}

TEST_F(BrannicTest, ArchivesOfFourGigabytesAreRefused) {
  // Sparse files: sizes only, no disk space.
  Write("A.DAT", {'a'});
  Write("HUGE.DAT", {});
  // 0x100000000 is exactly 4 GiB, one more than a 32-bit length can hold.
  fs::resize_file(work_ / "HUGE.DAT", 0x100000000ull);  // too long for one member
  RunResult result = Run("-a BIG.PAK *.DAT");
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.lines, (Lines{"BIG.PAK not created: the files add up to 4 GiB or more"}));
  EXPECT_FALSE(fs::exists(work_ / "BIG.PAK"));

  // 0xFFFFFFF0 bytes fit by themselves. Adding A.DAT's 1 byte and a 27-byte index (10 and 13 for
  // the two entries, 4 for the closing offset) gives 4,294,967,308, which passes 4,294,967,296.
  fs::resize_file(work_ / "HUGE.DAT", 0xFFFFFFF0ull);  // fits alone, not with the index
  result = Run("-a BIG.PAK *.DAT");
  EXPECT_EQ(result.lines, (Lines{"BIG.PAK not created: the files add up to 4 GiB or more"}));
  EXPECT_FALSE(fs::exists(work_ / "BIG.PAK"));
}

// --- Listing and extracting ---------------------------------------------------

TEST_F(BrannicTest, CreateListExtractRoundTripsByteForByte) {
  // The sizes straddle 10,000 and 32,767. Extracting a member of more than 10,000 bytes adds a
  // line with its whole 10,000-byte pieces, the remainder and the size: 123,457 gives 12, 3457 and
  // 123457. A member of exactly 10,000, such as A.DAT, gets no such line.
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"A.DAT", PatternBytes(10000, 1)},       {"B.DAT", PatternBytes(10001, 2)},
      {"C.DAT", PatternBytes(20000, 3)},       {"D.DAT", {}},
      {"E.DAT", PatternBytes(32767, 5)},       {"F.DAT", PatternBytes(123457, 6)},
      {"SCENH002.INI", PatternBytes(2048, 7)},
  };
  for (const auto& [name, bytes] : files) Write(name, bytes);
  // *.* also takes in SCEN.PAK itself, which becomes the seventh member with length 0.
  ASSERT_EQ(Run("-a SCEN.PAK *.*").status, 0);

  RunResult list = Run("-v scen.pak");
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.lines, (Lines{
                            "Norcliff PAK File:SCEN.PAK",
                            "Viewing A.DAT       "
                            "       "
                            "   10,000"
                            "  [ 1 / 8 ]",
                            "Viewing B.DAT       "
                            "       "
                            "   10,001"
                            "  [ 2 / 8 ]",
                            "Viewing C.DAT       "
                            "       "
                            "   20,000"
                            "  [ 3 / 8 ]",
                            "Viewing D.DAT       "
                            "       "
                            "        0"
                            "  [ 4 / 8 ]",
                            "Viewing E.DAT       "
                            "       "
                            "   32,767"
                            "  [ 5 / 8 ]",
                            "Viewing F.DAT       "
                            "       "
                            "  123,457"
                            "  [ 6 / 8 ]",
                            "Viewing SCEN.PAK    "
                            "       "
                            "        0"
                            "  [ 7 / 8 ]",
                            "Viewing SCENH002.INI"
                            "       "
                            "    2,048"
                            "  [ 8 / 8 ]",
                        }));

  const fs::path out = root_ / "out";
  fs::create_directories(out);
  // Longer than the 10,000-byte member, so the later byte comparison also shows that the old
  // file's extra bytes are gone.
  WriteHost(out / "A.DAT", PatternBytes(50000, 99));  // overwritten without asking
  // The archive is reached through WORK from a sibling folder. The tail is upper-cased, so the
  // header shows "../WORK/SCEN.PAK", and the folder really is named WORK.
  const RunResult extract = Run("-e ../work/scen.pak", out);
  EXPECT_EQ(extract.status, 0);
  EXPECT_EQ(extract.lines, (Lines{
                               "Norcliff PAK File:../WORK/SCEN.PAK",
                               "Extracting A.DAT       "
                               "    "
                               "   10,000"
                               "  [ 1 / 8 ]",
                               "Extracting B.DAT       "
                               "    "
                               "   10,001"
                               "  [ 2 / 8 ]",
                               " 1 "
                               "           "
                               " 1 "
                               "           "
                               " 10001 ",
                               "Extracting C.DAT       "
                               "    "
                               "   20,000"
                               "  [ 3 / 8 ]",
                               " 2 "
                               "           "
                               " 0 "
                               "           "
                               " 20000 ",
                               "Extracting D.DAT       "
                               "    "
                               "        0"
                               "  [ 4 / 8 ]",
                               "Extracting E.DAT       "
                               "    "
                               "   32,767"
                               "  [ 5 / 8 ]",
                               " 3 "
                               "           "
                               " 2767 "
                               "        "
                               " 32767 ",
                               "Extracting F.DAT       "
                               "    "
                               "  123,457"
                               "  [ 6 / 8 ]",
                               " 12 "
                               "          "
                               " 3457 "
                               "        "
                               " 123457 ",
                               "Extracting SCEN.PAK    "
                               "    "
                               "        0"
                               "  [ 7 / 8 ]",
                               "Extracting SCENH002.INI"
                               "    "
                               "    2,048"
                               "  [ 8 / 8 ]",
                           }));
  for (const auto& [name, bytes] : files) EXPECT_EQ(ReadHost(out / name), bytes) << name;
  // Extraction goes to the out folder, so the member SCEN.PAK does not collide with the archive,
  // which stays in WORK, and is written as an empty file.
  EXPECT_EQ(ReadHost(out / "SCEN.PAK"), Bytes());
}

TEST_F(BrannicTest, ArchiveNamesWithFoldersFindLowerCaseFolders) {
  // The command line is upper-cased; folders on the host keep their case.
  const fs::path folder = root_ / "games" / "Sub";
  fs::create_directories(folder);
  WriteHost(folder / "scen.pak", archive_test::BuildArchive({{"A.INI", {'a', 'b'}}}));
  const std::string absolute = (folder / "scen.pak").string();
  // Three spellings of the same path: lower-case relative, backslashes with another case, and
  // absolute. Each must reach the folder whose real name is "Sub".
  for (const std::string& name :
       std::vector<std::string>{"../games/sub/scen.pak", "..\\games\\SUB\\scen.pak", absolute}) {
    SCOPED_TRACE(name);
    const RunResult result = Run("-v " + name);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[1],
              "Viewing A.INI       "
              "       "
              "        2"
              "  [ 1 / 1 ]");
  }
  Write("B.INI", {'b'});
  // The name is upper-cased, so the new archive is written as NEW.PAK inside the mixed-case
  // folder.
  EXPECT_EQ(Run("-a ../games/sub/new.pak *.INI").status, 0);
  EXPECT_EQ(ReadHost(folder / "NEW.PAK"), archive_test::BuildArchive({{"B.INI", {'b'}}}));
}

// Both listing and extracting report a missing archive by its upper-cased name, and neither leaves
// a file behind.
TEST_F(BrannicTest, ListingAMissingArchiveCreatesNothing) {
  for (const std::string tail : {"-v nothere.pak", "-e NOTHERE.PAK"}) {
    SCOPED_TRACE(tail);
    const RunResult result = Run(tail);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.lines, (Lines{"File not found: NOTHERE.PAK"}));
    EXPECT_TRUE(FilesIn(work_).empty());
  }
}

// A file of no bytes and a file of four zero bytes both read as archives without members: only the
// header line is printed, status 0, and nothing is extracted.
TEST_F(BrannicTest, EmptyAndZeroFilesListAsArchivesWithoutMembers) {
  Write("EMPTY.PAK", {});
  Write("ZERO.PAK", Bytes(4, 0));
  for (const std::string name : {"EMPTY.PAK", "ZERO.PAK"}) {
    const RunResult result = Run("-e " + name);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.lines, (Lines{"Norcliff PAK File:" + name}));
  }
  EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"EMPTY.PAK", "ZERO.PAK"}));
}

TEST_F(BrannicTest, ExtractionNeverWritesOutsideTheCurrentDirectory) {
  // Records whether /tmp/evil existed beforehand, so the last check only asserts that this run did
  // not create it.
  const bool tmpEvilBefore = fs::exists("/tmp/evil");
  const Bytes good = archive_test::BytesOf("good");
  // Member names with a parent step, an absolute path, a backslash or a drive letter are each
  // reported and skipped. The plain name is still extracted, but the run ends with a non-zero
  // status.
  Write("EVIL.PAK", archive_test::BuildArchive({
                        {"../evil.ini", archive_test::BytesOf("up")},
                        {"/tmp/evil", archive_test::BytesOf("abs")},
                        {"a\\b.ini", archive_test::BytesOf("back")},
                        {"C:X.INI", archive_test::BytesOf("drive")},
                        {"GOOD.INI", good},
                    }));
  const RunResult result = Run("-e evil.pak");
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.lines, (Lines{
                              "Norcliff PAK File:EVIL.PAK",
                              "Extracting ../evil.ini "
                              "    "
                              "        2"
                              "  [ 1 / 5 ]",
                              "\"../evil.ini\" is not a plain file name (not extracted)",
                              "Extracting /tmp/evil   "
                              "    "
                              "        3"
                              "  [ 2 / 5 ]",
                              "\"/tmp/evil\" is not a plain file name (not extracted)",
                              "Extracting a\\b.ini     "
                              "    "
                              "        4"
                              "  [ 3 / 5 ]",
                              "\"a\\b.ini\" is not a plain file name (not extracted)",
                              "Extracting C:X.INI     "
                              "    "
                              "        5"
                              "  [ 4 / 5 ]",
                              "\"C:X.INI\" is not a plain file name (not extracted)",
                              "Extracting GOOD.INI    "
                              "    "
                              "        4"
                              "  [ 5 / 5 ]",
                          }));
  EXPECT_EQ(Read("GOOD.INI"), good);
  EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"EVIL.PAK", "GOOD.INI"}));
  // The folder above WORK must still hold only WORK, so the "../" member was not written there.
  EXPECT_EQ(FilesIn(root_), (std::vector<std::string>{"WORK"}));
  EXPECT_EQ(fs::exists("/tmp/evil"), tmpEvilBefore);
}

TEST_F(BrannicTest, DamagedMembersAreReportedAndNotWritten) {
  // Three members, the index edited so that C starts before B: B's length
  // (C's offset minus B's) wraps round to more than the file holds. A's
  // length runs up to B's offset, which still lies inside the file.
  Bytes pak;
  AppendEntry(pak, 0, "A.INI");
  AppendEntry(pak, 0, "B.INI");
  AppendEntry(pak, 0, "C.INI");
  AppendOffset(pak, 0);
  // start is the index size: three 10-byte entries plus the 4-byte closing offset, 34 bytes. Only
  // 30 data bytes follow it.
  const std::uint32_t start = static_cast<std::uint32_t>(pak.size());
  const Bytes a = PatternBytes(10, 1), c = PatternBytes(20, 3);
  pak.insert(pak.end(), a.begin(), a.end());
  pak.insert(pak.end(), c.begin(), c.end());
  auto setOffset = [&pak](std::size_t entry, std::uint32_t offset) {
    const std::size_t at = entry * 10;  // every entry here is 4 + 5 + 1 bytes
    for (int i = 0; i < 4; ++i) pak[at + i] = static_cast<std::uint8_t>(offset >> (8 * i));
  };
  // A runs from start to start+25, which stays inside the file. B's length, 10 minus 25, wraps
  // round to 2^32 - 15. C, the last member, runs from start+10 to the end of the file, 20 bytes,
  // which is exactly c.
  setOffset(0, start);
  setOffset(1, start + 25);
  setOffset(2, start + 10);
  Write("BAD.PAK", pak);

  const RunResult list = Run("-v bad.pak");
  EXPECT_NE(list.status, 0);
  // Header, A, B's Viewing line, B's damage line, and C.
  ASSERT_EQ(list.lines.size(), 5u);
  EXPECT_EQ(list.lines[2].substr(0, 20), "Viewing B.INI       ");
  EXPECT_EQ(list.lines[3], "\"B.INI\" is damaged: it reaches past the end of BAD.PAK");

  const RunResult extract = Run("-e bad.pak");
  EXPECT_NE(extract.status, 0);
  ASSERT_EQ(extract.lines.size(), 5u);
  EXPECT_EQ(extract.lines[3],
            "\"B.INI\" is damaged: it reaches past the end of BAD.PAK (not extracted)");
  // A's 25 bytes are all of a followed by the first 15 bytes of c.
  EXPECT_EQ(Read("A.INI"), Bytes(pak.begin() + start, pak.begin() + start + 25));
  EXPECT_EQ(Read("C.INI"), c);
  EXPECT_FALSE(fs::exists(work_ / "B.INI"));

  // A last member whose offset lies past the end of the file.
  Bytes tail;
  AppendEntry(tail, 15, "A.INI");
  AppendEntry(tail, 9999, "Z.INI");
  AppendOffset(tail, 0);
  // Two 10-byte entries and the closing offset take 24 bytes, so the file is padded to 30; Z's
  // offset of 9999 lies far past that end.
  tail.resize(30, 'x');
  Write("TAIL.PAK", tail);
  const RunResult last = Run("-e TAIL.PAK");
  EXPECT_NE(last.status, 0);
  EXPECT_EQ(last.lines.back(),
            "\"Z.INI\" is damaged: it reaches past the end of TAIL.PAK (not extracted)");
  EXPECT_FALSE(fs::exists(work_ / "Z.INI"));
}

TEST_F(BrannicTest, UnreadableIndexesStopBeforeAnythingIsWritten) {
  struct Case {
    std::string label;
    Bytes pak;
    std::string message;
  };
  Bytes tooMany;
  // 401 entries exceed the limit of 400 members.
  for (int i = 0; i < 401; ++i) AppendEntry(tooMany, 4000, "M" + std::to_string(i) + ".INI");
  AppendOffset(tooMany, 0);
  tooMany.resize(tooMany.size() + 100, 'd');
  Bytes notEnded;
  while (notEnded.size() < 10000) AppendEntry(notEnded, 20000, std::string(20, 'N'));
  notEnded.resize(20100, 'd');
  Bytes unterminated;
  // A lone non-zero offset followed only by 'N' bytes, so the first name has no terminator within
  // the first 10,000 bytes.
  AppendOffset(unterminated, 12000);
  unterminated.resize(12100, 'N');

  const std::vector<Case> cases = {
      {"401 members", tooMany, "X.PAK holds more than 400 members"},
      {"index fills 10,000 bytes", notEnded,
       "X.PAK: the index does not end within the first 10,000 bytes"},
      {"name runs past 10,000 bytes", unterminated,
       "X.PAK: a member name does not end within the first 10,000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Write("X.PAK", c.pak);
    for (const std::string option : {"-v", "-e"}) {
      const RunResult result = Run(option + " x.pak");
      EXPECT_NE(result.status, 0);
      EXPECT_EQ(result.lines, (Lines{c.message}));
    }
    // Each damaged index stops the run before any member is written, so WORK still holds only
    // X.PAK.
    EXPECT_EQ(FilesIn(work_), (std::vector<std::string>{"X.PAK"}));
  }
}

TEST_F(BrannicTest, ExtractingNeverOverwritesTheArchiveItself) {
  Write("A.INI", PatternBytes(300, 1));
  // *.* makes TEMP.PAK a member of itself. Extracting it would overwrite the archive, so that
  // member is refused, while A.INI, removed above, comes back.
  ASSERT_EQ(Run("-a TEMP.PAK *.*").status, 0);
  const Bytes archiveBytes = Read("TEMP.PAK");
  fs::remove(work_ / "A.INI");

  const RunResult result = Run("-e temp.pak");
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.lines.back(), "\"TEMP.PAK\" is the archive being read (not extracted)");
  EXPECT_EQ(Read("TEMP.PAK"), archiveBytes);
  EXPECT_EQ(Read("A.INI"), PatternBytes(300, 1));
}

TEST_F(BrannicTest, FileErrorsAreReportedByName) {
  // The missing folder is reported with the tool's two-line error text and status 1.
  const RunResult create = Run("-a NODIR/NEW.PAK *.*");
  EXPECT_EQ(create.status, 1);
  ASSERT_EQ(create.lines.size(), 2u);
  EXPECT_EQ(create.lines[0], "Path not found");
  EXPECT_EQ(create.lines[1], "Hit any key to return to system");

  // A member whose output name is taken by a folder is named and skipped;
  // the members before and after it are extracted.
  Write("D.PAK",
        archive_test::BuildArchive({{"FIRST.INI", {'1'}}, {"SUB", {'2'}}, {"LAST.INI", {'3'}}}));
  fs::create_directories(work_ / "SUB");
  const RunResult extract = Run("-e D.PAK");
  EXPECT_EQ(extract.status, 1);
  ASSERT_EQ(extract.lines.size(), 5u);
  EXPECT_EQ(extract.lines[3], "\"SUB\" is a folder (not extracted)");
  EXPECT_EQ(Read("FIRST.INI"), Bytes{'1'});
  EXPECT_EQ(Read("LAST.INI"), Bytes{'3'});
  // The blocking folder is left in place, not replaced by a file.
  EXPECT_TRUE(fs::is_directory(work_ / "SUB"));
}

}  // namespace
