// Reading the command line against a program's option table.
#include "toolkit/options.h"

#include <ostream>

#include "toolkit/build_info.h"

namespace toolkit {
namespace {

// The built-in rows live here, not in any program's table. Record recognises them by address, and
// UsageText lists them after a program's own rows.
const OptionSpec kHelpOption{"help", 0, "", "show this help and exit"};
const OptionSpec kVersionOption{"version", 0, "", "show the program's name and version and exit"};

// Folds only A..Z; every other character compares as it is.
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The key under which an option is stored in given and looked up by Value: the long name if there
// is one, else the single letter.
std::string Key(const OptionSpec& row) {
  return row.name.empty() ? std::string(1, row.letter) : std::string(row.name);
}

// How an option is written in messages: "--map-png" or "-v".
std::string Spelling(const OptionSpec& row) {
  return row.name.empty() ? std::string("-") + row.letter : "--" + std::string(row.name);
}

const OptionSpec* FindLong(const ProgramInfo& program, std::string_view name) {
  // The built-ins are checked first, so a program row named "help" or "version" is never found.
  if (name == kHelpOption.name) return &kHelpOption;
  if (name == kVersionOption.name) return &kVersionOption;
  for (const OptionSpec& row : program.options) {
    if (!row.name.empty() && row.name == name) return &row;
  }
  return nullptr;
}

const OptionSpec* FindLetter(const ProgramInfo& program, char letter) {
  for (const OptionSpec& row : program.options) {
    // Rows without a letter are skipped, and the first matching row in table order wins.
    if (row.letter == 0) continue;
    // With lettersIgnoreCase set, -V finds the row for 'v'.
    if (row.letter == letter ||
        (program.lettersIgnoreCase && LowerAscii(row.letter) == LowerAscii(letter))) {
      return &row;
    }
  }
  return nullptr;
}

// Walks the arguments once; stops at the first mistake.
class Parser {
 public:
  Parser(const ProgramInfo& program, const std::vector<std::string>& arguments)
      : program_(program), args_(arguments) {}

  ParsedOptions Run() {
    bool optionsEnded = false;
    // The loop stops at the first argument that set kError and leaves the rest unread.
    for (index_ = 0; index_ < args_.size() && result_.action != OptionAction::kError; ++index_) {
      const std::string& arg = args_[index_];
      // Anything shorter than two characters is an operand, a lone "-" or an empty string
      // included, and so is every argument after "--".
      if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
        result_.operands.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg[1] == '-') {
        LongOption(arg);
      } else {
        Letters(arg);
      }
    }
    return std::move(result_);
  }

 private:
  void Fail(std::string message) {
    result_.action = OptionAction::kError;
    result_.error = std::move(message);
  }

  // The value of `row` from the next argument (skipping a "--" before it).
  bool TakeNextValue(const OptionSpec& row, std::string& value) {
    // Handles "-v -- -odd.pak": index_ steps over the "--", so the value is "-odd.pak". If "--" is
    // the last argument, the step still happens and the missing value is reported.
    if (index_ + 1 < args_.size() && args_[index_ + 1] == "--") ++index_;
    if (index_ + 1 >= args_.size()) {
      Fail("option '" + Spelling(row) + "' needs a value (" + std::string(row.value) + ")");
      return false;
    }
    // index_ is advanced so that the for loop in Run skips the consumed value.
    value = args_[++index_];
    return true;
  }

  void Record(const OptionSpec& row, std::string value) {
    // The built-ins are told apart by address. Once kHelp is set, a later --version leaves it, so
    // help wins over version in either order; a later mistake still turns the action into kError.
    // Built-ins are recorded in given as well.
    if (&row == &kHelpOption) {
      result_.action = OptionAction::kHelp;
    } else if (&row == &kVersionOption) {
      if (result_.action != OptionAction::kHelp) result_.action = OptionAction::kVersion;
    }
    result_.given.push_back({Key(row), std::move(value)});
  }

  void LongOption(const std::string& arg) {
    const std::size_t equals = arg.find('=');
    // The name is the text between "--" and the first '=': "--map-png=out.png" gives "map-png"
    // with the value "out.png", and "--out=" gives an empty value.
    const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
    const OptionSpec* row = FindLong(program_, name);
    if (row == nullptr) return Fail("unknown option '--" + name + "'");
    std::string value;
    if (equals != std::string::npos) {
      // An '=' on an option that takes no value is a mistake, even with nothing after it.
      if (row->value.empty()) return Fail("option '--" + name + "' takes no value");
      value = arg.substr(equals + 1);
    } else if (!row->value.empty() && !TakeNextValue(*row, value)) {
      return;
    }
    Record(*row, std::move(value));
  }

