// The common main() of the interactive programs.
#include "toolkit/backends/program_main.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "toolkit/backends/terminal.h"
#include "toolkit/fatal.h"

namespace toolkit {

int RunInteractiveProgram(const std::function<int(Machine&)>& body) {
  std::unique_ptr<TerminalBackend> terminal;
  try {
    terminal = TerminalBackend::Open();
  } catch (const std::exception& e) {
    terminal.reset();
  }
  if (!terminal) {
    std::fprintf(stderr,
                 "This program needs a terminal: run it in a terminal window "
                 "(no terminal was found on its input, output or /dev/tty).\n");
    return 2;
  }
  std::string message;
  try {
    Machine machine(*terminal, FileSystem());
    int status = body(machine);
    terminal->Restore();
    return status;
  } catch (const FatalError& e) {
    message = e.what();
  } catch (const std::exception& e) {
    message = std::string("Internal error: ") + e.what();
  }
  // The fatal report, on the terminal's normal screen.
  terminal->Restore();
  terminal->WriteText(message + "\r\nHit any key to return to system\r\n");
  if (terminal->Interactive()) terminal->WaitKeyPlain();
  return 1;
}

}  // namespace toolkit
