// The scenario editor under file faults: the name a file goes by, pipes
// and full disks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scenedit/help_editor.h"
#include "scenedit/main_screen.h"
#include "tests/scenedit/app_fixture.h"
#include "tests/toolkit/full_disk.h"
#include "toolkit/fatal.h"
#include "toolkit/keys.h"

namespace orvane::testing {
namespace {

namespace k = toolkit::keys;

// Started with another spelling of the file's name, the editor works on
// the file it found: the external editor gets its name on disk, the
// status panel shows it and the save replaces it, with no second file.
TEST_F(AppTest, TheNameOnDiskIsUsedAfterTheLoad) {
  WriteSample("SCENA001.INI");
  OrvaneState& state = LoadedState("scena001.ini");
  EXPECT_EQ(state.document.fileName, "SCENA001.INI");
  EXPECT_EQ(Row(4).substr(0, 12), "SCENA001.INI");
  state.config.editorCommand = "EDIT";
  Press(k::kAltE);
  ASSERT_EQ(backend_.Commands().size(), 1u);
  EXPECT_EQ(backend_.Commands()[0], "EDIT 'SCENA001.INI'");
  state.document.SetLine(6, "Credits=1");
  Press('S');
  EXPECT_NE(ReadFile("SCENA001.INI").find("Credits=1\r\n"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"SCENA001.INI"});
}

// A pipe named on the command line ends the start-up with a message
// instead of waiting for a writer on a blank screen.
TEST_F(AppTest, APipeIsRefusedAtStartUp) {
  ASSERT_EQ(::mkfifo((folder_ / "SCENP.INI").c_str(), 0644), 0);
  const int writer = ::open((folder_ / "SCENP.INI").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);  // so that a regression fails instead of hanging
  std::string message;
  try {
    RunProgram("SCENP.INI");
  } catch (const toolkit::FatalError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "SCENP.INI: Not a regular file");
  ::close(writer);
}

// A save on a full disk says so and leaves the file as it was; the edits
// stay in the editor.
TEST_F(AppTest, ASaveOnAFullDiskKeepsTheFile) {
  WriteSample("SCENA001.INI");
  const std::string before = ReadFile("SCENA001.INI");
  OrvaneState& state = LoadedState();
  state.document.SetLine(6, "Credits=1");
  backend_.PushKey(' ');
  {
    toolkit::testing::FullDisk full(10);
    EXPECT_FALSE(SaveScenarioFile(state));
  }
  EXPECT_NE(Screen().find("SCENA001.INI: Disk full - not saved"), std::string::npos);
  EXPECT_EQ(ReadFile("SCENA001.INI"), before);
  EXPECT_EQ(state.document.Line(6), "Credits=1");
}

}  // namespace
}  // namespace orvane::testing
