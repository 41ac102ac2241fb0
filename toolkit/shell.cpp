// Quoting words for the POSIX shell.
#include "toolkit/shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "toolkit/backend.h"

namespace toolkit {

// The shell takes every character inside single quotes literally. Each embedded quote becomes '\''
// (close, escaped quote, reopen), so it's gives 'it'\''s'.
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

int RunShellChild(const std::string& commandLine, int inFd, int outFd,
                  const std::function<void()>& idle) {
  // While the child runs, the keyboard's interrupt keys are its business.
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  sigemptyset(&ignore.sa_mask);
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  // Stays -1 when fork fails or when waiting fails.
  int status = -1;
  const pid_t child = ::fork();
  // In the child, SIGINT and SIGQUIT go back to default because ignored signals stay ignored
  // across exec. The descriptors are copied onto standard input and output only when they differ.
  // Exit status 127 reports a failed exec.
  if (child == 0) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGQUIT, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
    if (inFd != STDIN_FILENO) ::dup2(inFd, STDIN_FILENO);
    if (outFd != STDOUT_FILENO) ::dup2(outFd, STDOUT_FILENO);
    ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child > 0) {
    int raw = 0;
    for (;;) {
      // With an idle callback the wait does not block: a return of 0 means the child still runs,
      // so idle is called. EINTR just retries, and any other error gives up with raw set to -1.
      const pid_t done = ::waitpid(child, &raw, idle ? WNOHANG : 0);
      if (done == child) break;
      if (done < 0 && errno != EINTR) {
        raw = -1;
        break;
      }
      if (done == 0) idle();
    }
    if (raw != -1 && WIFEXITED(raw)) {
      status = WEXITSTATUS(raw);
    } else if (raw != -1 && WIFSIGNALED(raw)) {
      status = 128 + WTERMSIG(raw);
    }
  }
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  return status;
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
