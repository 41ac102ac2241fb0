/*
 * Tests the host-file layer: DOS-style messages for errno values, case-blind name lookup in
 * FileSystem, reading and writing lines, positioned reads and writes through DosFile, and
 * whole-file replacement through FileReplacement. Every failure comes out as a FatalError carrying
 * a DOS-style message, which FatalMessage catches so the tests can compare it. Whole-file writes
 * go through a temporary that is put in place at the end. So the tests check what the folder holds
 * afterwards: the old contents after a failure, kept permissions, and no leftover temporaries.
 * While a FullDisk object is alive, the writes tested fail with "Disk full".
 */
#include "toolkit/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "full_disk.h"
#include "temp_folder.h"
#include "toolkit/fatal.h"
#include "toolkit/file_replacement.h"

namespace toolkit {
namespace {

using testing::FullDisk;
using testing::TempFolder;

// Returns the message of the FatalError that action throws, or "(no error)" if action returns
// normally. Other exception types pass through untouched.
std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(FatalTest, DosMessagesForHostErrors) {
  struct Case {
    int errnoValue;
    const char* message;
  };
  // Several host errors share one message; EACCES, EPERM and EROFS all become "Permission denied".
  const Case cases[] = {
      {ENOENT, "File not found"},    {ENOTDIR, "Path not found"},
      {EACCES, "Permission denied"}, {EPERM, "Permission denied"},
      {EROFS, "Permission denied"},  {ENOSPC, "Disk full"},
      {EMFILE, "Too many files"},    {EISDIR, "Path/File access error"},
  };
  for (const Case& c : cases) EXPECT_EQ(DosErrorMessage(c.errnoValue), c.message);
  // rfind with position 0 only checks for a prefix, so text after "Device I/O error" is left free.
  EXPECT_EQ(DosErrorMessage(EIO).rfind("Device I/O error", 0), 0u);
  EXPECT_EQ(FatalMessage([] { ThrowDosError(ENOSPC); }), "Disk full");
}

TEST(FileSystemTest, FindsNamesIgnoringCase) {
  TempFolder folder;
  folder.Write("SCENA001.INI", "a");
  folder.Write("scenb002.ini", "b");
  FileSystem files(folder.Path());
  // Find matches a name in any case and returns the host file's real spelling. An empty name, or
  // no match, gives nothing.
  EXPECT_EQ(files.Find("scena001.ini"), folder.Path() / "SCENA001.INI");
  EXPECT_EQ(files.Find("SCENB002.INI"), folder.Path() / "scenb002.ini");
  EXPECT_FALSE(files.Find("scenc003.ini"));
  EXPECT_FALSE(files.Find(""));
  EXPECT_TRUE(files.Exists("Scena001.Ini"));
  // A new file is made under the name as given.
  EXPECT_EQ(files.PathFor("New.Txt"), folder.Path() / "New.Txt");
  // Size also looks the name up case-blind; the file holds one byte.
  EXPECT_EQ(files.Size("SCENB002.ini"), 1u);
}

TEST(FileSystemTest, ReadsLinesWithEitherLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // CRLF and LF both end a line, and a line end at the end of the file adds no empty line. A CR at
  // the very end also ends the line, so "c\r" gives "c", but a CR followed by more text stays
  // inside the line.
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nc\r", {"a", "", "c"}},
      {"\n", {""}},
      {"x\ry\n", {"x\ry"}},  // a lone CR inside a line stays
  };
  TempFolder folder;
  FileSystem files(folder.Path());
  for (const Case& c : cases) {
    // Each case overwrites the same file under a lower-case name and reads it back under an
    // upper-case one.
    folder.Write("t.txt", c.bytes);
    EXPECT_EQ(files.ReadLines("T.TXT"), c.lines);
  }
}

TEST(FileSystemTest, MissingFileOrFolderIsFatal) {
  TempFolder folder;
  FileSystem files(folder.Path());
  // A missing file gives "File not found" for reads and for read-write opens. A missing folder
  // gives "Path not found", for writes too. Removing a missing file is not an error.
  EXPECT_EQ(FatalMessage([&] { files.ReadAll("nothere.dat"); }), "File not found");
  EXPECT_EQ(FatalMessage([&] { files.ReadLines("nothere.dat"); }), "File not found");
  EXPECT_EQ(FatalMessage([&] { DosFile(files, "nothere.dat", DosFile::Mode::kReadWrite); }),
            "File not found");
  FileSystem gone(folder.Path() / "missing");
  EXPECT_EQ(FatalMessage([&] { gone.ReadAll("x.dat"); }), "Path not found");
  EXPECT_EQ(FatalMessage([&] { gone.WriteLines("x.dat", {"a"}); }), "Path not found");
  EXPECT_NO_THROW(files.Remove("nothere.dat"));
}

TEST(FileSystemTest, WriteLinesReplacesAtomicallyWithCrLfAndKeepsPermissions) {
  TempFolder folder;
  folder.Write("Scen.Ini", "old");
  ::chmod((folder.Path() / "Scen.Ini").c_str(), 0640);
  FileSystem files(folder.Path());
  // The existing Scen.Ini is found case-blind and replaced under its old spelling. Every line, the
  // last one included, ends in CRLF, and the new file keeps the old 0640 mode.
  files.WriteLines("SCEN.INI", {"[Basic]", "", "Brief=x"});
  EXPECT_EQ(folder.Read("Scen.Ini"), "[Basic]\r\n\r\nBrief=x\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((folder.Path() / "Scen.Ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left behind, and no second spelling was made.
  int count = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    (void)entry;
    ++count;
  }
  // One entry in total means no temporary was left and no upper-case SCEN.INI was made next to the
  // old file.
  EXPECT_EQ(count, 1);
  // WriteAllAtomic also takes raw bytes, and the bytes 0, 1 and 2 come back unchanged.
  files.WriteAllAtomic("bin.dat", std::vector<std::uint8_t>{0, 1, 2});
  EXPECT_EQ(folder.Read("bin.dat"), std::string("\0\1\2", 3));
}

TEST(FileSystemTest, ReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  folder.Write("ro.ini", "keep");
  ::chmod((folder.Path() / "ro.ini").c_str(), 0444);
  FileSystem files(folder.Path());
  // A read-only file is refused for replacement and for read-write or create opens, and its
  // contents stay. Reading it still works.
  EXPECT_EQ(FatalMessage([&] { files.WriteLines("ro.ini", {"x"}); }), "Permission denied");
  EXPECT_EQ(FatalMessage([&] { DosFile(files, "ro.ini", DosFile::Mode::kReadWrite); }),
            "Permission denied");
  EXPECT_EQ(FatalMessage([&] { DosFile(files, "ro.ini", DosFile::Mode::kCreate); }),
            "Permission denied");
  EXPECT_EQ(folder.Read("ro.ini"), "keep");
  EXPECT_EQ(files.ReadLines("ro.ini"), std::vector<std::string>{"keep"});
}

TEST(DosFileTest, ReadsAndWritesAtPositions) {
  TempFolder folder;
  folder.Write("_save.dat", "0123456789");
  FileSystem files(folder.Path());
  DosFile file(files, "_SAVE.DAT", DosFile::Mode::kReadWrite);
  EXPECT_EQ(file.Length(), 10u);
  char buffer[8] = {};
  // ReadAt returns the count actually read: from offset 6 of a 10-byte file only 4 bytes remain.
  EXPECT_EQ(file.ReadAt(6, buffer, 8), 4u);  // short read at the end
  EXPECT_EQ(std::string(buffer, 4), "6789");
  file.WriteAt(2, "ab", 2);
  file.WriteAt(12, "z", 1);  // past the end: the file grows
  file.Flush();
  // After the move the source is closed and the target holds the open file.
  DosFile moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
  moved.Close();
  // Writing "z" at offset 12 of the 10-byte file leaves bytes 10 and 11 as zeros, for 13 bytes in
  // all.
  EXPECT_EQ(folder.Read("_save.dat"), std::string("01ab456789\0\0z", 13));
  // A closed DosFile reports "Bad file name or number" instead of a host error.
  EXPECT_EQ(FatalMessage([&] { moved.Length(); }), "Bad file name or number");
}

TEST(DosFileTest, CreateTruncates) {
  TempFolder folder;
  folder.Write("out.pak", "long old contents");
  FileSystem files(folder.Path());
  // Create opens the existing out.pak through the upper-case name and empties it before anything
  // is written.
  DosFile file(files, "OUT.PAK", DosFile::Mode::kCreate);
  EXPECT_EQ(file.Length(), 0u);
  file.WriteAt(0, "new", 3);
  file.Close();
  EXPECT_EQ(folder.Read("out.pak"), "new");
}

TEST(DosFileTest, FullDiskIsReported) {
  TempFolder folder;
  folder.Write("big.dat", "");
  FileSystem files(folder.Path());
  DosFile file(files, "big.dat", DosFile::Mode::kReadWrite);
  FullDisk full(4);
  // With FullDisk(4) in force, an 8-byte write fails with "Disk full".
  EXPECT_EQ(FatalMessage([&] { file.WriteAt(0, "12345678", 8); }), "Disk full");
}

// Pipes, devices and folders are refused in every mode, at once: opening a
// pipe for reading would wait for a writer for ever.
TEST(DosFileTest, OnlyRegularFilesAreOpened) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder.Path() / "PIPE.DAT").c_str(), 0644), 0);
  ::mkdir((folder.Path() / "DIR.DAT").c_str(), 0755);
  // Should the refusal ever go, the test must not hang: the pipe has a
  // writer.
  const int writer = ::open((folder.Path() / "PIPE.DAT").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  // A link to a device is expected to be refused with the same message as the pipe.
  std::filesystem::create_symlink("/dev/null", folder.Path() / "NULL.DAT");
  FileSystem files(folder.Path());
  struct Case {
    const char* name;
    const char* message;
  };
  // A folder gets a different message from the pipe and the device link.
  const Case cases[] = {{"PIPE.DAT", "Not a regular file"},
                        {"NULL.DAT", "Not a regular file"},
                        {"DIR.DAT", "Path/File access error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (DosFile::Mode mode :
         {DosFile::Mode::kRead, DosFile::Mode::kReadWrite, DosFile::Mode::kCreate}) {
      EXPECT_EQ(FatalMessage([&] { DosFile(files, c.name, mode); }), c.message);
    }
    // Whole-file reads and replacements refuse the same names with the same messages.
    EXPECT_EQ(FatalMessage([&] { files.ReadAll(c.name); }), c.message);
    EXPECT_EQ(FatalMessage([&] { files.WriteAllAtomic(c.name, "x"); }), c.message);
  }
  ::close(writer);
  // The pipe is still a pipe afterwards, so the refused replacement put nothing in its place.
  EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "PIPE.DAT"));
}

