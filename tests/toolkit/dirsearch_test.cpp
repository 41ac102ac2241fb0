/*
 * Tests DirectorySearch, a FindFirst/FindNext style walk over the host folder of a FileSystem,
 * against a fixture folder of twelve files and one subfolder. The fixture writes the files first,
 * then builds a FileSystem over the folder and a DirectorySearch over that FileSystem. List drives
 * the search: FindFirstEntry starts it with a pattern and an attribute mask, FindNextEntry
 * continues it while the status stays kFindOk, and EntryName is read after each successful step.
 * The tests cover matching, status codes, entry fields, name buffers, patterns built from the
 * current directory, and searches that reuse their listing.
 */
#include "toolkit/dirsearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "temp_folder.h"

namespace toolkit {
namespace {

using testing::TempFolder;

// Collects every name the search yields for one pattern and mask. The result is empty when
// FindFirstEntry returns anything but kFindOk, whether that is "not found" or "path not found".
std::vector<std::string> List(DirectorySearch& search, std::string_view pattern, int mask) {
  std::vector<std::string> names;
  for (int status = search.FindFirstEntry(pattern, mask); status == kFindOk;
       status = search.FindNextEntry()) {
    names.push_back(search.EntryName());
  }
  return names;
}

class DirSearchTest : public ::testing::Test {
 protected:
  DirSearchTest() {
    // The names mix cases, and several do not fit an 8.3 shape (a long base, two dots, a long
    // extension, a blank, non-ASCII bytes). None of those appear in any expected listing below,
    // while .hidden appears only with mask 2.
    for (const char* name :
         {"_save1.dat", "_SAVE2.DAT", "scena001.ini", "SCENB002.INI", "README", "notes.txt",
          "toolongname.dat", "a.b.c", "x.longext", "sp ace.dat", ".hidden", "caf\xC3\xA9.dat"}) {
      folder.Write(name, "12345");
    }
    // SUBDIR appears in the listing for mask 16, but not in the listings for masks 0 or 2.
    std::filesystem::create_directory(folder.Path() / "SUBDIR");
  }
  // Members are built in declaration order, so the folder exists before files wraps it, and files
  // exists before search is built on it.
  TempFolder folder;
  FileSystem files{folder.Path()};
  DirectorySearch search{files};
};

TEST_F(DirSearchTest, WildcardsMatchIgnoringCaseAndListOnlyDosNames) {
  struct Case {
    const char* pattern;
    int mask;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"_*.DAT", 7, {"_SAVE1.DAT", "_SAVE2.DAT"}},
      {"_*.dat", 0, {"_SAVE1.DAT", "_SAVE2.DAT"}},
      {"scen*.ini", 7, {"SCENA001.INI", "SCENB002.INI"}},
      {"SCEN????.INI", 7, {"SCENA001.INI", "SCENB002.INI"}},
      {"SCEN???.INI", 7, {}},
      {"*.*",
       0,
       {"NOTES.TXT", "README", "SCENA001.INI", "SCENB002.INI", "_SAVE1.DAT", "_SAVE2.DAT"}},
      {"*", 0, {"NOTES.TXT", "README", "SCENA001.INI", "SCENB002.INI", "_SAVE1.DAT", "_SAVE2.DAT"}},
      {"README.*", 0, {"README"}},
      {"*.*",
       16,
       {"NOTES.TXT", "README", "SCENA001.INI", "SCENB002.INI", "SUBDIR", "_SAVE1.DAT",
        "_SAVE2.DAT"}},
      {"*.*",
       2,
       {".HIDDEN", "NOTES.TXT", "README", "SCENA001.INI", "SCENB002.INI", "_SAVE1.DAT",
        "_SAVE2.DAT"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got = List(search, c.pattern, c.mask);
    EXPECT_EQ(got, c.names) << c.pattern << " mask " << c.mask;
  }
  // Every listed name opens the right file.
  for (const std::string& name : List(search, "*.*", 2)) {
    EXPECT_TRUE(files.Exists(name)) << name;
  }
}

TEST_F(DirSearchTest, StatusCodes) {
  // An existing folder with no match gives kFindFileNotFound. The FindNextEntry after it gives
  // kFindNoMoreFiles, not the first status again.
  EXPECT_EQ(search.FindFirstEntry("*.PAK", 0), kFindFileNotFound);
  EXPECT_EQ(search.FindNextEntry(), kFindNoMoreFiles);
  // A folder part that does not exist gives kFindPathNotFound, whether it is relative or starts
  // with a drive letter.
  EXPECT_EQ(search.FindFirstEntry("NOWHERE\\*.*", 0), kFindPathNotFound);
  EXPECT_EQ(search.FindFirstEntry("C:\\NO\\SUCH\\PLACE\\*.*", 0), kFindPathNotFound);
  // An empty pattern leaves the current search alone.
  ASSERT_EQ(search.FindFirstEntry("README", 0), kFindOk);
  // The empty pattern returns -1 and leaves the README search untouched. Its name is still
  // readable, and it runs out normally on the next two calls.
  EXPECT_EQ(search.FindFirstEntry("", 7), -1);
  EXPECT_EQ(search.EntryName(), "README");
  EXPECT_EQ(search.FindNextEntry(), kFindNoMoreFiles);
  EXPECT_EQ(search.FindNextEntry(), kFindNoMoreFiles);
  // A subfolder by a relative path, any case.
  folder.Write("SUBDIR/inner.pak", "x");
  // A backslash separates the folder part, and "subdir" finds SUBDIR in spite of the case
  // difference.
  EXPECT_EQ(List(search, "subdir\\*.PAK", 0), std::vector<std::string>{"INNER.PAK"});
}

TEST_F(DirSearchTest, EntryFields) {
  // 70000 needs more than 16 bits: 70000 = 1 * 65536 + 4464. So the expected high part is 1, the
  // low part is 4464, and Bytes() joins the two back together.
  folder.Write("big.pak", std::string(70000, 'x'));
  // The odd second 31 is expected to come back as 30. Mode 0444 must show up as kReadOnly in the
  // entry attributes.
  folder.Stamp("big.pak", 2021, 6, 15, 13, 45, 31);
  ::chmod((folder.Path() / "big.pak").c_str(), 0444);
  ASSERT_EQ(search.FindFirstEntry("BIG.PAK", 0), kFindOk);
  EXPECT_EQ(search.EntrySize().Bytes(), 70000u);
  EXPECT_EQ(search.EntrySize().low, 70000 & 0xFFFF);
  EXPECT_EQ(search.EntrySize().high, 1);
  EXPECT_EQ(search.EntryTime().hour, 13);
  EXPECT_EQ(search.EntryTime().minute, 45);
  EXPECT_EQ(search.EntryTime().second, 30);  // two-second resolution
  EXPECT_EQ(search.EntryDate().year, 2021);
  EXPECT_EQ(search.EntryDate().month, 6);
  EXPECT_EQ(search.EntryDate().day, 15);
  EXPECT_TRUE(search.EntryAttributes() & attr::kReadOnly);
  EXPECT_FALSE(search.EntryAttributes() & attr::kDirectory);

  folder.Stamp("README", 1980, 3, 2, 0, 0, 0);
  ASSERT_EQ(search.FindFirstEntry("README", 0), kFindOk);
  EXPECT_EQ(search.EntryDate().year, 1980);
  EXPECT_EQ(search.EntryDate().month, 3);
  folder.Stamp("README", 1975, 7, 4, 12, 0, 0);  // before DOS time began
  ASSERT_EQ(search.FindFirstEntry("README", 0), kFindOk);
  // The earliest value the date and time fields are expected to hold is 1980-01-01 at hour 0.
  EXPECT_EQ(search.EntryDate().year, 1980);
  EXPECT_EQ(search.EntryDate().month, 1);
  EXPECT_EQ(search.EntryDate().day, 1);
  EXPECT_EQ(search.EntryTime().hour, 0);

  // The mask must have 16 set, or the folder would not be listed at all.
  ASSERT_EQ(search.FindFirstEntry("SUBDIR", 16), kFindOk);
  EXPECT_TRUE(search.EntryAttributes() & attr::kDirectory);
}

TEST_F(DirSearchTest, EntryNameNeedsTwelveCharacters) {
  // A caller's buffer needs room for 12 characters: an 8-character base, a dot and 3 more. With 11
  // the call returns -1 and writes nothing. With 12 it copies the 10-character name, returns 10,
  // and leaves the rest of the buffer as it was.
  ASSERT_EQ(search.FindFirstEntry("_SAVE1.DAT", 7), kFindOk);
  std::string shortBuffer(11, '#');
  EXPECT_EQ(search.EntryName(shortBuffer), -1);
  EXPECT_EQ(shortBuffer, std::string(11, '#'));
  std::string buffer(12, '#');
  EXPECT_EQ(search.EntryName(buffer), 10);
  EXPECT_EQ(buffer, "_SAVE1.DAT##");  // not cleared first
}

TEST_F(DirSearchTest, FullPatternFromDriveAndDirectoryLeadsBackHere) {
  // A host folder with lower-case letters and a blank.
  std::filesystem::path odd = folder.Path() / "My Games";
  std::filesystem::create_directory(odd);
  std::ofstream(odd / "_game.dat") << "x";
  FileSystem oddFiles(odd);
  DirectorySearch oddSearch(oddFiles);
  std::string buffer(64, ' ');
  // CurrentDirectory writes into the caller's buffer and returns the path length. The test expects
  // a NUL right after the path, backslashes only, no leading backslash, and an upper-cased name in
  // which the blank is kept.
  int length = oddSearch.CurrentDirectory(buffer);
  std::string directory = buffer.substr(0, static_cast<std::size_t>(length));
  EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0');
  EXPECT_EQ(directory.find('/'), std::string::npos);
  EXPECT_NE(directory.front(), '\\');
  EXPECT_EQ(directory.substr(directory.size() - 9), "\\MY GAMES");
  EXPECT_EQ(oddSearch.CurrentDriveLetter(), "C");
  // A full pattern rebuilt from the drive letter and the directory must lead back to the same host
  // folder as the bare pattern on the next line.
  std::string pattern = oddSearch.CurrentDriveLetter() + ":\\" + directory + "\\_*.DAT";
  EXPECT_EQ(List(oddSearch, pattern, 7), std::vector<std::string>{"_GAME.DAT"});
  EXPECT_EQ(List(oddSearch, "_*.DAT", 7), std::vector<std::string>{"_GAME.DAT"});
  // The host file of a match, in the folder the pattern leads to.
  ASSERT_EQ(search.FindFirstEntry("MY GAMES\\_GAME.DAT", 0), kFindOk);
  EXPECT_EQ(search.EntryPath(), odd / "_game.dat");
  ASSERT_EQ(search.FindFirstEntry("_save1.*", 0), kFindOk);
  EXPECT_EQ(search.EntryPath(), folder.Path() / "_save1.dat");
  search.FindNextEntry();
  // Once the search has run out, EntryPath is empty.
  EXPECT_EQ(search.EntryPath(), std::filesystem::path());
}

// A search that reuses its listing finds what a fresh one finds, for names
// without wildcards in any spelling as for wildcards, with the host
// file's identity and whole size; files made after the first search are
// not seen until a search reads the folder again.
TEST_F(DirSearchTest, ReusedListingsFindWhatAFreshSearchFinds) {
  // These two host names differ only in case, so both searches must agree on what they list for
  // either spelling.
  folder.Write("Twin.Dat", "1");
  folder.Write("twin.dat", "22");
  DirectorySearch reusing(files);
  // After ReuseListing this search keeps the first folder listing it reads. The fixture's search
  // reads the folder on every FindFirstEntry.
  reusing.ReuseListing();
  for (const char* pattern :
       {"_SAVE1.DAT", "_save2.dat", "Scena001.Ini", "TWIN.DAT", "twin.dat", "*.DAT", "SCEN?00?.INI",
        "README.*", "NOTES.TXT", "MISSING.INI", "toolongname.dat", "*.*"}) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(List(reusing, pattern, 0), List(search, pattern, 0));
    // The numbers of skipped entries must match as well, not only the names that were found.
    EXPECT_EQ(reusing.SkippedEntries().size(), search.SkippedEntries().size());
  }
  ASSERT_EQ(reusing.FindFirstEntry("twin.dat", 0), kFindOk);
  struct stat status {};
  // stat on the returned host path supplies the inode and device that EntryHostFile must report.
  ASSERT_EQ(::stat(reusing.EntryPath().c_str(), &status), 0);
  EXPECT_EQ(reusing.EntryPath(), folder.Path() / "Twin.Dat");
  EXPECT_EQ(reusing.EntryHostFile().inode, status.st_ino);
  EXPECT_EQ(reusing.EntryHostFile().device, status.st_dev);
  EXPECT_EQ(reusing.EntryHostFile().size, 1u);

  folder.Write("LATE.DAT", "x");
  // LATE.DAT was made after the reusing search read the folder, so that search does not see it.
  // The fixture's search reads the folder again and finds it.
  EXPECT_EQ(reusing.FindFirstEntry("LATE.DAT", 0), kFindFileNotFound);
  EXPECT_EQ(List(search, "LATE.DAT", 0), std::vector<std::string>{"LATE.DAT"});
}

TEST(DirSearchRootTest, RootDirectoryHasLengthZero) {
  FileSystem root("/");
  DirectorySearch search(root);
  std::string buffer(64, 'x');
  // The root of the host file system gives length 0, with a NUL written into the first byte only.
  EXPECT_EQ(search.CurrentDirectory(buffer), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], 'x');  // the rest is left as it was
}

}  // namespace
}  // namespace toolkit
