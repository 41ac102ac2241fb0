// Running external programs in the terminal a windowed program came from.
#include "toolkit/backends/window_shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace toolkit {

CommandTerminal::CommandTerminal() {
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    fd_ = STDIN_FILENO;
    return;
  }
  fd_ = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  ownFd_ = fd_ >= 0;
}

CommandTerminal::~CommandTerminal() {
  if (ownFd_) ::close(fd_);
}

int CommandTerminal::Run(const std::string& commandLine, const std::function<void()>& idle) {
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  sigemptyset(&ignore.sa_mask);
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  int status = -1;
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGQUIT, SIG_DFL);
    if (fd_ != STDIN_FILENO) ::dup2(fd_, STDIN_FILENO);
    if (fd_ != STDOUT_FILENO) ::dup2(fd_, STDOUT_FILENO);
    ::execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child > 0) {
    int raw = 0;
    for (;;) {
      const pid_t done = ::waitpid(child, &raw, WNOHANG);
      if (done == child) break;
      if (done < 0 && errno != EINTR) {
        raw = -1;
        break;
      }
      idle();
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

}  // namespace toolkit
