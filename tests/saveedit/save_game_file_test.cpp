// Loading a save file and writing it back in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "saveedit/load_save.h"
#include "saveedit/main_menu.h"
#include "shell_fixture.h"
#include "tests/toolkit/full_disk.h"
#include "toolkit/fatal.h"

namespace tavrik::testing {
namespace {

using namespace toolkit::keys;

class SaveFileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteText("VORN2ED.CFG", "1 1 0 0 0 1 32000 1 32000");
  }
  // A state over the folder with `name` loaded and `keys` scripted.
  std::unique_ptr<TavrikState> Loaded(const std::string& name,
                                      std::initializer_list<toolkit::KeyCode> keys = {}) {
    machine_ = NewMachine(keys);
    auto state = std::make_unique<TavrikState>(*machine_);
    state->SaveFileName = name;
    StartUpLoad(*state);
    return state;
  }
  std::string FatalMessage(std::initializer_list<toolkit::KeyCode> keys, const std::string& tail) {
    try {
      Run(keys, tail);
    } catch (const toolkit::FatalError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(SaveFileTest, LoadThenSaveWithoutEditsLeavesEveryByte) {
  struct Case {
    const char* name;
    int units, buildings;
  };
  const Case cases[] = {{"_SAVE000.DAT", 13, 9},
                        {"_SAVE001.DAT", 41, 30},
                        {"_SAVE002.DAT", 100, 100},
                        {"_EMPTY.DAT", 0, 0}};
  for (const Case& c : cases) {
    Bytes original = MakeSave(std::string("comment of ") + c.name, c.units, c.buildings);
    WriteFile(c.name, original);
    EXPECT_FALSE(Run({'s'}, c.name));  // ends at the key wait after the message
    EXPECT_NE(Screen().find("Saved, hit a key"), std::string::npos) << c.name;
    EXPECT_EQ(ReadFile(c.name), original) << c.name;
  }
}

TEST_F(SaveFileTest, LoadFindsCountsCommentAndSlots) {
  WriteFile("_A.DAT", MakeSave("Comment here", 5, 4));
  auto state = Loaded("_A.DAT");
  EXPECT_EQ(state->GameComment, "Comment here");
  EXPECT_EQ(state->game.units.count, 5);
  EXPECT_EQ(state->game.buildings.count, 4);
  EXPECT_EQ(state->game.units.EditCopy[5].Hits(), 50);
  EXPECT_EQ(state->game.units.EditCopy[5].Sequence1(), 5);
  EXPECT_EQ(state->game.buildings.EditCopy[4].Hits(), 104);
  EXPECT_EQ(state->game.buildings.EditCopy[4].Sequence1(), 4);
}

TEST_F(SaveFileTest, OneEditedHitValueChangesExactlyTwoBytes) {
  Bytes original = MakeSave("x", 6, 3);
  WriteFile("_A.DAT", original);
  auto state = Loaded("_A.DAT", {'k'});
  state->game.units.EditCopy[4].SetHits(500);
  WriteSaveGame(*state);
  Bytes after = ReadFile("_A.DAT");
  ASSERT_EQ(after.size(), original.size());
  const std::int64_t at = state->game.layout.UnitSlotOffset(4) + 16;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (static_cast<std::int64_t>(i) == at) {
      EXPECT_EQ(after[i], 0xF4);
    } else if (static_cast<std::int64_t>(i) == at + 1) {
      EXPECT_EQ(after[i], 0x01);
    } else {
      ASSERT_EQ(after[i], original[i]) << "byte " << i;
    }
  }
}

TEST_F(SaveFileTest, FileChangedUnderUsIsNotWritten) {
  WriteFile("_A.DAT", MakeSave("x", 6, 3));
  auto state = Loaded("_A.DAT", {'k'});
  state->game.units.EditCopy[1].SetHits(1234);
  Bytes rewritten = MakeSave("the game saved again", 7, 3);  // markers moved by 128 bytes
  WriteFile("_A.DAT", rewritten);
  WriteSaveGame(*state);
  EXPECT_EQ(ReadFile("_A.DAT"), rewritten);
  EXPECT_NE(machine_->display.Text().find("_A.DAT has changed since it was loaded; not saved"),
            std::string::npos);
  EXPECT_EQ(backend_->KeysLeft(), 0u);  // it waited for the key

  // A file that is gone is not created again.
  auto again = Loaded("_A.DAT", {'k'});
  std::filesystem::remove(Path("_A.DAT"));
  WriteSaveGame(*again);
  EXPECT_FALSE(std::filesystem::exists(Path("_A.DAT")));
}

// Any rewrite of the file since the load refuses the save, even one that
// leaves the markers where they were: another game with the same units,
// the same game cut short after its buildings' marker, another comment.
TEST_F(SaveFileTest, OnlyTheFileThatWasLoadedIsWritten) {
  const Bytes loaded = MakeSave("game A", 6, 3);
  Bytes cut = loaded;
  cut.resize(static_cast<std::size_t>(FindSaveLayout(loaded).layout.buildingMarker) + 8 + 88);
  struct Case {
    const char* label;
    Bytes onDisk;
  };
  const std::vector<Case> cases = {{"same units, fewer buildings", MakeSave("game B", 6, 1)},
                                   {"cut short after BLDG", cut},
                                   {"another comment", MakeSave("game C", 6, 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile("_A.DAT", loaded);
    auto state = Loaded("_A.DAT", {'k'});
    state->game.buildings.EditCopy[3].SetHits(999);
    WriteFile("_A.DAT", c.onDisk);
    WriteSaveGame(*state);
    EXPECT_EQ(ReadFile("_A.DAT"), c.onDisk);
    EXPECT_NE(Screen().find("_A.DAT has changed since it was loaded; not saved"),
              std::string::npos);
    EXPECT_EQ(state->game.buildings.EditCopy[3].Hits(), 999);
  }
}

// Saving twice writes both edits: a save counts as the file's new
// contents. A save that fails on a full disk says so and keeps the edits;
// the next one, with room again, writes them.
TEST_F(SaveFileTest, SavesFollowEachOtherAndAFailedOneCanBeRepeated) {
  WriteFile("_A.DAT", MakeSave("x", 6, 3));
  auto state = Loaded("_A.DAT", {'k', 'k', 'k'});
  state->game.units.EditCopy[1].SetHits(111);
  WriteSaveGame(*state);
  state->game.units.EditCopy[2].SetHits(222);
  {
    toolkit::testing::FullDisk full(10);
    WriteSaveGame(*state);
  }
  EXPECT_NE(Screen().find("_A.DAT: Disk full; not saved"), std::string::npos);
  WriteSaveGame(*state);
  auto reloaded = Loaded("_A.DAT");
  EXPECT_EQ(reloaded->game.units.EditCopy[1].Hits(), 111);
  EXPECT_EQ(reloaded->game.units.EditCopy[2].Hits(), 222);
}

// A pipe named on the command line ends the start-up with a message (it
// used to wait for a writer, on a blank screen no key ended).
TEST_F(SaveFileTest, APipeIsNoSaveGame) {
  ASSERT_EQ(::mkfifo(Path("_P.DAT").c_str(), 0644), 0);
  const int writer = ::open(Path("_P.DAT").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);  // so that a regression fails instead of hanging
  EXPECT_EQ(FatalMessage({}, "_P.DAT"), "_P.DAT: Not a regular file; not loaded");
  ::close(writer);
}

TEST_F(SaveFileTest, ReadOnlyFileIsReportedAndTheEditsStay) {
  // The file services refuse writing to a read-only file for every user,
  // the super-user included, so this runs everywhere.
  Bytes original = MakeSave("x", 3, 3);
  WriteFile("_A.DAT", original);
  auto state = Loaded("_A.DAT", {'k'});
  state->game.units.EditCopy[1].SetHits(77);
  std::filesystem::permissions(Path("_A.DAT"), std::filesystem::perms::owner_read);
  WriteSaveGame(*state);
  EXPECT_NE(machine_->display.Text().find("_A.DAT: Permission denied; not saved"),
            std::string::npos);
  EXPECT_EQ(state->game.units.EditCopy[1].Hits(), 77);
  EXPECT_EQ(ReadFile("_A.DAT"), original);
}

TEST_F(SaveFileTest, ExamineLayoutsWriteNoUnitsAndTheBuildingsAsRead) {
  Bytes original = MakeSave("x", 3, 3);
  WriteFile("_A.DAT", original);
  auto state = Loaded("_A.DAT", {'k'});
  state->UnitLayout = Layout::kExamine;
  state->BuildingLayout = Layout::kExamine;
  ASSERT_FALSE(LoadSaveGame(*state));
  state->game.units.EditCopy[1].SetHits(77);
  state->game.buildings.EditCopy[1].SetHits(77);
  WriteSaveGame(*state);
  EXPECT_EQ(ReadFile("_A.DAT"), original);
}

TEST_F(SaveFileTest, MissingMarkersEndTheProgramAndChangeNoFile) {
  EXPECT_EQ(FatalMessage({}, "NOSUCH.DAT"), "error, didn't find beg. of bldg's");
  EXPECT_FALSE(std::filesystem::exists(Path("NOSUCH.DAT")));

  Bytes noMap = MakeSave("x", 2, 2);
  noMap.resize(noMap.size() - 2008);  // cut "MAP " and what follows it
  WriteFile("_N.DAT", noMap);
  EXPECT_EQ(FatalMessage({}, "_N.DAT"), "error, didn't find beg. of MAP");
  EXPECT_EQ(ReadFile("_N.DAT"), noMap);
}

TEST_F(SaveFileTest, MoreThanHundredSlotsRefusesTheLoad) {
  WriteFile("_BIG.DAT", MakeSave("big", 101, 1));
  EXPECT_EQ(FatalMessage({}, "_BIG.DAT"), "_BIG.DAT holds 101 units, more than 100; not loaded");

  // From the menu: the refusal is shown and the loaded game stays.
  WriteFile("_A.DAT", MakeSave("small", 2, 2));
  auto state = Loaded("_A.DAT", {kEnter, 'k'});  // the picker lists _BIG first
  state->game.units.EditCopy[1].SetHits(999);
  HandleMainMenuKey(*state, 'L');
  EXPECT_NE(machine_->display.Text().find("_BIG.DAT holds 101 units"), std::string::npos);
  EXPECT_EQ(state->SaveFileName, "_A.DAT");
  EXPECT_EQ(state->game.units.count, 2);
  EXPECT_EQ(state->game.units.EditCopy[1].Hits(), 999);

  // A name that cannot be read (here a folder) is refused the same way.
  std::filesystem::create_directory(Path("_DIR.DAT"));
  state->SaveFileName = "_DIR.DAT";
  auto refusal = LoadSaveGame(*state);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->rfind("_DIR.DAT: ", 0), 0u) << *refusal;
  EXPECT_EQ(state->game.units.EditCopy[1].Hits(), 999);
  EXPECT_EQ(state->game.units.count, 2);
}

TEST_F(SaveFileTest, CommandLineNameSkipsThePickerAndShowsTheComment) {
  WriteFile("_A.DAT", MakeSave("Named on the command line", 2, 2));
  EXPECT_FALSE(Run({}, "  _a.dat"));
  EXPECT_EQ(Row(2), toolkit::FitWidth("   Save Game:_a.dat", 80));
  EXPECT_EQ(Row(3), toolkit::FitWidth("Game Comment:Named on the command line", 80));
}

TEST_F(SaveFileTest, EditKeyReloadsWhenUnitsWereInTheExamineCopy) {
  WriteFile("_A.DAT", MakeSave("x", 3, 3));
  auto state = Loaded("_A.DAT", {kEsc});
  state->game.units.EditCopy[1].SetHits(999);
  state->UnitLayout = Layout::kExamine;
  HandleMainMenuKey(*state, 'e');
  EXPECT_EQ(state->UnitLayout, Layout::kEdit);
  EXPECT_EQ(state->game.units.EditCopy[1].Hits(), 10);  // read again from the file

  auto kept = Loaded("_A.DAT", {kEsc});
  kept->game.units.EditCopy[1].SetHits(999);
  HandleMainMenuKey(*kept, kF2);  // already Edit: no load, the edit stays
  EXPECT_EQ(kept->game.units.EditCopy[1].Hits(), 999);
}

}  // namespace
}  // namespace tavrik::testing
