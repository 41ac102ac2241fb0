// Quoting words for the POSIX shell.
#include "toolkit/shell.h"

#include "toolkit/backend.h"

namespace toolkit {

std::string ShellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

bool CommandCouldNotRun(int status) {
  return status == 126 || status == 127 || status < 0;
}

int RunCommandOrSayWhy(Console& console, const std::string& commandLine) {
  const int status = console.RunCommand(commandLine);
  if (CommandCouldNotRun(status)) {
    if (console.CursorColumn() != 1) console.NewLine();
    console.PrintLine(status == Backend::kNoTerminal
                          ? "This needs a terminal (start the program from one): " + commandLine
                          : "The command could not be run: " + commandLine);
    console.Print("Hit a key to go on");
    console.WaitAnyKey();
  }
  return status;
}

}  // namespace toolkit
