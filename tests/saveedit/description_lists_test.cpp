// The notes files over real files in a temporary folder: loading both
// tables, appending lines, listing a file.
#include "saveedit/description_lists.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "saveedit/format/description_file.h"
#include "saveedit/operations.h"
#include "toolkit/backends/headless.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder from mkdtemp, removed with everything in it when the test ends.
// dir is declared before machine, so the folder exists before the FileSystem rooted in it is
// built.
class DescriptionListsTest : public ::testing::Test {
 protected:
  DescriptionListsTest() { machine.console.ApplyVideoMode(1, 15, 9); }
  ~DescriptionListsTest() override { fs::remove_all(dir); }

  static fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "tavrik-notes-XXXXXX").string();
    // mkdtemp replaces the Xs in place, so it needs the writable buffer of pattern.
    return fs::path(mkdtemp(pattern.data()));
  }
  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR LF and missing line ends exactly as given.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir = MakeFolder();
  toolkit::HeadlessBackend backend;
  toolkit::Machine machine{backend, toolkit::FileSystem(dir)};
  TavrikState state{machine};
};

// descfl01.lst fills the unit table and descfl02.lst the building table. The later line for byte 5
// wins, and a last line without CR LF still loads. Loading a second time gives the same tables and
// waits for no key.
TEST_F(DescriptionListsTest, LoadsBothFilesIntoTheirTables) {
  Write("descfl01.lst", "5 first\r\n7\r\n5 second\r\n");
  Write("descfl02.lst", "14 Hits low\r\n15 Hits high");  // last line without an end
  LoadDescriptionLists(state);
  EXPECT_EQ(state.UnitDescriptions[5], "\xC6second");
  EXPECT_EQ(state.UnitDescriptions[7], "\xC6");
  EXPECT_EQ(state.UnitDescriptions[14], "");
  EXPECT_EQ(state.BuildingDescriptions[14], "\xC6Hits low");
  EXPECT_EQ(state.BuildingDescriptions[15], "\xC6Hits high");
  EXPECT_EQ(state.BuildingDescriptions[5], "");

  const auto units = state.UnitDescriptions;
  const auto buildings = state.BuildingDescriptions;
  LoadDescriptionLists(state);
  EXPECT_EQ(state.UnitDescriptions, units);
  EXPECT_EQ(state.BuildingDescriptions, buildings);
  EXPECT_EQ(backend.KeysLeft(), 0u);  // nothing waited for a key
}

TEST_F(DescriptionListsTest, EntriesSurviveAnEmptiedOrRemovedFile) {
  Write("descfl01.lst", "16 Hit points\r\n");
  Write("descfl02.lst", "2 Type\r\n");
  LoadDescriptionLists(state);

  // An emptied file is deleted and a removed one is not recreated, yet the entries already loaded
  // stay.
  Write("descfl02.lst", "");  // the user emptied the building notes
  fs::remove(dir / "descfl01.lst");
  LoadDescriptionLists(state);
  EXPECT_FALSE(fs::exists(dir / "descfl02.lst"));  // an empty file is deleted
  EXPECT_FALSE(fs::exists(dir / "descfl01.lst"));  // a missing one is not created
  EXPECT_EQ(state.BuildingDescriptions[2], "\xC6Type");
  EXPECT_EQ(state.UnitDescriptions[16], "\xC6Hit points");
}

// The upper-case file is both read and appended to, and no lower-case twin is made beside it.
TEST_F(DescriptionListsTest, NamesAreFoundWhateverTheirCase) {
  Write("DESCFL01.LST", "3 upper-case file\r\n");
  LoadDescriptionLists(state);
  EXPECT_EQ(state.UnitDescriptions[3], "\xC6upper-case file");
  AppendDescriptionLine(machine.files, kUnitDescriptionFile, "4");
  EXPECT_EQ(Read("DESCFL01.LST"), "3 upper-case file\r\n4\r\n");
  EXPECT_FALSE(fs::exists(dir / "descfl01.lst"));
}

