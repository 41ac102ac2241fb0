#include "toolkit/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "temp_folder.h"
#include "toolkit/fatal.h"

namespace toolkit {
namespace {

using testing::TempFolder;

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
  const Case cases[] = {
      {ENOENT, "File not found"},    {ENOTDIR, "Path not found"},
      {EACCES, "Permission denied"}, {EPERM, "Permission denied"},
      {EROFS, "Permission denied"},  {ENOSPC, "Disk full"},
      {EMFILE, "Too many files"},    {EISDIR, "Path/File access error"},
  };
  for (const Case& c : cases) EXPECT_EQ(DosErrorMessage(c.errnoValue), c.message);
  EXPECT_EQ(DosErrorMessage(EIO).rfind("Device I/O error", 0), 0u);
  EXPECT_EQ(FatalMessage([] { ThrowDosError(ENOSPC); }), "Disk full");
}

TEST(FileSystemTest, FindsNamesIgnoringCase) {
  TempFolder folder;
  folder.Write("SCENA001.INI", "a");
  folder.Write("scenb002.ini", "b");
  FileSystem files(folder.Path());
  EXPECT_EQ(files.Find("scena001.ini"), folder.Path() / "SCENA001.INI");
  EXPECT_EQ(files.Find("SCENB002.INI"), folder.Path() / "scenb002.ini");
  EXPECT_FALSE(files.Find("scenc003.ini"));
  EXPECT_FALSE(files.Find(""));
  EXPECT_TRUE(files.Exists("Scena001.Ini"));
  // A new file is made under the name as given.
  EXPECT_EQ(files.PathFor("New.Txt"), folder.Path() / "New.Txt");
  EXPECT_EQ(files.Size("SCENB002.ini"), 1u);
}

TEST(FileSystemTest, ReadsLinesWithEitherLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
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
    folder.Write("t.txt", c.bytes);
    EXPECT_EQ(files.ReadLines("T.TXT"), c.lines);
  }
}

TEST(FileSystemTest, MissingFileOrFolderIsFatal) {
  TempFolder folder;
  FileSystem files(folder.Path());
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
  EXPECT_EQ(count, 1);
  files.WriteAllAtomic("bin.dat", std::vector<std::uint8_t>{0, 1, 2});
  EXPECT_EQ(folder.Read("bin.dat"), std::string("\0\1\2", 3));
}

TEST(FileSystemTest, ReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  folder.Write("ro.ini", "keep");
  ::chmod((folder.Path() / "ro.ini").c_str(), 0444);
  FileSystem files(folder.Path());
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
  EXPECT_EQ(file.ReadAt(6, buffer, 8), 4u);  // short read at the end
  EXPECT_EQ(std::string(buffer, 4), "6789");
  file.WriteAt(2, "ab", 2);
  file.WriteAt(12, "z", 1);  // past the end: the file grows
  file.Flush();
  DosFile moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
  moved.Close();
  EXPECT_EQ(folder.Read("_save.dat"), std::string("01ab456789\0\0z", 13));
  EXPECT_EQ(FatalMessage([&] { moved.Length(); }), "Bad file name or number");
}

TEST(DosFileTest, CreateTruncates) {
  TempFolder folder;
  folder.Write("out.pak", "long old contents");
  FileSystem files(folder.Path());
  DosFile file(files, "OUT.PAK", DosFile::Mode::kCreate);
  EXPECT_EQ(file.Length(), 0u);
  file.WriteAt(0, "new", 3);
  file.Close();
  EXPECT_EQ(folder.Read("out.pak"), "new");
}

TEST(DosFileTest, FullDiskIsReported) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  FileSystem devices("/dev");
  DosFile full(devices, "full", DosFile::Mode::kReadWrite);
  EXPECT_EQ(FatalMessage([&] { full.WriteAt(0, "x", 1); }), "Disk full");
}

}  // namespace
}  // namespace toolkit