// Lists every name in the folder, dot files included, sorted so that leftover temporaries show up
// in comparisons.
std::vector<std::string> Names(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A whole-file write that fails at any step leaves the old file as it was
// and no temporary behind.
TEST(FileReplacementTest, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  const std::string old(100, 'o');
  folder.Write("SCEN.INI", old);
  FileSystem files(folder.Path());
  {
    // With FullDisk(50) in force, the 80-byte rewrite fails with "Disk full".
    FullDisk full(50);
    EXPECT_EQ(FatalMessage([&] { files.WriteAllAtomic("scen.ini", std::string(80, 'n')); }),
              "Disk full");
  }
  {
    // This replacement is destroyed without Commit, so the target must stay as it was and the
    // temporary must go.
    FileReplacement abandoned(folder.Path() / "SCEN.INI", FileReplacement::Links::kFollow);
    abandoned.WriteAt(0, "new", 3);
  }
  EXPECT_EQ(folder.Read("SCEN.INI"), old);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"SCEN.INI"});
}

// A link is never written through when the link itself is to be replaced;
// a followed link keeps pointing at the new file.
TEST(FileReplacementTest, LinksAreFollowedOrReplacedAsAsked) {
  TempFolder folder;
  folder.Write("outside.txt", "outside");
  std::filesystem::create_symlink(folder.Path() / "outside.txt", folder.Path() / "LINK.INI");
  {
    // kFollow writes through to the file the link points at, and the link itself stays.
    FileReplacement followed(folder.Path() / "LINK.INI", FileReplacement::Links::kFollow);
    followed.WriteAt(0, "via", 3);
    followed.Commit();
  }
  EXPECT_EQ(folder.Read("outside.txt"), "via");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "LINK.INI"));
  {
    // kReplace turns LINK.INI into a regular file of its own and leaves outside.txt as it was.
    FileReplacement replaced(folder.Path() / "LINK.INI", FileReplacement::Links::kReplace);
    replaced.WriteAt(0, "own", 3);
    replaced.Commit();
  }
  EXPECT_EQ(folder.Read("outside.txt"), "via");
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "LINK.INI"));
  EXPECT_EQ(folder.Read("LINK.INI"), "own");
}

