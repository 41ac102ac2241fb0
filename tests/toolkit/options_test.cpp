/*
 * Checks the option layer: ParseOptions matches arguments against a ProgramInfo table and yields
 * an action, the options given in order, the operand tail and an error. UsageText, VersionText and
 * AnswerOptions, reached through ExpectFront, produce the help, version and mistake output along
 * with an exit status. Sample has one row of each kind.
 */
#include "toolkit/options.h"

#include <gtest/gtest.h>

#include "tests/toolkit/option_front.h"

namespace toolkit {
namespace {

// A program with every kind of row: a long option with a value, a long
// flag, letter flags and a letter with a value.
const ProgramInfo& Sample() {
  // A function-local static, so the returned reference stays valid; variants copy it, as
  // LettersMayIgnoreCase does.
  static const ProgramInfo info{
      .name = "sample",
      .synopsis = "sample [OPTION]... FILE\nsample --list",
      .summary = "Does sample things.",
      .options =
          {
              {"map-png", 0, "OUT.png", "write the map as a picture"},
              {"list", 'l', "", "list things"},
              {"", 'q', "", "say less"},
              {"", 'v', "ARCHIVE", "view an archive"},
          },
      .footer = "Exit status: 0.",
  };
  return info;
}

// Keeps duplicates and their order; a flag's value is empty, so it shows as list=;.
std::string Given(const ParsedOptions& parsed) {
  std::string text;
  for (const GivenOption& option : parsed.given) text += option.key + "=" + option.value + ";";
  return text;
}

// The rows fix these rules. A long option's value is the next argument even if it starts with a
// dash, and a -- in that place is skipped. A letter's value is the rest of its cluster or the next
// argument. -- ends options, a lone - is an operand, and options may follow operands. With both
// --version and --help, help is the action. The first mistake stops parsing but keeps what came
// before it, as list from -lx, and unknown names are reported without their =value.
TEST(OptionsTest, ParsesTheTable) {
  struct Case {
    std::vector<std::string> arguments;
    OptionAction action;
    std::string given;  // key=value; in order
    std::string tail;   // operands joined
    std::string error;
  };
  const Case cases[] = {
      {{}, OptionAction::kRun, "", "", ""},
      {{"a.ini"}, OptionAction::kRun, "", "a.ini", ""},
      {{"a.ini", "b.ini"}, OptionAction::kRun, "", "a.ini b.ini", ""},
      {{"--help"}, OptionAction::kHelp, "help=;", "", ""},
      {{"--version"}, OptionAction::kVersion, "version=;", "", ""},
      {{"--version", "--help"}, OptionAction::kHelp, "version=;help=;", "", ""},
      {{"x", "--help", "y"}, OptionAction::kHelp, "help=;", "x y", ""},
      {{"--map-png", "m.png", "f"}, OptionAction::kRun, "map-png=m.png;", "f", ""},
      {{"--map-png=m.png", "f"}, OptionAction::kRun, "map-png=m.png;", "f", ""},
      {{"--map-png", "-m.png"}, OptionAction::kRun, "map-png=-m.png;", "", ""},
      {{"--map-png", "--", "-m.png", "f"}, OptionAction::kRun, "map-png=-m.png;", "f", ""},
      {{"--list", "-l"}, OptionAction::kRun, "list=;list=;", "", ""},
      {{"-lq"}, OptionAction::kRun, "list=;q=;", "", ""},
      {{"-vscen.pak"}, OptionAction::kRun, "v=scen.pak;", "", ""},
      {{"-qv", "scen.pak", "*.ini"}, OptionAction::kRun, "q=;v=scen.pak;", "*.ini", ""},
      {{"--", "-odd.ini"}, OptionAction::kRun, "", "-odd.ini", ""},
      {{"--", "--help"}, OptionAction::kRun, "", "--help", ""},
      {{"-", "x"}, OptionAction::kRun, "", "- x", ""},
      {{"--frob"}, OptionAction::kError, "", "", "unknown option '--frob'"},
      {{"--frob=1"}, OptionAction::kError, "", "", "unknown option '--frob'"},
      {{"-x"}, OptionAction::kError, "", "", "unknown option '-x'"},
      {{"-lx"}, OptionAction::kError, "list=;", "", "unknown option '-x'"},
      {{"-V", "a.pak"}, OptionAction::kError, "", "", "unknown option '-V'"},
      {{"--help=yes"}, OptionAction::kError, "", "", "option '--help' takes no value"},
      {{"--map-png"}, OptionAction::kError, "", "", "option '--map-png' needs a value (OUT.png)"},
      {{"f", "-v"}, OptionAction::kError, "", "f", "option '-v' needs a value (ARCHIVE)"},
      {{"--frob", "--help"}, OptionAction::kError, "", "", "unknown option '--frob'"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseOptions(Sample(), c.arguments);
    const std::string label = testing::Joined(c.arguments);
    EXPECT_EQ(parsed.action, c.action) << label;
    EXPECT_EQ(Given(parsed), c.given) << label;
    EXPECT_EQ(parsed.OperandTail(), c.tail) << label;
    EXPECT_EQ(parsed.error, c.error) << label;
  }
}

// The argc/argv form skips argv[0], so argc 1 gives an empty tail.
TEST(OptionsTest, MainArgumentsWithoutTheProgramName) {
  char program[] = "tavrik", a[] = "_save1.dat", b[] = "x";
  char* argv[] = {program, a, b, nullptr};
  EXPECT_EQ(ParseOptions(Sample(), 3, argv).OperandTail(), "_save1.dat x");
  EXPECT_EQ(ParseOptions(Sample(), 1, argv).OperandTail(), "");
}

// -V and -L match the lower-case rows and are stored under the table's keys; without this setting
// -V is unknown, as ParsesTheTable shows.
TEST(OptionsTest, LettersMayIgnoreCase) {
  ProgramInfo info = Sample();
  info.lettersIgnoreCase = true;
  const ParsedOptions parsed = ParseOptions(info, {"-Vscen.pak", "-L"});
  EXPECT_EQ(parsed.action, OptionAction::kRun);
  EXPECT_EQ(Given(parsed), "v=scen.pak;list=;");
}

// Every occurrence stays in given, but Value returns the last one; an option never given has no
// value at all, unlike a flag given with an empty one.
TEST(OptionsTest, ValueAndLastOneWins) {
  const ParsedOptions parsed = ParseOptions(Sample(), {"--map-png", "a.png", "--map-png=b.png"});
  EXPECT_TRUE(parsed.Has("map-png"));
  EXPECT_EQ(parsed.Value("map-png"), "b.png");
  EXPECT_FALSE(parsed.Has("list"));
  EXPECT_EQ(parsed.Value("list"), std::nullopt);
}

TEST(OptionsTest, UsageListsEveryRowAndTheBuiltIns) {
  EXPECT_EQ(UsageText(Sample()),
            "Usage: sample [OPTION]... FILE\n"
            "       sample --list\n"
            "\n"
            "Does sample things.\n"
            "\n"
            "Options:\n"
            "  --map-png OUT.png         write the map as a picture\n"
            "  -l, --list                list things\n"
            "  -q                        say less\n"
            "  -v ARCHIVE                view an archive\n"
            "  --help                    show this help and exit\n"
            "  --version                 show the program's name and version and exit\n"
            "\n"
            "Exit status: 0.\n");
}

// Help and version exit 0 with their text on standard output, a mistake exits 2 with a one-line
// hint on standard error, and nullopt means the program runs with the tail.
TEST(OptionsTest, AnswersHelpVersionAndMistakes) {
  testing::ExpectFront(
      Sample(),
      {
          {{"--help"}, 0, "Usage: sample [OPTION]... FILE\n", "", ""},
          {{"--version"}, 0, "sample (Vorn ][ modding tools) ", "", ""},
          {{"--frob"}, 2, "", "sample: unknown option '--frob' (try 'sample --help')", ""},
          {{"--", "-f"}, std::nullopt, "", "", "-f"},
      });
  EXPECT_EQ(VersionText("sample"),
            "sample (Vorn ][ modding tools) " + std::string(SuiteVersion()) + "\n");
  EXPECT_FALSE(SuiteVersion().empty());
}

}  // namespace
}  // namespace toolkit
