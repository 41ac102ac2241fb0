// F6 on the main screen: the check's findings for the document in memory
// in the document viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/check_view.h"
#include "tests/scenedit/app_fixture.h"

namespace orvane::testing {
namespace {

// The fixture is reused under its own name and adds nothing, so these tests group apart from the
// other AppTest suites.
class CheckViewTest : public AppTest {};

TEST_F(CheckViewTest, CleanDocumentSaysNoFindings) {
  // A [MAP] section, a human Atreides house and one well-formed unit give the check nothing to
  // report.
  WriteFile("SCENA001.INI", JoinLines({"[MAP]", "Seed=353", "[Atreides]", "Brain=Human", "[UNITS]",
                                       "ID001=Atreides,Tank,256,1300,64,Guard", "[STRUCTURES]"}));
  LoadedState();
  // Keeping every drawn screen lets the test read the viewer after F6 has returned; the Enter
  // queued first is the key the viewer reads, so the script does not run dry.
  backend_.recordScreens = true;
  backend_.PushKeys({toolkit::keys::kEnter});
  Press(toolkit::keys::kF6);
  ASSERT_FALSE(backend_.screens.empty());
  const std::string& shown = backend_.screens.back();
  EXPECT_NE(shown.find("Check: SCENA001.INI: no findings"), std::string::npos) << shown;
  EXPECT_NE(shown.find("No findings"), std::string::npos);
}

TEST_F(CheckViewTest, FindingsOfTheDocumentInMemoryWrappedAtWordEnds) {
  WriteSample();
  OrvaneState& state = LoadedState();
  // Changed in memory only: the check reads the lines, not the file.
  state.document.SetLine(22, "ID002=Atreides,Devistator,256,300,64,Guard");
  state.document.SetLine(8, "MaxUnits=25");
  // The finding lines are wrapped to 40 columns: "1: notice: no [MAP] section: the terrain" is
  // exactly 40 characters, so "is not checked" moves to a continuation line indented by six
  // blanks.
  const std::vector<std::string> lines = CheckFindingLines(state, 40);
  const std::vector<std::string> expected = {
      "1: notice: no [MAP] section: the terrain", "      is not checked",
      "8: warning: the game does not read the",   "      key \"MaxUnits\" (did you mean",
      "      \"MaxUnit\"?); the editor reads it", "      as MaxUnit",
      "22: warning: the game does not know the",
  };
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), expected);
}

}  // namespace
}  // namespace orvane::testing
