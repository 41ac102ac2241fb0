/*
 * Turns the command-line tail into a CommandLine and holds the fixed usage text. Parsing
 * upper-cases and trims the tail and splits off a two-character option. It then takes an archive
 * name up to the first blank and keeps the rest as the pattern. Any check that fails resets the
 * result to the default usage command.
 */
#include "archive/command_line.h"

#include "toolkit/text.h"

namespace archive {

CommandLine ParseCommandTail(std::string_view tail) {
  CommandLine line;
  const std::string text = toolkit::UpperTrim(tail);
  if (text.empty()) return line;

  const std::string option = text.substr(0, 2);
  // The option need not be followed by a blank: for "-VSCEN.PAK" the option is "-V" and the
  // argument "SCEN.PAK". A tail of two characters or fewer leaves the argument empty and yields
  // usage.
  const std::string argument = toolkit::TrimSpaces(text.size() > 2 ? text.substr(2) : "");
  if (argument.empty()) return line;

  const auto blank = argument.find(' ');
  if (blank == std::string::npos) {
    line.archiveName = argument;
  } else {
    line.archiveName = argument.substr(0, blank);
    // Everything after the first blank, further blanks included, is the pattern: "-A T.PAK *.INI
    // *.TXT" gives "*.INI *.TXT", which is split into words later.
    line.pattern = argument.substr(blank + 1);
  }

  if (option == "-V") {
    line.command = BrannicCommand::kView;
  } else if (option == "-E") {
    line.command = BrannicCommand::kExtract;
  } else if (option == "-A") {
    line.command = BrannicCommand::kCreate;
  } else if (option == "-T") {
    line.command = BrannicCommand::kTest;
  } else if ((option == "-X" || option == "-R") && !toolkit::TrimSpaces(line.pattern).empty()) {
    line.command = option == "-X" ? BrannicCommand::kExtractMembers : BrannicCommand::kReplace;
  } else {
    // Resetting the whole struct also clears the names, so usage carries no archive name or
    // pattern.
    line = CommandLine();
  }
  return line;
}

const std::vector<std::string>& UsageLines() {
  // Built once on the first call as a function-local static and returned by reference.
  static const std::vector<std::string> lines = {
      "",
      "",
      std::string(59, '-'),
      "Syntax:",
      "BRANNIC -e filename.pak             =Extract Archive (all)",
      "BRANNIC -a filename.pak filespec    =Create Pak-file using Filespec as pattern",
      "BRANNIC -v filename.pak             =View Contents of pak file",
      "BRANNIC -x filename.pak member...   =Extract the named members (wildcards allowed)",
      "BRANNIC -r filename.pak file...     =Replace members by the files, add new ones",
      "BRANNIC -t filename.pak             =Test the archive for damage",
      "",
      "Examples:",
      "BRANNIC -e scenario.pak",
      "BRANNIC -a temp.pak *.ini  (then you would have to do a rename on the",
      "                            temp.pak file to the scenario.pak or ",
      "                            delete the scenario.pak altogether.)",
      "BRANNIC -v scenario.pak",
      "BRANNIC -r scenario.pak scena001.ini  (puts the edited file back in place)",
      "",
  };
  return lines;
}

}  // namespace archive
