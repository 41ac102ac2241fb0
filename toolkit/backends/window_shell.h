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

  bool Available() const { return fd_ >= 0; }

  // Runs `commandLine` through /bin/sh with the terminal as its standard
  // input and output, calling `idle` (which must return within a short
  // while) until it ends. The terminal's interrupt keys are the command's
  // while it runs. Returns the shell's status (128 + signal when it was
  // killed, -1 when it could not be started).
  int Run(const std::string& commandLine, const std::function<void()>& idle);

 private:
  int fd_ = -1;         // the terminal; -1 when there is none
  bool ownFd_ = false;  // opened here (/dev/tty), closed at the end
};

}  // namespace toolkit