// Temporaries of a killed run are removed at the next write of the same
// file; those of a running process, and of other files, stay.
TEST(FileReplacementTest, StaleTemporariesAreRemovedAtTheNextWrite) {
  TempFolder folder;
  folder.Write("SCEN.INI", "old");
  // Temporary names take the form ".<name>.tmp<pid>_<n>". getppid names a process that is running
  // during the test, and 999999999 is a process id expected not to exist. After the write, only
  // the dead process's temporary for SCEN.INI is gone.
  const std::string live = ".SCEN.INI.tmp" + std::to_string(::getppid()) + "_0";
  const std::string dead = ".SCEN.INI.tmp999999999_3";
  const std::string other = ".OTHER.INI.tmp999999999_0";
  for (const std::string& name : {live, dead, other}) folder.Write(name, "partial");
  EXPECT_TRUE(IsTemporaryOf(dead, "SCEN.INI"));
  // A process part that is not digits, or a name with no temporary suffix, does not count as a
  // temporary.
  EXPECT_FALSE(IsTemporaryOf(".SCEN.INI.tmpX_1", "SCEN.INI"));
  EXPECT_FALSE(IsTemporaryOf("SCEN.INI", "SCEN.INI"));
  FileSystem files(folder.Path());
  files.WriteAllAtomic("SCEN.INI", "new");
  EXPECT_EQ(folder.Read("SCEN.INI"), "new");
  std::vector<std::string> expected = {other, live, "SCEN.INI"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(folder), expected);
}

