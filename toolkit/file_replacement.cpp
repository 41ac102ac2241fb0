// Replacing a file as a whole through a temporary file and a rename.
#include "toolkit/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <vector>

#include "toolkit/fatal.h"

namespace toolkit {
namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> temporaryCounter{0};

std::string TemporaryPrefix(std::string_view target) {
  return "." + std::string(target) + ".tmp";
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

void WriteFullyAt(int fd, std::uint64_t position, const void* buffer, std::size_t count) {
  const auto* data = static_cast<const std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd, data + done, count - done, static_cast<off_t>(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowDosError(errno);
    }
    if (n == 0) ThrowDosError(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
}

bool IsTemporaryOf(std::string_view name, std::string_view target, long* process) {
  const std::string prefix = TemporaryPrefix(target);
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = name.substr(prefix.size());
  const std::size_t cut = rest.find('_');
  if (cut == std::string_view::npos) return false;
  const std::string_view pid = rest.substr(0, cut);
  if (!AllDigits(pid) || pid.size() > 9 || !AllDigits(rest.substr(cut + 1))) return false;
  if (process != nullptr) *process = std::stol(std::string(pid));
  return true;
}

namespace {

// Whether the process that made a temporary has ended (ours never has).
bool ProcessGone(long process) {
  if (process <= 0 || process == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

}  // namespace

bool ForEachEntryName(const fs::path& folder, const std::function<void(std::string_view)>& each) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") each(name);
  }
  ::closedir(dir);
  return true;
}

void RemoveStaleTemporaries(const fs::path& folder, std::string_view target) {
  std::vector<std::string> stale;
  ForEachEntryName(folder, [&](std::string_view name) {
    long process = 0;
    // A temporary of a run that is still going (ours included) stays.
    if (IsTemporaryOf(name, target, &process) && ProcessGone(process)) stale.emplace_back(name);
  });
  for (const std::string& name : stale) {
    const fs::path path = folder / name;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path.c_str());
  }
}

std::string TemporaryTarget(std::string_view name) {
  const std::size_t at = name.rfind(".tmp");
  if (name.empty() || name.front() != '.' || at == std::string_view::npos || at < 2) return {};
  const std::string_view target = name.substr(1, at - 1);
  return IsTemporaryOf(name, target) ? std::string(target) : std::string();
}

void RemoveStaleTemporary(int folderFd, const std::string& name) {
  long process = 0;
  const std::string target = TemporaryTarget(name);
  if (target.empty() || !IsTemporaryOf(name, target, &process) || !ProcessGone(process)) return;
  struct stat status {};
  if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(status.st_mode)) {
    ::unlinkat(folderFd, name.c_str(), 0);
  }
}

void FlushFolder(int folderFd) {
  if (folderFd >= 0) ::fsync(folderFd);
}

void FlushFileSystem(int folderFd) {
  if (::syncfs(folderFd) == 0) return;
  // A folder open only as a place (one we may not read): every file
  // system then.
  if (errno != EBADF) ThrowDosError(errno);
  ::sync();
}

FileReplacement::FileReplacement(const fs::path& target, Links links) {
  fs::path resolved = target;
  std::error_code ec;
  if (links == Links::kFollow && fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path canonical = fs::weakly_canonical(target, ec);
    if (!ec) resolved = canonical;
  }
  fs::path folder = resolved.parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) throw FatalError("Path not found");
  target_ = resolved.string();
  folder_ = folder.string();

  struct stat old {};
  const int found =
      links == Links::kFollow ? ::stat(target_.c_str(), &old) : ::lstat(target_.c_str(), &old);
  TakeOld(found == 0 ? &old : nullptr);
  if (existed_ && ::access(target_.c_str(), W_OK) != 0) ThrowDosError(errno);

  const std::string name = resolved.filename().string();
  RemoveStaleTemporaries(folder, name);
  CreateTemporary(AT_FDCWD, name);
}

FileReplacement::FileReplacement(const Folder& folder, std::string_view name,
                                 const struct stat* existing) {
  folder_ = folder.path;
  target_ = folder_ + "/" + std::string(name);
  TakeOld(existing);
  // The owner of a file with owner write permission may write it; for any
  // other file the system decides.
  if (existed_ && existing->st_uid != ::geteuid() &&
      ::faccessat(folder.fd, std::string(name).c_str(), W_OK, 0) != 0) {
    ThrowDosError(errno);
  }
  CreateTemporary(folder.fd, name);
}

void FileReplacement::TakeOld(const struct stat* old) {
  existed_ = old != nullptr && !S_ISLNK(old->st_mode);
  if (!existed_) return;
  if (S_ISDIR(old->st_mode)) ThrowDosError(EISDIR);
  if (!S_ISREG(old->st_mode)) ThrowNotRegularFile();
  // A read-only file (no owner write permission: DOS's read-only
  // attribute) stays protected, for every user.
  if (!(old->st_mode & S_IWUSR)) ThrowDosError(EACCES);
  mode_ = old->st_mode & 07777;
  owner_ = old->st_uid;
  group_ = old->st_gid;
}