  void Letters(const std::string& arg) {
    // Each letter is looked up in turn. Letters that take no value are recorded and the scan goes
    // on, so "-xy" gives x and y.
    for (std::size_t i = 1; i < arg.size(); ++i) {
      const OptionSpec* row = FindLetter(program_, arg[i]);
      if (row == nullptr) return Fail("unknown option '-" + std::string(1, arg[i]) + "'");
      if (row->value.empty()) {
        Record(*row, "");
        continue;
      }
      // The first letter that takes a value consumes the rest of the argument: "-xvfoo" records x,
      // then v with "foo". A bare "-v" takes the next argument.
      std::string value = arg.substr(i + 1);
      if (value.empty() && !TakeNextValue(*row, value)) return;
      Record(*row, std::move(value));
      return;
    }
  }

  const ProgramInfo& program_;
  const std::vector<std::string>& args_;
  std::size_t index_ = 0;
  ParsedOptions result_;
};

// "  -v, --name VALUE" for the usage's option list.
std::string OptionLabel(const OptionSpec& row) {
  std::string label = "  ";
  if (row.letter != 0) label += std::string("-") + row.letter;
  if (row.letter != 0 && !row.name.empty()) label += ", ";
  if (!row.name.empty()) label += "--" + std::string(row.name);
  if (!row.value.empty()) label += " " + std::string(row.value);
  return label;
}

void AppendOptionLine(std::string& text, const OptionSpec& row) {
  constexpr std::size_t kHelpColumn = 28;
  std::string line = OptionLabel(row);
  // Help texts start at column 28. If fewer than two blanks would be left before that column, the
  // help goes on a new line indented 28; e.g. "  -v, --map-png FILE" is 20 characters and gets 8
  // blanks.
  line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ')
                                         : "\n" + std::string(kHelpColumn, ' ');
  text += line + std::string(row.help) + "\n";
}

}  // namespace

// True for any occurrence of the key, with or without a value, since Value returns the value,
// possibly empty, whenever the key was given.
bool ParsedOptions::Has(std::string_view key) const {
  return Value(key).has_value();
}

std::optional<std::string> ParsedOptions::Value(std::string_view key) const {
  std::optional<std::string> found;
  // The whole list is walked, so the last occurrence wins: "--out a --out b" gives "b".
  for (const GivenOption& option : given) {
    if (option.key == key) found = option.value;
  }
  return found;
}

std::string ParsedOptions::OperandTail() const {
  std::string tail;
  for (const std::string& operand : operands) {
    if (!tail.empty()) tail += ' ';
    tail += operand;
  }
  return tail;
}

ParsedOptions ParseOptions(const ProgramInfo& program, const std::vector<std::string>& arguments) {
  return Parser(program, arguments).Run();
}

ParsedOptions ParseOptions(const ProgramInfo& program, int argc, char** argv) {
  std::vector<std::string> arguments;
  // argv[0], the program's own name, is left out.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return ParseOptions(program, arguments);
}

std::string UsageText(const ProgramInfo& program) {
  std::string text;
  std::string_view synopsis = program.synopsis;
  bool first = true;
  // Each '\n'-separated synopsis line starts with "Usage: " or with seven blanks of the same
  // width, so continuation lines line up. A trailing '\n' adds no empty line.
  while (!synopsis.empty()) {
    const std::size_t end = synopsis.find('\n');
    text += (first ? "Usage: " : "       ") + std::string(synopsis.substr(0, end)) + "\n";
    first = false;
    synopsis = end == std::string_view::npos ? std::string_view() : synopsis.substr(end + 1);
  }
  if (!program.summary.empty()) text += "\n" + std::string(program.summary) + "\n";
  text += "\nOptions:\n";
  for (const OptionSpec& row : program.options) AppendOptionLine(text, row);
  // The built-ins are listed after the program's own rows.
  AppendOptionLine(text, kHelpOption);
  AppendOptionLine(text, kVersionOption);
  if (!program.footer.empty()) text += "\n" + std::string(program.footer) + "\n";
  return text;
}

std::string_view SuiteVersion() {
  return kSuiteVersion;
}

std::string VersionText(std::string_view programName) {
  return std::string(programName) + " (" + std::string(kSuiteName) + ") " +
         std::string(kSuiteVersion) + "\n";
}

std::optional<int> AnswerOptions(const ProgramInfo& program, const ParsedOptions& parsed,
                                 std::ostream& out, std::ostream& err) {
  // Only kRun lets the program go on; help and version are written to out with status 0.
  switch (parsed.action) {
    case OptionAction::kRun:
      return std::nullopt;
    case OptionAction::kHelp:
      out << UsageText(program) << std::flush;
      return 0;
    case OptionAction::kVersion:
      out << VersionText(program.name) << std::flush;
      return 0;
    case OptionAction::kError:
      break;
  }
  // std::endl flushes the error line, and status 2 marks a command-line mistake.
  err << program.name << ": " << parsed.error << " (try '" << program.name << " --help')"
      << std::endl;
  return 2;
}

}  // namespace toolkit