// The file a temporary stands for, read back from its name.
TEST(FileReplacementTest, TemporariesNameTheirFile) {
  struct Case {
    const char* name;
    const char* target;
  };
  // Only the last ".tmp<digits>_<digits>" suffix is stripped, along with the leading dot, so
  // ".A.tmp1_2.tmp55_10" names "A.tmp1_2". A missing dot, a pid that is not digits, a missing
  // counter, or an empty target each give "".
  for (const Case& c : std::vector<Case>{{".SCEN.INI.tmp123_0", "SCEN.INI"},
                                         {".A.tmp1_2.tmp55_10", "A.tmp1_2"},
                                         {".SCEN.INI.tmpX_1", ""},
                                         {".SCEN.INI.tmp12", ""},
                                         {"SCEN.INI.tmp1_1", ""},
                                         {"SCEN.INI", ""},
                                         {".tmp1_1", ""}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TemporaryTarget(c.name), c.target);
  }
}

// A file that is not there yet has no name until it is complete, so a run
// given up or killed half-way leaves nothing; a file that appears under its
// name meanwhile is replaced like any other.
TEST(FileReplacementTest, ANewFileIsNamelessUntilComplete) {
  // The test is skipped on hosts that have no /proc/self/fd.
  if (!std::filesystem::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc here";
  TempFolder folder;
  const auto follow = FileReplacement::Links::kFollow;
  {
    FileReplacement abandoned(folder.Path() / "A.INI", follow);
    abandoned.WriteAt(0, "half", 4);
    // While a file that did not exist is being written, the folder lists nothing, not even a
    // temporary.
    EXPECT_TRUE(Names(folder).empty());
  }
  EXPECT_TRUE(Names(folder).empty());
  FileReplacement fresh(folder.Path() / "A.INI", follow);
  fresh.WriteAt(0, "whole", 5);
  EXPECT_TRUE(Names(folder).empty());
  fresh.Commit();
  EXPECT_EQ(folder.Read("A.INI"), "whole");

  FileReplacement raced(folder.Path() / "B.INI", follow);
  raced.WriteAt(0, "ours", 4);
  // Another writer creates B.INI before the commit, and the commit replaces it.
  folder.Write("B.INI", "theirs");
  raced.Commit();
  EXPECT_EQ(folder.Read("B.INI"), "ours");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"A.INI", "B.INI"}));

  // An empty file the program made to hold the name gives way to it.
  folder.Write("C.PAK", "");
  FileReplacement held(folder.Path() / "C.PAK", follow);
  // TreatAsNew handles the empty placeholder as if no file were there. C.PAK stays the only new
  // name while writing, and after Commit it holds the archive.
  held.TreatAsNew();
  held.WriteAt(0, "archive", 7);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"A.INI", "B.INI", "C.PAK"}));
  held.Commit();
  EXPECT_EQ(folder.Read("C.PAK"), "archive");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"A.INI", "B.INI", "C.PAK"}));
}

