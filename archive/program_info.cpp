/*
 * Holds brannic's program description, built once and returned by reference. Also turns the parsed
 * options back into the single command tail that the tool reads, making a second command letter a
 * command-line error.
 */
#include "archive/program_info.h"

namespace archive {

const toolkit::ProgramInfo& BrannicProgramInfo() {
  // A function-local static is built on the first call and shared by every later one.
  // lettersIgnoreCase is what lets -V stand for -v.
  static const toolkit::ProgramInfo info{
      .name = "brannic",
      .synopsis =
          "brannic -v ARCHIVE.PAK\n"
          "brannic -e ARCHIVE.PAK\n"
          "brannic -a ARCHIVE.PAK PATTERN\n"
          "brannic -x ARCHIVE.PAK MEMBER...\n"
          "brannic -r ARCHIVE.PAK FILE...\n"
          "brannic -t ARCHIVE.PAK",
      .summary =
          "The archive tool of the Vorn ][ modding tools: lists, extracts and creates\n"
          "the game's PAK archives, working in the current directory.",
      .options =
          {
              {"", 'v', "ARCHIVE", "list the members of ARCHIVE"},
              {"", 'e', "ARCHIVE", "extract every member into the current directory"},
              {"", 'a', "ARCHIVE", "create ARCHIVE from the files matching PATTERN ('*.ini')"},
              {"", 'x', "ARCHIVE", "extract the members named (names or wildcards)"},
              {"", 'r', "ARCHIVE", "replace or add members from the files named"},
              {"", 't', "ARCHIVE", "test ARCHIVE: name each damaged or unsafe member"},
          },
      .footer =
          "The letters may be upper case (-V) and the name may follow the letter\n"
          "without a blank (-vscenario.pak). Messages go to standard error, the listing\n"
          "to standard output.\n"
          "Exit status: 0 on success; 1 after a failure, a refusal, or when the usage is\n"
          "printed; 2 for an unknown option.\n"
          "The manual page brannic(1) tells more.",
      .lettersIgnoreCase = true,
  };
  return info;
}

std::string CommandTailFromOptions(toolkit::ParsedOptions& parsed) {
  std::string tail;
  for (const toolkit::GivenOption& option : parsed.given) {
    if (option.key.size() != 1) continue;  // --help, --version
    // A tail that is already set means a command came before. tail.substr(1, 1) is that command's
    // letter, because the tail starts with '-'. For example, -v a.pak followed by -e b.pak gives
    // an error naming -v and -e.
    if (!tail.empty()) {
      parsed.action = toolkit::OptionAction::kError;
      parsed.error = "give one command only (-" + tail.substr(1, 1) + " and -" + option.key + ")";
      return "";
    }
    tail = "-" + option.key + " " + option.value;
  }
  const std::string operands = parsed.OperandTail();
  // The blank goes only between a command and operands, so "-v scen.pak" gains no trailing blank
  // and operands alone stay unchanged.
  if (!tail.empty() && !operands.empty()) tail += ' ';
  return tail + operands;
}

}  // namespace archive
