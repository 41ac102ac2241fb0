/*
 * Checks the brannic option front. ExpectFront runs argument lists through BrannicProgramInfo and
 * compares what the front answers itself with what it hands on to the command.
 * CommandTailFromOptions turns the parsed options back into a DOS-style command tail, and
 * ParseCommandTail must read that tail as the intended command. Two command options given together
 * are refused. The tail is always built from the ParsedOptions first and only then parsed again.
 */
#include "archive/program_info.h"

#include <gtest/gtest.h>

#include "archive/command_line.h"
#include "tests/toolkit/option_front.h"

namespace archive {
namespace {

// Help, version and malformed options are answered by the front with status 0 or 2. Rows without a
// status are handed on to the command, the empty list included. An argument after "--" reaches the
// command even though it starts with a dash.
TEST(BrannicOptionsTest, FrontAnswersOrPassesTheCommandOn) {
  toolkit::testing::ExpectFront(
      BrannicProgramInfo(),
      {
          {{"--help"}, 0, "Usage: brannic -v ARCHIVE.PAK\n", "", ""},
          {{"--version"}, 0, "brannic (Vorn ][ modding tools) ", "", ""},
          {{"--frob"}, 2, "", "brannic: unknown option '--frob' (try 'brannic --help')", ""},
          {{"-q", "scenario.pak"}, 2, "", "brannic: unknown option '-q'", ""},
          {{"-v"}, 2, "", "brannic: option '-v' needs a value (ARCHIVE)", ""},
          {{"-a", "new.pak", "--", "-odd.ini"}, std::nullopt, "", "", "-odd.ini"},
          {{}, std::nullopt, "", "", ""},  // the usage text, from the command itself
      });
}

// The tail rebuilt from the options, and what the archive's own command
// line makes of it.
TEST(BrannicOptionsTest, CommandTailKeepsTheDosSyntax) {
  // The tail lower-cases the option and splits an attached value ("-Vscenario.pak" gives "-v
  // scenario.pak"), drops "--" and joins several patterns with spaces. ParseCommandTail then
  // upper-cases the names, and a bare name with no option reads as the usage command.
  struct Case {
    std::vector<std::string> arguments;
    std::string tail;
    BrannicCommand command;
    std::string archive;
    std::string pattern;
  };
  const Case cases[] = {
      {{}, "", BrannicCommand::kUsage, "", ""},
      {{"scenario.pak"}, "scenario.pak", BrannicCommand::kUsage, "", ""},
      {{"-v", "scenario.pak"}, "-v scenario.pak", BrannicCommand::kView, "SCENARIO.PAK", ""},
      {{"-Vscenario.pak"}, "-v scenario.pak", BrannicCommand::kView, "SCENARIO.PAK", ""},
      {{"-E", "s.pak"}, "-e s.pak", BrannicCommand::kExtract, "S.PAK", ""},
      {{"-a", "t.pak", "*.ini"}, "-a t.pak *.ini", BrannicCommand::kCreate, "T.PAK", "*.INI"},
      {{"-a", "t.pak", "--", "-x.ini"},
       "-a t.pak -x.ini",
       BrannicCommand::kCreate,
       "T.PAK",
       "-X.INI"},
      {{"-v", "--", "-odd.pak"}, "-v -odd.pak", BrannicCommand::kView, "-ODD.PAK", ""},
      {{"-x", "s.pak", "a.ini", "b*.ini"},
       "-x s.pak a.ini b*.ini",
       BrannicCommand::kExtractMembers,
       "S.PAK",
       "A.INI B*.INI"},
      {{"-r", "s.pak", "--", "-e.ini"},
       "-r s.pak -e.ini",
       BrannicCommand::kReplace,
       "S.PAK",
       "-E.INI"},
      {{"-T", "s.pak"}, "-t s.pak", BrannicCommand::kTest, "S.PAK", ""},
  };
  for (const Case& c : cases) {
    toolkit::ParsedOptions parsed = toolkit::ParseOptions(BrannicProgramInfo(), c.arguments);
    const std::string tail = CommandTailFromOptions(parsed);
    const std::string label = toolkit::testing::Joined(c.arguments);
    EXPECT_EQ(parsed.action, toolkit::OptionAction::kRun) << label;
    EXPECT_EQ(tail, c.tail) << label;
    const CommandLine line = ParseCommandTail(tail);
    EXPECT_EQ(line.command, c.command) << label;
    EXPECT_EQ(line.archiveName, c.archive) << label;
    EXPECT_EQ(line.pattern, c.pattern) << label;
  }
}

// Both command options are named in the order they were given, and the tail stays empty.
TEST(BrannicOptionsTest, TwoCommandsAreAMistake) {
  toolkit::ParsedOptions parsed =
      toolkit::ParseOptions(BrannicProgramInfo(), {"-v", "a.pak", "-e", "b.pak"});
  EXPECT_EQ(CommandTailFromOptions(parsed), "");
  EXPECT_EQ(parsed.action, toolkit::OptionAction::kError);
  EXPECT_EQ(parsed.error, "give one command only (-v and -e)");
}

}  // namespace
}  // namespace archive
