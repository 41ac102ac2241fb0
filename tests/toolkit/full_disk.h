// A full disk for in-process tests, without root and without a special
// file system: the process's file-size limit. While a FullDisk lives, a
// write that would take any file past `bytes` fails (EFBIG, which the file
// services report as "Disk full"), as a write to a full disk does.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace toolkit::testing {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Past the limit the kernel also sends SIGXFSZ, which would end the
    // process; ignored, the write just fails.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = SIG_DFL;
};

}  // namespace toolkit::testing
