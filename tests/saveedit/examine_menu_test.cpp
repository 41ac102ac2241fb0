// The examine views reached from the main menu with a real save file: the
// result each view hands back and what the menu loop then does, and notes
// added in one run of a view showing up in the next.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "saveedit/main_menu.h"
#include "saveedit/operations.h"
#include "toolkit/backends/headless.h"
#include "toolkit/cp437.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;

// A save image with two unit slots and three building slots. Unit slot k
// holds 10 * k in every byte, building slot k holds 20 * k.
std::vector<std::uint8_t> SmallSave() {
  std::vector<std::uint8_t> image(100, 0);
  auto put = [&](std::string_view text) { image.insert(image.end(), text.begin(), text.end()); };
  put("UNIT");
  image.resize(image.size() + 2, 0);
  for (int k = 1; k <= 2; ++k) image.resize(image.size() + kUnitRecordSize, 10 * k);
  image.resize(image.size() + 2, 0);  // "BLDG" at U + 8 + 2 x 128
  put("BLDG");
  image.resize(image.size() + 4, 0);
  for (int k = 1; k <= 3; ++k) image.resize(image.size() + kBuildingRecordSize, 20 * k);
  image.resize(image.size() + 2, 0);  // "MAP " at B + 10 + 3 x 88
  put("MAP ");
  image.resize(image.size() + 40, 0);
  return image;
}

class ExamineMenuTest : public ::testing::Test {
 protected:
  ExamineMenuTest() {
    const std::vector<std::uint8_t> image = SmallSave();
    std::ofstream(dir / "_TEST.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<long>(image.size()));
    machine.console.ApplyVideoMode(1, 15, 9);
    state.SaveFileName = "_TEST.DAT";
    StartUpLoad(state);
    HandleMainMenuKey(state, '!');
  }
  ~ExamineMenuTest() override { fs::remove_all(dir); }

  static fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "tavrik-menu-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }
  // Presses a menu key with `keys` queued for what follows; false when the
  // script ran dry before the command ended.
  bool Press(toolkit::KeyCode key, const std::string& keys) {
    backend.PushText(keys);
    try {
      HandleMainMenuKey(state, key);
      return true;
    } catch (const toolkit::ScriptExhausted&) {
      return false;
    }
  }
  std::string Cell(int row, int column) const {
    return toolkit::Cp437ToUtf8(machine.display.At(row, column).ch);
  }

  fs::path dir = MakeFolder();
  toolkit::HeadlessBackend backend;
  toolkit::Machine machine{backend, toolkit::FileSystem(dir)};
  TavrikState state{machine};
};

TEST_F(ExamineMenuTest, ViewsReadTheExamineCopyOfTheSave) {
  ASSERT_FALSE(Press('X', ""));
  EXPECT_EQ(state.UnitLayout, Layout::kExamine);
  // Unit records 1 and 2 hold 10 and 20; the other eleven columns are 0.
  EXPECT_EQ(machine.display.TextRow(5).substr(0, 19), "5    10  20 \u00B7\u2219\u00B7");
  ASSERT_FALSE(Press('D', ""));
  EXPECT_EQ(state.BuildingLayout, Layout::kExamine);
  EXPECT_EQ(machine.display.TextRow(6).substr(0, 21), "5     20    40    60 ");
}

TEST_F(ExamineMenuTest, NotesAddedInAViewShowTheNextTime) {
  // "+" at the first pause, byte 16 marked, Esc back to the menu.
  ASSERT_TRUE(Press('X', "+16\r0\r\x1B"));
  EXPECT_EQ(backend.KeysLeft(), 0u);
  ASSERT_FALSE(Press('X', ""));
  EXPECT_EQ(Cell(16, 59), "\u255E");
  EXPECT_EQ(Cell(15, 59), " ");

  ASSERT_TRUE(Press('D', "-3 Type of building\r\r\x1B"));
  ASSERT_FALSE(Press('D', ""));
  EXPECT_EQ(machine.display.TextRow(4).substr(58), "\u255EType of building" + std::string(5, ' '));
}

TEST_F(ExamineMenuTest, TheMenuLoopFollowsTheViewsResults) {
  // Unit view: "[", "]" and "*" hand back 1, so X shows the view again;
  // only Esc (0) ends the loop. Every key below is used.
  ASSERT_TRUE(Press('X', "[]*\x1B"));
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(state.ZeroPlaceholder, "\xFA\xF9\xFA");

  // "\" in the unit view runs the command and shows the view again.
  ASSERT_TRUE(Press('X', "\\\x1B"));
  EXPECT_EQ(backend.KeysLeft(), 0u);
  ASSERT_EQ(backend.Commands().size(), 1u);

  // "\" in the building view hands back 0: everything is loaded again, so
  // a note written meanwhile is in the table at once.
  std::ofstream(dir / "descfl02.lst", std::ios::binary) << "9 House\r\n";
  ASSERT_TRUE(Press('D', "\\"));
  EXPECT_EQ(backend.Commands().size(), 2u);
  EXPECT_EQ(state.BuildingDescriptions[9], "\xC6House");
  EXPECT_EQ(state.EditorResult, -1);

  // Esc in the building view hands back 1: just the menu again.
  ASSERT_TRUE(Press('D', "\x1B"));
  EXPECT_EQ(state.EditorResult, 1);
}

TEST_F(ExamineMenuTest, WithoutDebugModeTheKeysDoNothing) {
  HandleMainMenuKey(state, '!');
  ASSERT_TRUE(Press('X', ""));
  ASSERT_TRUE(Press('D', ""));
  EXPECT_EQ(state.UnitLayout, Layout::kEdit);
  EXPECT_EQ(state.BuildingLayout, Layout::kEdit);
}

}  // namespace
}  // namespace tavrik