TEST_F(DescriptionListsTest, BadNumbersAreSkippedWithANoteAndAKey) {
  Write("descfl01.lst", "200 far out\r\n9 kept\r\n");
  Write("descfl02.lst", "-1 negative\r\n");
  // Whatever the screen showed, the notes stand on clean rows at its bottom.
  for (int row = 1; row <= 25; ++row) machine.console.PutText(row, 1, std::string(80, 'x'));
  // The screen is filled and the cursor moved first. The skip notes must still land on rows 23 and
  // 24, padded to 80 columns, above "Hit a key" on row 25, and the one queued key must be taken.
  // The good line in the same file still loads.
  machine.console.Locate(3, 10);
  backend.PushKey(' ');
  LoadDescriptionLists(state);
  EXPECT_EQ(state.UnitDescriptions[9], "\xC6kept");
  EXPECT_EQ(backend.KeysLeft(), 0u);
  auto padded = [](const std::string& text) { return text + std::string(80 - text.size(), ' '); };
  EXPECT_EQ(machine.display.TextRow(23),
            padded("descfl01.lst line 1: 200 is not a byte number 0 to 130, line skipped"));
  EXPECT_EQ(machine.display.TextRow(24),
            padded("descfl02.lst line 1: -1 is not a byte number 0 to 130, line skipped"));
  EXPECT_EQ(machine.display.TextRow(25), padded("Hit a key"));
}

// Appending creates the file and ends each line with CR LF. When an existing last line has no line
// end, one is added before the new line.
TEST_F(DescriptionListsTest, AppendingCreatesAndKeepsLinesApart) {
  AppendDescriptionLine(machine.files, kBuildingDescriptionFile, "16 Hit points");
  AppendDescriptionLine(machine.files, kBuildingDescriptionFile, NullDescriptionLine(-2));
  EXPECT_EQ(Read("descfl02.lst"), "16 Hit points\r\n-2\r\n");

  Write("descfl01.lst", "1 no line end");
  AppendDescriptionLine(machine.files, kUnitDescriptionFile, "2 next");
  EXPECT_EQ(Read("descfl01.lst"), "1 no line end\r\n2 next\r\n");
}

// The lines appear on the bottom rows, and the listing takes the one queued key.
TEST_F(DescriptionListsTest, ListingShowsEveryLineAndWaits) {
  Write("descfl01.lst", "1 alpha\r\n2 beta\r\n");
  backend.PushKey(' ');
  ListDescriptionFile(machine, kUnitDescriptionFile);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(machine.display.TextRow(23).substr(0, 7), "1 alpha");
  EXPECT_EQ(machine.display.TextRow(24).substr(0, 6), "2 beta");
}

// With no key queued, a missing file and an empty one are both listed without a wait. The empty
// one is deleted, as loading does, and the missing one is not created.
TEST_F(DescriptionListsTest, ListingNothingDoesNotWait) {
  ListDescriptionFile(machine, kUnitDescriptionFile);  // missing: no key read
  Write("descfl02.lst", "");
  ListDescriptionFile(machine, kBuildingDescriptionFile);
  EXPECT_FALSE(fs::exists(dir / "descfl02.lst"));
  EXPECT_FALSE(fs::exists(dir / "descfl01.lst"));
}

// A notes file that cannot be read (here a folder of that name, which no
// user can read as a file) is reported and waited for, never an end of the
// program: the edits in memory must survive an examine view.
TEST_F(DescriptionListsTest, UnreadableFileIsReportedAndTheTableKept) {
  // A folder under the unit notes name makes that file unreadable. The error row starts with the
  // file name and ends with "; notes not loaded", the unit table keeps its old entry, and the
  // building file still loads. Listing the same file reports "; not listed" and also waits for a
  // key.
  fs::create_directory(dir / "descfl01.lst");
  Write("descfl02.lst", "9 kept\r\n");
  state.UnitDescriptions[3] = "\xC6old";
  backend.PushKey(' ');
  LoadDescriptionLists(state);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(state.UnitDescriptions[3], "\xC6old");
  EXPECT_EQ(state.BuildingDescriptions[9], "\xC6kept");
  EXPECT_EQ(machine.display.TextRow(24).find("descfl01.lst: "), 0u);
  EXPECT_NE(machine.display.TextRow(24).find("; notes not loaded"), std::string::npos);

  backend.PushKey(' ');
  ListDescriptionFile(machine, kUnitDescriptionFile);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_NE(machine.display.TextRow(24).find("; not listed"), std::string::npos);
}

}  // namespace
}  // namespace tavrik
