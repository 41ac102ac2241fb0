// The terminal a program shown in a window runs external programs in: the
// one it was started from (its standard input and output when both are
// terminals, else /dev/tty), or none when it was started from the desktop.
#pragma once

#include <functional>
#include <string>

namespace toolkit {

class CommandTerminal {
 public:
  CommandTerminal();
  ~CommandTerminal();
  CommandTerminal(const CommandTerminal&) = delete;
  CommandTerminal& operator=(const CommandTerminal&) = delete;

  bool Available() const { return inFd_ >= 0; }

  // Runs `commandLine` with the terminal as its standard input and output,
  // calling `idle` until it ends (see RunShellChild).
  int Run(const std::string& commandLine, const std::function<void()>& idle);

 private:
  int inFd_ = -1;  // the terminal; -1 when there is none
  int outFd_ = -1;
  bool ownFd_ = false;  // opened here (/dev/tty), closed at the end
};

}  // namespace toolkit
