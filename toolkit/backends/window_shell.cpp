// Running external programs in the terminal a windowed program came from.
#include "toolkit/backends/window_shell.h"

#include <fcntl.h>
#include <unistd.h>

#include "toolkit/shell.h"

namespace toolkit {

CommandTerminal::CommandTerminal() {
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    inFd_ = STDIN_FILENO;
    outFd_ = STDOUT_FILENO;
    return;
  }
  inFd_ = outFd_ = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  ownFd_ = inFd_ >= 0;
}

CommandTerminal::~CommandTerminal() {
  if (ownFd_) ::close(inFd_);
}

int CommandTerminal::Run(const std::string& commandLine, const std::function<void()>& idle) {
  return RunShellChild(commandLine, inFd_, outFd_, idle);
}

}  // namespace toolkit
