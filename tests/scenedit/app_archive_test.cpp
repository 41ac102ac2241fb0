// Scenarios inside a PAK archive: opened from the command line and the
// picker, saved back into the archive, edited with Alt-E as a copy; a
// damaged archive is never changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenedit/file_picker.h"
#include "scenedit/help_editor.h"
#include "scenedit/scenario_source.h"
#include "tests/archive/pak_test_support.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/fatal.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;
using archive_test::Bytes;
using archive_test::BytesOf;

class ArchiveAppTest : public AppTest {
 protected:
  // SCENARIO.PAK with a text member before and after two scenarios.
  void WriteSampleArchive() {
    members_ = {{"README.TXT", BytesOf("notes\r\n")},
                {"SCENA001.INI", BytesOf(JoinLines(kSampleLines))},
                {"SCENH002.INI", BytesOf("[BASIC]\r\nTimeOut=0\r\n")},
                {"LAST.BIN", archive_test::PatternBytes(12000, 5)}};
    WritePak("SCENARIO.PAK", archive_test::BuildArchive(members_));
  }
  void WritePak(const std::string& name, const Bytes& bytes) {
    WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }
  Bytes ReadPak(const std::string& name = "SCENARIO.PAK") const {
    const std::string text = ReadFile(name);
    return Bytes(text.begin(), text.end());
  }
  // The archive as it should be with member `index` holding `bytes`.
  Bytes PakWith(std::size_t index, const std::string& bytes) const {
    auto members = members_;
    members[index].second = BytesOf(bytes);
    return archive_test::BuildArchive(members);
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  OrvaneState& LoadedMember(const std::string& archive, const std::string& member) {
    state_ = std::make_unique<OrvaneState>(*machine_);
    state_->document.fileName = member;
    state_->document.archiveName = archive;
    machine_->console.ApplyVideoMode(1, 7, 9);
    LoadSequence(*state_, /*firstEntry=*/true);
    Redraw(*state_);
    return *state_;
  }

  std::vector<std::pair<std::string, Bytes>> members_;
};

TEST_F(ArchiveAppTest, CommandLinesNameFilesOrArchiveMembers) {
  WriteSampleArchive();
  WriteSample("MY SCEN.INI");
  struct Case {
    std::string tail;
    std::string archive;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"SCENA001.INI", "", "SCENA001.INI"},
      {"  scenario.pak   scena001.ini ", "scenario.pak", "scena001.ini"},
      {"MY SCEN.INI", "", "MY SCEN.INI"},                     // an existing file with a blank
      {"GONE.PAK SCENA001.INI", "GONE.PAK", "SCENA001.INI"},  // said missing when loaded
      {"GONE X.INI", "", "GONE X.INI"},                       // neither: the whole text, as before
      {"SCENARIO.PAK A B", "", "SCENARIO.PAK A B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const ScenarioPlace place = PlaceFromCommandLine(machine_->files, c.tail);
    EXPECT_EQ(place.archive, c.archive);
    EXPECT_EQ(place.name, c.name);
  }
}

TEST_F(ArchiveAppTest, AMemberOpensSavesBackAndLeavesTheOtherMembersAlone) {
  WriteSampleArchive();
  backend_.PushKey(k::kEsc);  // stop at the first key of the main screen
  EXPECT_EQ(RunProgram("scenario.pak scena001.ini"), -1);
  EXPECT_EQ(Row(4).substr(0, 25), "scenario:scena001.ini    ");

  OrvaneState& state = LoadedMember("scenario.pak", "Scena001.ini");
  EXPECT_EQ(state.document.houses[1].credits, 1000);
  EXPECT_EQ(Row(4).substr(0, 21), "scenario:Scena001.ini");

  // C on the human house, then S.
  backend_.PushText("4321\r");
  Press('C');
  Press('S');
  std::vector<std::string> changed = kSampleLines;
  changed[5] = "Credits=4321";
  EXPECT_EQ(ReadPak(), PakWith(1, JoinLines(changed)));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"SCENARIO.PAK"}));
  EXPECT_EQ(state.document.houses[1].credits, 4321);
}

TEST_F(ArchiveAppTest, ADamagedArchiveIsSaidAndNeverChanged) {
  WriteSampleArchive();
  Bytes damaged = ReadPak();
  // Cut inside SCENH002.INI: it and LAST.BIN after it reach past the end.
  damaged.resize(damaged.size() - 12005);
  WritePak("BAD.PAK", damaged);

  try {
    const int status = RunProgram("BAD.PAK SCENA001.INI");
    FAIL() << "the program went on: " << status << "\n" << Screen();
  } catch (const toolkit::FatalError& error) {
    EXPECT_EQ(std::string(error.what()),
              "BAD.PAK is damaged (\"SCENH002.INI\" is damaged: it reaches past the end of "
              "BAD.PAK); nothing was changed");
  }

  // Damaged while open: the save is refused, the archive and the lines stay.
  OrvaneState& state = LoadedMember("SCENARIO.PAK", "SCENA001.INI");
  state.document.SetLine(6, "Credits=1");
  WritePak("SCENARIO.PAK", damaged);
  backend_.PushKey(' ');
  EXPECT_FALSE(SaveScenarioFile(state));
  EXPECT_NE(Screen().find("SCENARIO.PAK is damaged"), std::string::npos);
  EXPECT_NE(Screen().find("- not saved"), std::string::npos);
  EXPECT_EQ(ReadPak(), damaged);
  EXPECT_EQ(state.document.Line(6), "Credits=1");

  // A member that is not there: said, the document kept.
  WriteSampleArchive();
  backend_.PushKey(' ');
  EXPECT_FALSE(LoadOtherFile(state, ScenarioPlace{"SCENARIO.PAK", "SCENA009.INI"}));
  EXPECT_NE(Screen().find("SCENA009.INI is not in SCENARIO.PAK"), std::string::npos);
  EXPECT_EQ(state.document.fileName, "SCENA001.INI");
  EXPECT_EQ(state.document.Line(6), "Credits=1");
}

