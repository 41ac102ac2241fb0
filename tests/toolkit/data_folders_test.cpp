#include "toolkit/data_folders.h"

#include <gtest/gtest.h>

#include "tests/toolkit/temp_folder.h"
#include "toolkit/build_info.h"

namespace toolkit {
namespace {

namespace fs = std::filesystem;

TEST(DataFoldersTest, InstalledFolderThenTheOneBesideTheProgram) {
  const fs::path installed{std::string(kInstalledDataDir)};
  EXPECT_EQ(ShippedDataFolders("/opt/vorn/bin/orvane"),
            (std::vector<fs::path>{installed, "/opt/vorn/share/vorn-tools"}));
  // A build tree: build/scenedit/orvane finds build/share/vorn-tools.
  EXPECT_EQ(ShippedDataFolders("/src/build/scenedit/orvane"),
            (std::vector<fs::path>{installed, "/src/build/share/vorn-tools"}));
  // Installed where it was configured for: the folder once.
  EXPECT_EQ(ShippedDataFolders(installed.parent_path().parent_path() / "bin" / "orvane"),
            (std::vector<fs::path>{installed}));
  EXPECT_EQ(ShippedDataFolders(""), (std::vector<fs::path>{installed}));
}

// The current directory wins (a modder's own help), then each data folder
// in order; a name with a folder part is never looked up in them.
TEST(DataFoldersTest, FindDocumentOrder) {
  testing::TempFolder work;
  fs::create_directories(work.Path() / "game");
  fs::create_directories(work.Path() / "first");
  fs::create_directories(work.Path() / "second");
  work.Write("game/MENU.HLP", "own");
  work.Write("first/Unit.Hlp", "first");
  work.Write("second/Unit.Hlp", "second");
  work.Write("second/Building.Hlp", "second");
  fs::create_directories(work.Path() / "first/SaveEdit.Doc");  // a folder is no document

  FileSystem files(work.Path() / "game");
  files.SetDataFolders({work.Path() / "first", work.Path() / "second"});
  struct Case {
    const char* name;
    const char* foundIn;  // folder under work, or "" for not found
  };
  const Case cases[] = {
      {"Menu.Hlp", "game"},       {"Unit.Hlp", "first"},
      {"Building.Hlp", "second"}, {"SaveEdit.Doc", ""},
      {"Other.Hlp", ""},          {"../first/Unit.Hlp", "game/../first"},
      {"x/Unit.Hlp", ""},         {"", ""},
  };
  for (const Case& c : cases) {
    const std::optional<fs::path> found = files.FindDocument(c.name);
    if (std::string(c.foundIn).empty()) {
      EXPECT_EQ(found, std::nullopt) << c.name;
    } else {
      ASSERT_TRUE(found) << c.name;
      EXPECT_EQ(found->parent_path(), work.Path() / c.foundIn) << c.name;
    }
  }
  // Without data folders only the current directory counts.
  EXPECT_EQ(FileSystem(work.Path() / "game").FindDocument("Unit.Hlp"), std::nullopt);
}

}  // namespace
}  // namespace toolkit
