// The common main() of the interactive programs.
#include "toolkit/backends/program_main.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "toolkit/backends/terminal.h"
#include "toolkit/backends/window.h"
#include "toolkit/data_folders.h"
#include "toolkit/fatal.h"

namespace toolkit {
namespace {

// True when stdin and stdout are both terminals, or when /dev/tty can be opened, which is the same
// test TerminalBackend::Open uses; the descriptor opened here only serves as a probe and is closed
// at once.
bool HaveTerminal() {
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) return true;
  const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A variable that is set but empty counts as no desktop.
bool HaveDesktop() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// Runs the body and returns its status, or the fatal message in `message`
// (status 1).
int RunBody(Backend& backend, const std::function<int(Machine&)>& body, std::string& message) {
  // The Machine is built inside the try, so a FatalError thrown while building it is reported the
  // same way as one thrown by the body.
  try {
    Machine machine(backend, ProgramFileSystem());
    return body(machine);
  } catch (const FatalError& e) {
    message = e.what();
  } catch (const std::exception& e) {
    message = std::string("Internal error: ") + e.what();
  }
  // Only the two catch paths reach this line, so status 1 here always comes with `message` set.
  return 1;
}

int RunInWindow(const std::function<int(Machine&)>& body, const ProgramOptions& options) {
  std::string error;
  std::unique_ptr<WindowBackend> window = WindowBackend::Open(options.title, error);
  if (!window) {
    std::fprintf(stderr, "The window could not be opened: %s\n", error.c_str());
    return 2;
  }
  std::string message;
  const int status = RunBody(*window, body, message);
  // The report is shown after RunBody has returned, when the Machine has already been destroyed.
  if (!message.empty()) window->ShowReport(message);
  return status;
}

int RunInTerminal(const std::function<int(Machine&)>& body) {
  std::unique_ptr<TerminalBackend> terminal;
  // An exception from Open, such as tcgetattr failing in the constructor, is treated the same as
  // having no terminal at all.
  try {
    terminal = TerminalBackend::Open();
  } catch (const std::exception& e) {
    terminal.reset();
  }
  if (!terminal) {
    std::fprintf(stderr,
                 "This program needs a terminal: run it in a terminal window "
                 "(no terminal was found on its input, output or /dev/tty), "
                 "or in a window of its own with %s.\n",
                 kWindowOption);
    return 2;
  }
  std::string message;
  const int status = RunBody(*terminal, body, message);
  // Restore comes before the report so the message is written on the normal screen. The destructor
  // calls Restore again, which does nothing because the terminal is no longer active.
  terminal->Restore();
  if (message.empty()) return status;
  // The fatal report, on the terminal's normal screen.
  terminal->WriteText(message + "\r\nHit any key to return to system\r\n");
  if (terminal->Interactive()) terminal->WaitKeyPlain();
  return status;
}

}  // namespace

// Compacts argv in place, with `kept` counting the arguments that stay, argv[0] included. For
// example, {prog, --window, a} becomes {prog, a} with argc 2 and argv[2] set to nullptr. With argc
// 0 nothing changes.
bool TakeWindowOption(int& argc, char** argv) {
  bool found = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kWindowOption) == 0) {
      found = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  if (argc > 0) {
    argc = kept;
    argv[argc] = nullptr;
  }
  return found;
}

ScreenChoice ChooseScreen(bool windowOption, const char* windowVariable, bool haveTerminal,
                          bool haveDesktop) {
  if (windowOption) return ScreenChoice::kWindow;
  // Any non-empty value other than exactly "0" picks the window, so "1", "yes" and "00" all do.
  if (windowVariable != nullptr && *windowVariable != '\0') {
    return std::strcmp(windowVariable, "0") == 0 ? ScreenChoice::kTerminal : ScreenChoice::kWindow;
  }
  return !haveTerminal && haveDesktop ? ScreenChoice::kWindow : ScreenChoice::kTerminal;
}

int RunInteractiveProgram(const std::function<int(Machine&)>& body, const ProgramOptions& options) {
  const ScreenChoice choice =
      ChooseScreen(options.window, std::getenv(kWindowVariable), HaveTerminal(), HaveDesktop());
  return choice == ScreenChoice::kWindow ? RunInWindow(body, options) : RunInTerminal(body);
}

}  // namespace toolkit