namespace {

// Whether an open file can be given a name through /proc (not mounted in
// some containers).
bool ProcLinksWork() {
  static const bool work = ::access("/proc/self/fd", X_OK) == 0;
  return work;
}

std::string ProcLink(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

void FileReplacement::CreateTemporary(int folderFd, std::string_view name) {
  // A file that is not there yet is written nameless and takes its name
  // when complete: nothing half-written ever has a name, even for a moment,
  // and a killed run leaves nothing behind.
  if (!existed_ && ProcLinksWork()) {
    const char* at = folderFd == AT_FDCWD ? folder_.c_str() : ".";
    fd_ = ::openat(folderFd, at, O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      nameless_ = true;
      return;
    }
    // A file system without nameless files, or a refusal the named
    // temporary below meets and reports as well.
  }
  const std::string prefix = TemporaryPrefix(name) + std::to_string(::getpid()) + "_";
  for (int attempt = 0; fd_ < 0; ++attempt) {
    const std::string temporaryName = prefix + std::to_string(temporaryCounter++);
    temporary_ = folder_ + "/" + temporaryName;
    const char* at = folderFd == AT_FDCWD ? temporary_.c_str() : temporaryName.c_str();
    fd_ = ::openat(folderFd, at, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
      temporary_.clear();
      ThrowDosError(errno);
    }
  }
}

FileReplacement::~FileReplacement() {
  Abandon();
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  nameless_ = false;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void FileReplacement::WriteAt(std::uint64_t position, const void* buffer, std::size_t count) {
  if (fd_ < 0) throw FatalError("Bad file name or number");
  WriteFullyAt(fd_, position, buffer, count);
}

void FileReplacement::CloseNew(bool flush) {
  if (fd_ < 0) throw FatalError("Bad file name or number");
  if (nameless_) {
    // Kept open: the descriptor is how Install names it.
    if (flush && ::fsync(fd_) != 0) {
      const int error = errno;
      Abandon();
      ThrowDosError(error);
    }
    closed_ = true;
    return;
  }
  try {
    if (existed_) {
      // Owner (best effort: only the superuser may give a file away), then
      // permissions, as the old file had them.
      if (::fchown(fd_, owner_, group_) != 0) {
        // Keeping our own ownership is fine.
      }
      if (::fchmod(fd_, mode_) != 0) ThrowDosError(errno);
    }
    if (flush && ::fsync(fd_) != 0) ThrowDosError(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) ThrowDosError(errno);
  } catch (...) {
    Abandon();
    throw;
  }
  closed_ = true;
}

void FileReplacement::Close() {
  CloseNew(false);
}

void FileReplacement::Install() {
  if (nameless_ && closed_ && fd_ >= 0 && NameNew()) return;
  if (!closed_ || temporary_.empty()) throw FatalError("Bad file name or number");
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Abandon();
    ThrowDosError(error);
  }
  temporary_.clear();
}

void FileReplacement::TreatAsNew() {
  existed_ = false;
  struct stat status {};
  if (::lstat(target_.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != 0) {
    return;
  }
  placeholder_ = true;
  placeholderDevice_ = status.st_dev;
  placeholderInode_ = status.st_ino;
  // A rename over a file makes the file system write the new one out at
  // once; a nameless file linked in after the empty one is gone does not.
  if (!ProcLinksWork() || nameless_) return;
  const int fd = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return;
  Abandon();
  fd_ = fd;
  nameless_ = true;
}

bool FileReplacement::NameNew() {
  const std::string link = ProcLink(fd_);
  int error = 0;
  struct stat status {};
  if (placeholder_ && ::lstat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_size == 0 && status.st_dev == placeholderDevice_ &&
      status.st_ino == placeholderInode_) {
    ::unlink(target_.c_str());
  }
  if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    nameless_ = false;
    ::close(fd_);
    fd_ = -1;
    return true;
  }
  error = errno;
  if (error == EEXIST) {
    // A file took the name meanwhile: it is replaced as any other, under a
    // temporary name first and then by a rename (Install).
    const std::size_t slash = target_.rfind('/');
    const std::string prefix = folder_ + "/" +
                               TemporaryPrefix(target_.substr(slash + 1)) +
                               std::to_string(::getpid()) + "_";
    for (int attempt = 0; attempt <= 100 && error == EEXIST; ++attempt) {
      temporary_ = prefix + std::to_string(temporaryCounter++);
      error = ::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0
                  ? 0
                  : errno;
    }
    if (error == 0) {
      nameless_ = false;
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    temporary_.clear();
  }
  Abandon();
  ThrowDosError(error);
}

void FileReplacement::Commit() {
  // The disk is waited for only where a file already there is at stake: a
  // new file has no older bytes a crash could cost. Against a kill, which
  // is what happens to programs far more often, a new file is whole or
  // absent either way, as the rename puts it in place complete.
  CloseNew(existed_);
  Install();
  if (!existed_) return;
  // Make the rename itself durable.
  const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    FlushFolder(folderFd);
    ::close(folderFd);
  }
}

}  // namespace toolkit
