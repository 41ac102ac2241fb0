// The name index members are looked up in (one read of the folder) and the
// writer that puts members in place in batches.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/host_names.h"
#include "archive/member_files.h"
#include "tests/archive/pak_test_support.h"
#include "tests/toolkit/temp_folder.h"
#include "toolkit/files.h"

namespace {

namespace fs = std::filesystem;
using archive_test::BuildArchive;
using archive_test::PatternBytes;
using toolkit::testing::TempFolder;

std::vector<std::string> Names(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The index answers as the file services do, for every spelling: the
// exact name, else the smallest spelling of the same upper-case name,
// else the name as given; links count as names.
TEST(HostNameIndexTest, FindsWhatTheFileServicesFind) {
  TempFolder folder;
  TempFolder elsewhere;
  for (const char* name : {"lower.ini", "UPPER.INI", "MiXeD.Ini", "twin.ini", "TWIN.INI"}) {
    folder.Write(name, "x");
  }
  elsewhere.Write("target.ini", "outside");
  fs::create_symlink(elsewhere.Path() / "target.ini", folder.Path() / "link.ini");
  fs::create_symlink(elsewhere.Path() / "absent.ini", folder.Path() / "Dangling.ini");
  const toolkit::FileSystem files(folder.Path());
  archive::HostNameIndex index(files);
  for (const char* name : {"lower.ini", "LOWER.INI", "Lower.Ini", "upper.ini", "UPPER.INI",
                           "mixed.ini", "MiXeD.Ini", "twin.ini", "TWIN.INI", "Twin.Ini", "LINK.INI",
                           "link.ini", "DANGLING.INI", "NEW.INI", "new.ini"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(index.HostName(name), files.StoredName(name));
    EXPECT_EQ(index.Exists(name), files.Exists(name));
  }
}

// Files made during the run are found like the ones that were there; the
// smallest spelling still wins.
TEST(HostNameIndexTest, NamesAddedDuringTheRunAreFound) {
  TempFolder folder;
  folder.Write("b.ini", "x");
  archive::HostNameIndex index(toolkit::FileSystem(folder.Path()));
  struct Case {
    const char* added;  // nullptr: only looked up
    const char* asked;
    const char* host;
    bool exists;
  };
  const std::vector<Case> cases = {
      {nullptr, "A.INI", "A.INI", false}, {"a.ini", "A.INI", "a.ini", true},
      {"A.INI", "a.INI", "A.INI", true},  {nullptr, "a.ini", "a.ini", true},
      {"B.INI", "b.Ini", "B.INI", true},  {nullptr, "B.INI", "B.INI", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    if (c.added) index.Add(c.added);
    EXPECT_EQ(index.HostName(c.asked), c.host);
    EXPECT_EQ(index.Exists(c.asked), c.exists);
  }
}

// The temporaries of each file are handed out once, those of other files
// and names that only look like one are not.
TEST(HostNameIndexTest, HandsOutTheTemporariesOfEachFileOnce) {
  TempFolder folder;
  for (const char* name : {".A.INI.tmp999999999_0", ".A.INI.tmp999999998_4", ".B.INI.tmp1_2",
                           ".A.INI.tmpX_1", "A.INI"}) {
    folder.Write(name, "x");
  }
  archive::HostNameIndex index(toolkit::FileSystem(folder.Path()));
  std::vector<std::string> ofA = index.TakeTemporariesOf("A.INI");
  std::sort(ofA.begin(), ofA.end());
  EXPECT_EQ(ofA, (std::vector<std::string>{".A.INI.tmp999999998_4", ".A.INI.tmp999999999_0"}));
  EXPECT_TRUE(index.TakeTemporariesOf("A.INI").empty());
  EXPECT_EQ(index.TakeTemporariesOf("B.INI"), std::vector<std::string>{".B.INI.tmp1_2"});
}

class MemberWriterTest : public ::testing::Test {
 protected:
  MemberWriterTest() {
    folder.Write("OLD.INI", "the user's own");
    ::chmod((folder.Path() / "OLD.INI").c_str(), 0640);
    const archive_test::Bytes bytes = BuildArchive({{"OLD.INI", PatternBytes(30, 1)},
                                                    {"NEW.INI", PatternBytes(20, 2)},
                                                    {"new.ini", PatternBytes(10, 3)}});
    folder.Write("T.PAK", std::string(bytes.begin(), bytes.end()));
    pak = toolkit::DosFile(files, "T.PAK", toolkit::DosFile::Mode::kRead);
    std::vector<std::uint8_t> head(10000);
    index = archive::ReadPakIndex(
        std::span<const std::uint8_t>(head.data(), pak.ReadAt(0, head.data(), head.size())),
        pak.Length());
  }
  std::string Member(int seed, std::size_t length) {
    const archive_test::Bytes bytes = PatternBytes(length, seed);
    return std::string(bytes.begin(), bytes.end());
  }

  TempFolder folder;
  toolkit::FileSystem files{folder.Path()};
  toolkit::DosFile pak;
  archive::PakIndex index;
  archive::TransferBuffer buffer = archive::TransferBuffer(64 * 1024);
};

// A member with no file there takes its place at once, whole; until Finish
// no file that was there is touched; then every member is in place, an old
// file with its permissions, and a name given twice ends as the later
// member, as when each is written in turn. No temporary is left.
TEST_F(MemberWriterTest, ReplacementsTakeTheirPlacesTogether) {
  archive::MemberWriter writer(files, pak, archive::IdentityOf(folder.Path() / "T.PAK"));
  for (const archive::PakMember& member : index.members) {
    EXPECT_TRUE(writer.Extract(member, buffer).empty());
  }
  EXPECT_EQ(folder.Read("OLD.INI"), "the user's own");
  EXPECT_EQ(folder.Read("NEW.INI"), Member(2, 20));
  EXPECT_TRUE(writer.Finish().empty());
  EXPECT_EQ(folder.Read("OLD.INI"), Member(1, 30));
  EXPECT_EQ(folder.Read("NEW.INI"), Member(3, 10));
  EXPECT_EQ(fs::status(folder.Path() / "OLD.INI").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"NEW.INI", "OLD.INI", "T.PAK"}));
}

// A writer given up before Finish (an error, a return) leaves every file
// that was there as it was and removes its temporaries; the new file made
// at once stays, whole.
TEST_F(MemberWriterTest, ABatchNotFinishedLeavesTheOldFiles) {
  {
    archive::MemberWriter writer(files, pak, archive::IdentityOf(folder.Path() / "T.PAK"));
    for (const archive::PakMember& member : index.members) writer.Extract(member, buffer);
  }
  EXPECT_EQ(folder.Read("OLD.INI"), "the user's own");
  EXPECT_EQ(folder.Read("NEW.INI"), Member(2, 20));
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"NEW.INI", "OLD.INI", "T.PAK"}));
}

}  // namespace
