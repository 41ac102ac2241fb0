// The programs' command-line options, read from one table per program.
//
// Every program answers --help (its usage on standard output) and
// --version (name and version) before anything else happens, and refuses
// an option it does not know with a one-line hint and status 2. A program
// adds its own options as rows of its `ProgramInfo::options`; the parser
// and the usage text follow the table, so a new option is one row plus the
// code that acts on it.
//
// Rules, as in most Unix tools:
//   --name, --name=VALUE, --name VALUE   long options
//   -x, -xVALUE, -x VALUE, -xy           short (letter) options; letters
//                                        without a value can be grouped
//   --                                   ends the options: everything after
//                                        it is an operand, even "-file"
//   -                                    a lone dash is an operand
// A value may start with '-' ("--map-png -out.png"); a value written as
// "--" is not a value: the "--" ends the options and the argument after it
// is the value ("brannic -v -- -odd.pak").
//
// Parsing is pure: no output, no exit; `AnswerOptions` does the printing.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// One row of a program's option table.
struct OptionSpec {
  std::string_view name;   // long form without the dashes ("map-png"); may be empty
  char letter = 0;         // short form ('v' for -v); 0 for none
  std::string_view value;  // name of its value in the usage ("FILE"); empty: takes none
  std::string_view help;   // one line for --help
};

// What a program says about itself in --help and --version, and its table.
struct ProgramInfo {
  std::string_view name;            // "orvane"
  std::string_view synopsis;        // usage lines without the "Usage: " ('\n' between them)
  std::string_view summary;         // what the program does, printed after the usage line
  std::vector<OptionSpec> options;  // its own options; --help and --version are built in
  std::string_view footer;          // printed last (keys, files, exit statuses)
  bool lettersIgnoreCase = false;   // -V is -v (brannic's DOS heritage)
};

enum class OptionAction {
  kRun,      // go on with the parsed options and operands
  kHelp,     // --help was given
  kVersion,  // --version was given
  kError,    // a mistake on the command line; `error` says which
};

// One option as given: its key (the long name, or the letter when it has
// no long name) and its value (empty for an option without one).
struct GivenOption {
  std::string key;
  std::string value;
};

struct ParsedOptions {
  OptionAction action = OptionAction::kRun;
  std::vector<GivenOption> given;     // in command-line order
  std::vector<std::string> operands;  // the non-option arguments, in order
  std::string error;                  // kError: one line, without the program's name

  bool Has(std::string_view key) const;
  // The value of the last `key` given, or nullopt.
  std::optional<std::string> Value(std::string_view key) const;
  // The operands joined with single blanks, as the DOS command-line tail.
  std::string OperandTail() const;
};

// Reads `arguments` (without the program's own name) against the table.
ParsedOptions ParseOptions(const ProgramInfo& program, const std::vector<std::string>& arguments);
// The same over main()'s arguments.
ParsedOptions ParseOptions(const ProgramInfo& program, int argc, char** argv);

// The --help text: usage lines, summary, one line per option, footer.
std::string UsageText(const ProgramInfo& program);
// The --version text: "orvane (Vorn ][ modding tools) 1.0.0\n"; the version is
// set once, in the top CMakeLists.
std::string VersionText(std::string_view programName);
// The version alone ("1.0.0").
std::string_view SuiteVersion();

// Prints what --help, --version or an error asks for and returns the exit
// status (0, 0, 2); nullopt when the program should run. An error is one
// line on `err`: "orvane: unknown option '--frob' (try 'orvane --help')".
std::optional<int> AnswerOptions(const ProgramInfo& program, const ParsedOptions& parsed,
                                 std::ostream& out, std::ostream& err);

}  // namespace toolkit