TEST_F(ArchiveAppTest, ThePickerListsScenarioMembersAfterTheFiles) {
  WriteSampleArchive();
  WriteSample("SCENA001.INI");
  WritePak("OTHER.PAK", archive_test::BuildArchive({{"SCENO003.INI", BytesOf("[BASIC]\r\n")},
                                                    {"scena001.ini", BytesOf("[BASIC]\r\n")}}));
  WritePak("BROKEN.PAK", Bytes(20000, 'x'));  // no index: not offered

  OrvaneState state(*machine_);
  ScenarioFileList list = BuildScenarioFileList(state, "scen*.ini");
  EXPECT_EQ(list.names, (std::vector<std::string>{"SCENA001.INI"}));
  std::vector<std::string> labels;
  for (const ScenarioPlace& member : list.members) labels.push_back(member.Label());
  EXPECT_EQ(labels,
            (std::vector<std::string>{"OTHER.PAK:scena001.ini", "OTHER.PAK:SCENO003.INI",
                                      "SCENARIO.PAK:SCENA001.INI", "SCENARIO.PAK:SCENH002.INI"}));
  EXPECT_EQ(BuildScenarioFileList(state, "scenh*.ini").members.size(), 1u);
  EXPECT_TRUE(BuildScenarioFileList(state, "*.txt").members.empty());  // scen*.ini only

  // Shown marked with their archive in a wider window; Enter on one opens it.
  state.config.filePattern = "scen*.ini";
  backend_.PushKeys({k::kEnd, k::kEnter});
  PickResult picked = PickScenarioFile(state, /*atStartup=*/false);
  ASSERT_EQ(picked.outcome, PickOutcome::kChosen);
  EXPECT_EQ(picked.archiveName, "SCENARIO.PAK");
  EXPECT_EQ(picked.fileName, "SCENH002.INI");

  backend_.recordScreens = true;
  backend_.PushKey(k::kEsc);
  PickScenarioFile(state, /*atStartup=*/false);
  ASSERT_FALSE(backend_.screens.empty());
  const std::string screen = backend_.screens.back();
  EXPECT_NE(screen.find("SCENA001.INI"), std::string::npos);
  EXPECT_NE(screen.find("OTHER:SCENA001.INI"), std::string::npos);
  EXPECT_NE(screen.find("OTHER:SCENO003.INI"), std::string::npos);
  EXPECT_NE(screen.find("SCENARIO:SCENH002.INI"), std::string::npos);
}

TEST_F(ArchiveAppTest, AltEEditsACopyAndPutsItBackOnlyWhenChanged) {
  WriteSampleArchive();
  OrvaneState& state = LoadedMember("SCENARIO.PAK", "SCENA001.INI");
  state.config.editorCommand = "EDIT";
  const Bytes before = ReadPak();
  struct stat original {};
  ASSERT_EQ(::stat((folder_ / "SCENARIO.PAK").c_str(), &original), 0);

  // The editor leaves the copy as it was: the archive is not written.
  std::string copyPath;
  backend_.onCommand = [&](const std::string& command) {
    copyPath = command.substr(command.find('\'') + 1);
    copyPath.pop_back();
  };
  Press(k::kAltE);
  ASSERT_EQ(backend_.Commands().size(), 1u);
  EXPECT_EQ(std::filesystem::path(copyPath).filename(), "SCENA001.INI");
  EXPECT_NE(std::filesystem::path(copyPath).parent_path(), folder_);
  EXPECT_FALSE(std::filesystem::exists(copyPath));  // removed afterwards
  struct stat after {};
  ASSERT_EQ(::stat((folder_ / "SCENARIO.PAK").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, original.st_ino);
  EXPECT_EQ(ReadPak(), before);

  // The editor changes the copy: the member is put back and read again.
  backend_.onCommand = [&](const std::string& command) {
    copyPath = command.substr(command.find('\'') + 1);
    copyPath.pop_back();
    std::ofstream(copyPath, std::ios::binary) << "[BASIC]\r\nTimeOut=7\r\n";
  };
  state.document.SetLine(6, "Credits=1");  // unsaved: lost, as with a file
  Press(k::kAltE);
  EXPECT_EQ(ReadPak(), PakWith(1, "[BASIC]\r\nTimeOut=7\r\n"));
  EXPECT_EQ(state.document.lineCount, 2);
  EXPECT_EQ(state.document.Line(2), "TimeOut=7");
  EXPECT_FALSE(std::filesystem::exists(copyPath));
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"SCENARIO.PAK"}));
}

}  // namespace
}  // namespace orvane::testing
