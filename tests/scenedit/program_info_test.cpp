/*
 * Checks the program's option handling for OrvaneProgramInfo in two stages. First, ExpectFront
 * runs a table of argument lists: each row gives the expected status, or nullopt when parsing lets
 * the program go on, the expected output texts and the operands that are left. Second, each case
 * is parsed to kRun and handed to RunFileTool, which checks how the file-tool options and operands
 * combine. In that stage a nullopt status means the editor runs instead of a tool.
 */
#include "scenedit/program_info.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/toolkit/option_front.h"

namespace orvane {
namespace {

TEST(OrvaneOptionsTest, FrontAnswersBeforeTheScreen) {
  toolkit::testing::ExpectFront(
      OrvaneProgramInfo(),
      {
          {{"--help"}, 0, "Usage: orvane [OPTION]... [SCENARIO FILE]\n", "", ""},
          {{"--version"}, 0, "orvane (Vorn ][ modding tools) ", "", ""},
          {{"--frob"}, 2, "", "orvane: unknown option '--frob' (try 'orvane --help')", ""},
          {{"-x", "scen1.ini"}, 2, "", "orvane: unknown option '-x'", ""},
          {{"--", "-scen.ini"}, std::nullopt, "", "", "-scen.ini"},
          {{"scena001.ini"}, std::nullopt, "", "", "scena001.ini"},
          {{}, std::nullopt, "", "", ""},  // the file picker
          {{"--map-png", "m.png", "--scale=2", "s.ini"}, std::nullopt, "", "", "s.ini"},
          {{"--map-png"}, 2, "", "orvane: option '--map-png' needs a value (OUT.png)", ""},
          {{"--check", "--", "-a.ini", "b.ini"}, std::nullopt, "", "", "-a.ini b.ini"},
      });
}

// The file tools get their options and operands from the table.
TEST(OrvaneOptionsTest, FileToolsRunWithoutAScreen) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> status;  // nullopt: the editor runs
    std::string errHas;
  };
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"scena001.ini"}, std::nullopt, ""},
      {{"--check"}, 2, "orvane: --check takes one or more scenario files"},
      {{"--terrain", "a.ini", "b.ini"}, 2, "orvane: --terrain takes one scenario file"},
      {{"--check", "--", "-none.ini"}, 2, "-none.ini"},
      {{"--scale", "2", "s.ini"}, 1, "--scale goes with --map-png"},
      {{"--with-terrain", "s.ini"}, 1, "--with-terrain goes with --map-png"},
      {{"--map-png", "x.png"}, 1, "--map-png needs exactly one scenario file"},
  };
  for (const Case& c : cases) {
    const toolkit::ParsedOptions parsed = toolkit::ParseOptions(OrvaneProgramInfo(), c.arguments);
    // Every case parses successfully, so each status and message below comes from RunFileTool, not
    // from ParseOptions.
    ASSERT_EQ(parsed.action, toolkit::OptionAction::kRun);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunFileTool(parsed, out, err), c.status) << toolkit::testing::Joined(c.arguments);
    // An empty errHas is found at position 0 of any text, so those cases check only the status.
    EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace orvane
