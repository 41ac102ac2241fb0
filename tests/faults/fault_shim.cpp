// A fault injector loaded with LD_PRELOAD in front of the C library: it
// makes writes, renames and flushes of files in one folder fail the way a
// full or failing disk makes them fail, or kills the process at a chosen
// write, so the end-to-end fault tests can run the real programs under
// faults without root and without a special file system.
//
// Settings, from the environment (all optional):
//   VORN_FAULT_DIR          only files whose path starts with this folder
//                           are touched (the test's working folder)
//   VORN_FAULT_ERRNO        ENOSPC (default) or EIO: the error injected
//   VORN_FAULT_ROOM         bytes that may still be written into the
//                           folder's files; the write that goes past them
//                           writes what fits, the next one fails
//   VORN_FAULT_RENAME=1     every rename into the folder fails
//   VORN_FAULT_FSYNC=1      every flush of a file of the folder (or of the
//                           whole file system, asked through the folder) fails
//   VORN_FAULT_KILL_WRITE=N the process is killed (SIGKILL) just before
//                           its N-th write into the folder
//   VORN_FAULT_KILL_RENAME=1 killed just before its first rename there
//   VORN_FAULT_LOG          a file that gets one line per fault injected,
//                           so a test can tell that the faults happened
//
// Under AddressSanitizer the sanitizer's runtime must come first in
// LD_PRELOAD; it intercepts write and pwrite itself and hands them on to
// this library, which hands them on to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

long Number(const char* name, long fallback) {
  const char* value = Setting(name);
  return value != nullptr ? std::strtol(value, nullptr, 10) : fallback;
}

int Injected() {
  const char* value = Setting("VORN_FAULT_ERRNO");
  return value != nullptr && std::strcmp(value, "EIO") == 0 ? EIO : ENOSPC;
}

std::atomic<long> writesSeen{0};
std::atomic<long> bytesWritten{0};

// Appends one line to the log through the C library's own write.
void Log(const char* what, const char* path) {
  const char* log = Setting("VORN_FAULT_LOG");
  if (log == nullptr) return;
  static auto realOpen = Next<int (*)(const char*, int, ...)>("open");
  static auto realWrite = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const int fd = realOpen(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[4200];
  const int length = std::snprintf(line, sizeof line, "%s %s\n", what, path);
  if (length > 0) {
    const ssize_t ignored = realWrite(fd, line, static_cast<size_t>(length));
    (void)ignored;
  }
  close(fd);
}

bool InFolder(const char* path) {
  const char* folder = Setting("VORN_FAULT_DIR");
  return folder != nullptr && path != nullptr &&
         std::strncmp(path, folder, std::strlen(folder)) == 0;
}

// The path of an open descriptor when it is a file in the folder.
bool FileInFolder(int fd, char (&path)[4096]) {
  if (Setting("VORN_FAULT_DIR") == nullptr) return false;
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return InFolder(path);
}

// How many of `count` bytes the write to `fd` may write: all when the
// file is not in the folder; -1 (errno set) for a write that fails.
ssize_t Allowed(int fd, size_t count) {
  char path[4096];
  if (!FileInFolder(fd, path)) return static_cast<ssize_t>(count);
  const long seen = ++writesSeen;
  if (seen == Number("VORN_FAULT_KILL_WRITE", 0)) {
    Log("kill-at-write", path);
    raise(SIGKILL);
  }
  const long room = Number("VORN_FAULT_ROOM", -1);
  if (room < 0) return static_cast<ssize_t>(count);
  const long left = room - bytesWritten.load();
  if (left <= 0) {
    Log(Injected() == EIO ? "write-EIO" : "write-ENOSPC", path);
    errno = Injected();
    return -1;
  }
  const size_t allowed = count < static_cast<size_t>(left) ? count : static_cast<size_t>(left);
  bytesWritten += static_cast<long>(allowed);
  return static_cast<ssize_t>(allowed);
}

int RenameFault(const char* from, const char* to) {
  if (!InFolder(to) && !InFolder(from)) return 0;
  if (Setting("VORN_FAULT_KILL_RENAME") != nullptr) {
    Log("kill-at-rename", to);
    raise(SIGKILL);
  }
  if (Setting("VORN_FAULT_RENAME") == nullptr) return 0;
  Log("rename-fail", to);
  return Injected();
}

// True (errno set) when a flush of `fd` is to fail.
bool FlushFault(int fd) {
  char path[4096];
  if (Setting("VORN_FAULT_FSYNC") == nullptr || !FileInFolder(fd, path)) return false;
  Log("fsync-fail", path);
  errno = Injected();
  return true;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const ssize_t allowed = Allowed(fd, count);
  if (allowed < 0) return -1;
  return real(fd, buffer, static_cast<size_t>(allowed));
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const ssize_t allowed = Allowed(fd, count);
  if (allowed < 0) return -1;
  return real(fd, buffer, static_cast<size_t>(allowed), offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  const ssize_t allowed = Allowed(fd, count);
  if (allowed < 0) return -1;
  return real(fd, buffer, static_cast<size_t>(allowed), offset);
}

ssize_t writev(int fd, const struct iovec* pieces, int count) {
  static auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  size_t total = 0;
  for (int i = 0; i < count; ++i) total += pieces[i].iov_len;
  const ssize_t allowed = Allowed(fd, total);
  if (allowed < 0) return -1;
  if (static_cast<size_t>(allowed) == total) return real(fd, pieces, count);
  // Only part fits: write that part of the first pieces.
  ssize_t done = 0;
  for (int i = 0; i < count && done < allowed; ++i) {
    const size_t piece = pieces[i].iov_len < static_cast<size_t>(allowed - done)
                             ? pieces[i].iov_len
                             : static_cast<size_t>(allowed - done);
    static auto realWrite = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t n = realWrite(fd, pieces[i].iov_base, piece);
    if (n <= 0) return done > 0 ? done : n;
    done += n;
  }
  return done;
}

int rename(const char* from, const char* to) {
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  if (const int error = RenameFault(from, to)) {
    errno = error;
    return -1;
  }
  return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (const int error = RenameFault(from, to)) {
    errno = error;
    return -1;
  }
  return real(fromFolder, from, toFolder, to);
}

int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  return FlushFault(fd) ? -1 : real(fd);
}

int fdatasync(int fd) {
  static auto real = Next<int (*)(int)>("fdatasync");
  return FlushFault(fd) ? -1 : real(fd);
}

// A flush of the whole file system, asked through a descriptor of the folder
// or of a file in it.
int syncfs(int fd) {
  static auto real = Next<int (*)(int)>("syncfs");
  return FlushFault(fd) ? -1 : real(fd);
}

}  // extern "C"
