// The archive tool under faults: a full disk, links, pipes and folders in
// place of files, names it cannot add. No byte of a file that was there
// before is lost, and every failure names the file and sets status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/brannic.h"
#include "tests/archive/pak_test_support.h"
#include "tests/toolkit/full_disk.h"
#include "tests/toolkit/temp_folder.h"
#include "toolkit/files.h"

namespace {

namespace fs = std::filesystem;
using archive_test::BuildArchive;
using archive_test::Bytes;
using archive_test::PatternBytes;
using Lines = std::vector<std::string>;
using toolkit::testing::FullDisk;

std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class BrannicFaultsTest : public ::testing::Test {
 protected:
  struct Result {
    int status = 0;
    Lines lines;
  };
  Result Run(const std::string& tail) {
    archive::StringSink sink;
    Result result;
    result.status = archive::RunBrannic(tail, toolkit::FileSystem(work_.Path()), sink);
    std::string line;
    for (char c : sink.Text()) {
      if (c != '\n') {
        line += c;
        continue;
      }
      result.lines.push_back(line);
      line.clear();
    }
    return result;
  }
  bool Says(const Result& result, const std::string& line) {
    return std::find(result.lines.begin(), result.lines.end(), line) != result.lines.end();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work_.Path()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  toolkit::testing::TempFolder work_;
  toolkit::testing::TempFolder elsewhere_;
};

// Creating over an archive on a disk that fills up: the old archive stays
// byte for byte, no temporary is left, and the run says so.
TEST_F(BrannicFaultsTest, FullDiskWhileCreatingKeepsTheOldArchive) {
  const std::string old = Text(BuildArchive({{"OLD.INI", PatternBytes(3000, 1)}}));
  struct Case {
    const char* label;
    bool existed;
    rlim_t limit;
  };
  const Case cases[] = {{"index fits, data does not", true, 3000},
                        {"not even the index fits", true, 10},
                        {"a new archive", false, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(work_.Path() / "SCEN.PAK");
    if (c.existed) work_.Write("SCEN.PAK", old);
    work_.Write("A.INI", Text(PatternBytes(2000, 2)));
    work_.Write("B.INI", Text(PatternBytes(2000, 3)));
    Result result;
    {
      FullDisk full(c.limit);
      result = Run("-a scen.pak *.INI");
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.lines.back(), std::string("SCEN.PAK not written: Disk full") +
                                       (c.existed ? " (the archive already there is kept)" : ""));
    if (c.existed) {
      EXPECT_EQ(work_.Read("SCEN.PAK"), old);
    }
    EXPECT_EQ(Names(), (c.existed ? std::vector<std::string>{"A.INI", "B.INI", "SCEN.PAK"}
                                  : std::vector<std::string>{"A.INI", "B.INI"}));
  }
}

// Extracting on a disk that fills up: each member that does not fit is
// named, a file of its name that was there stays whole, nothing partial is
// left, and the members that fit are extracted.
TEST_F(BrannicFaultsTest, FullDiskWhileExtractingKeepsTheOldFiles) {
  work_.Write("S.PAK", Text(BuildArchive({{"SMALL.INI", PatternBytes(100, 1)},
                                          {"BIG.INI", PatternBytes(5000, 2)},
                                          {"NEW.INI", PatternBytes(4000, 3)}})));
  work_.Write("BIG.INI", "the user's own BIG.INI");
  Result result;
  {
    FullDisk full(1000);
    result = Run("-e s.pak");
  }
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(
      Says(result, "\"BIG.INI\": Disk full (not extracted; the file already there is kept)"));
  EXPECT_TRUE(Says(result, "\"NEW.INI\": Disk full (not extracted)"));
  EXPECT_EQ(work_.Read("BIG.INI"), "the user's own BIG.INI");
  EXPECT_EQ(work_.Read("SMALL.INI"), Text(PatternBytes(100, 1)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"BIG.INI", "S.PAK", "SMALL.INI"}));
}

// A member whose name is a link (to a file elsewhere, or dangling) is
// refused: nothing is written through the link, the link stays.
TEST_F(BrannicFaultsTest, ExtractionNeverFollowsLinks) {
  elsewhere_.Write("target.ini", "outside");
  fs::create_symlink(elsewhere_.Path() / "target.ini", work_.Path() / "LINKED.INI");
  fs::create_symlink(elsewhere_.Path() / "absent.ini", work_.Path() / "DANGLING.INI");
  work_.Write("L.PAK", Text(BuildArchive({{"LINKED.INI", PatternBytes(10, 1)},
                                          {"DANGLING.INI", PatternBytes(10, 2)},
                                          {"PLAIN.INI", PatternBytes(10, 3)}})));
  const Result result = Run("-e l.pak");
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(Says(result, "\"LINKED.INI\" is a symbolic link (not extracted)"));
  EXPECT_TRUE(Says(result, "\"DANGLING.INI\" is a symbolic link (not extracted)"));
  EXPECT_EQ(elsewhere_.Read("target.ini"), "outside");
  EXPECT_FALSE(fs::exists(elsewhere_.Path() / "absent.ini"));
  EXPECT_TRUE(fs::is_symlink(work_.Path() / "LINKED.INI"));
  EXPECT_EQ(work_.Read("PLAIN.INI"), Text(PatternBytes(10, 3)));
}

// A pipe named as the archive is refused at once (it would wait for a
// writer for ever); pipes and long names matched by a pattern are listed
// as skipped; a file named explicitly that cannot be added refuses the
// whole archive, leaving an old one as it was.
TEST_F(BrannicFaultsTest, FilesThatCannotBeUsedAreNamed) {
  ASSERT_EQ(::mkfifo((work_.Path() / "PIPE.PAK").c_str(), 0644), 0);
  const int writer = ::open((work_.Path() / "PIPE.PAK").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);  // so that a regression fails instead of hanging
  for (const char* option : {"-v", "-e"}) {
    const Result pipe = Run(std::string(option) + " pipe.pak");
    EXPECT_EQ(pipe.status, 1);
    EXPECT_EQ(pipe.lines, (Lines{"PIPE.PAK: Not a regular file"}));
  }
  ::close(writer);
  fs::remove(work_.Path() / "PIPE.PAK");

  ASSERT_EQ(::mkfifo((work_.Path() / "FIFO.INI").c_str(), 0644), 0);
  work_.Write("verylongfilename_more_than_12.ini", "long");
  work_.Write("A.INI", "a");
  const Result pattern = Run("-a all.pak *.ini");
  EXPECT_EQ(pattern.status, 0);
  EXPECT_EQ(pattern.lines[0], "\"FIFO.INI\" not added: not a regular file");
  EXPECT_EQ(pattern.lines[1],
            "\"verylongfilename_more_than_12.ini\" not added: its name is not a DOS 8.3 name");
  EXPECT_EQ(pattern.lines[2], "Creating ALL.PAK");
  EXPECT_EQ(pattern.lines.size(), 4u);

  const std::string old = work_.Read("ALL.PAK");
  struct Case {
    std::string words;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"verylongfilename_more_than_12.ini",
       "\"verylongfilename_more_than_12.ini\" not added: its name is not a DOS 8.3 name"},
      {"A.INI FIFO.INI", "\"FIFO.INI\" not added: not a regular file"},
      {"A.INI MISSING.INI", "MISSING.INI not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const Result named = Run("-a all.pak " + c.words);
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.lines,
              (Lines{c.reason, "ALL.PAK not created: a file named could not be added"}));
    EXPECT_EQ(work_.Read("ALL.PAK"), old);
    const Result fresh = Run("-a fresh.pak " + c.words);
    EXPECT_EQ(fresh.status, 1);
    EXPECT_FALSE(fs::exists(work_.Path() / "FRESH.PAK"));
  }
}

// A temporary left by a run that was killed while extracting is removed
// when the member is next written.
TEST_F(BrannicFaultsTest, StaleTemporariesAreRemoved) {
  work_.Write("T.PAK", Text(BuildArchive({{"A.INI", PatternBytes(10, 1)}})));
  work_.Write(".A.INI.tmp999999999_0", "partial");
  ASSERT_EQ(Run("-e t.pak").status, 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.INI", "T.PAK"}));
}

}  // namespace