// Replacing files of a folder held open, in steps: nothing changes before
// Install, a read-only or non-regular file is refused, the old file's
// permissions are kept, and nothing but the files is left.
TEST(FileReplacementTest, FilesOfAnOpenFolderAreReplacedInSteps) {
  TempFolder folder;
  folder.Write("OLD.INI", "old");
  ::chmod((folder.Path() / "OLD.INI").c_str(), 0604);
  folder.Write("RO.INI", "kept");
  ::chmod((folder.Path() / "RO.INI").c_str(), 0444);
  std::filesystem::create_directory(folder.Path() / "SUB");
  // Folder pairs an open directory descriptor with the folder's path string. The replacements
  // below work relative to that descriptor.
  const FileReplacement::Folder dir{
      ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder.Path().string()};
  ASSERT_GE(dir.fd, 0);
  const auto look = [&](const char* name) {
    struct stat status {};
    ::fstatat(dir.fd, name, &status, AT_SYMLINK_NOFOLLOW);
    return status;
  };
  const struct stat readOnly = look("RO.INI");
  // The stat passed in describes the existing file. A read-only one is refused with "Permission
  // denied", and a folder with "Path/File access error".
  EXPECT_EQ(FatalMessage([&] { FileReplacement(dir, "RO.INI", &readOnly); }), "Permission denied");
  const struct stat sub = look("SUB");
  EXPECT_EQ(FatalMessage([&] { FileReplacement(dir, "SUB", &sub); }), "Path/File access error");

  const struct stat old = look("OLD.INI");
  FileReplacement replaced(dir, "OLD.INI", &old);
  // A null stat means no file exists under that name yet.
  FileReplacement fresh(dir, "NEW.INI", nullptr);
  replaced.WriteAt(0, "new", 3);
  fresh.WriteAt(0, "fresh", 5);
  replaced.Close();
  fresh.Close();
  // Writing and Close change nothing visible; OLD.INI still holds "old" until Install.
  EXPECT_EQ(folder.Read("OLD.INI"), "old");
  // The steps run in this order: write, Close, flush the file system, Install each file, then
  // flush the folder.
  FlushFileSystem(dir.fd);
  replaced.Install();
  fresh.Install();
  FlushFolder(dir.fd);
  EXPECT_EQ(folder.Read("OLD.INI"), "new");
  EXPECT_EQ(folder.Read("NEW.INI"), "fresh");
  // The replacement keeps the old file's 0604 mode.
  EXPECT_EQ(look("OLD.INI").st_mode & 07777, 0604u);
  // Only the real files and SUB remain, so no temporaries are left.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"NEW.INI", "OLD.INI", "RO.INI", "SUB"}));
  ::close(dir.fd);
}

}  // namespace
}  // namespace toolkit
