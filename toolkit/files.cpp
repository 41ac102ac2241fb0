// DOS-like file services over the host file system.
#include "toolkit/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "toolkit/fatal.h"

namespace toolkit {
namespace fs = std::filesystem;

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Why a file is missing: the folder it should be in may be missing too.
[[noreturn]] void ThrowMissing(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw FatalError("Path not found");
  throw FatalError("File not found");
}

int OpenChecked(const fs::path& path, int flags, mode_t mode = 0666) {
  for (;;) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EINTR) ThrowDosError(errno);
  }
}

void WriteFully(int fd, const std::uint8_t* data, std::size_t count, std::uint64_t position,
                bool positioned) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = positioned
                    ? ::pwrite(fd, data + done, count - done, static_cast<off_t>(position + done))
                    : ::write(fd, data + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowDosError(errno);
    }
    if (n == 0) ThrowDosError(ENOSPC);
    done += static_cast<std::size_t>(n);
  }
}

std::atomic<unsigned> temporaryCounter{0};

}  // namespace

FileSystem::FileSystem() : current_(fs::current_path()) {}

FileSystem::FileSystem(fs::path currentDirectory) : current_(std::move(currentDirectory)) {}

std::optional<fs::path> FileSystem::Find(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  fs::path exact = current_ / fs::path(std::string(name));
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  // A name with a folder part is only taken as given.
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  const std::string wanted = Upper(name);
  std::optional<fs::path> best;
  fs::directory_iterator it(current_, ec);
  if (ec) return std::nullopt;
  for (const auto& entry : it) {
    std::string host = entry.path().filename().string();
    if (Upper(host) != wanted) continue;
    // Several spellings of one name: the smallest in byte order wins, so
    // the choice is the same on every call.
    if (!best || host < best->filename().string()) best = entry.path();
  }
  return best;
}

fs::path FileSystem::PathFor(std::string_view name) const {
  if (auto found = Find(name)) return *found;
  return current_ / fs::path(std::string(name));
}

bool FileSystem::Exists(std::string_view name) const {
  return Find(name).has_value();
}

std::vector<std::uint8_t> FileSystem::ReadAll(std::string_view name) const {
  auto path = Find(name);
  if (!path) ThrowMissing(current_);
  DosFile file(*this, name, DosFile::Mode::kRead);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Length()));
  std::size_t got = file.ReadAt(0, bytes.data(), bytes.size());
  bytes.resize(got);
  return bytes;
}

std::vector<std::string> FileSystem::ReadLines(std::string_view name) const {
  std::vector<std::uint8_t> bytes = ReadAll(name);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = static_cast<char>(bytes[i]);
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

void FileSystem::WriteAllAtomic(std::string_view name,
                                const std::vector<std::uint8_t>& bytes) const {
  WriteAllAtomic(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void FileSystem::WriteAllAtomic(std::string_view name, std::string_view bytes) const {
  std::error_code ec;
  fs::path target = PathFor(name);
  // Replace what a link points at, not the link itself.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) throw FatalError("Path not found");

  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) ThrowDosError(EISDIR);
  // A read-only file (no owner write permission: DOS's read-only
  // attribute) stays protected, for every user, as it would be when written
  // in place.
  if (existed && !(old.st_mode & S_IWUSR)) ThrowDosError(EACCES);
  if (existed && ::access(target.c_str(), W_OK) != 0) ThrowDosError(errno);

  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                          "_" + std::to_string(temporaryCounter++));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt > 100)) ThrowDosError(errno);
  }
  try {
    WriteFully(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0, false);
    if (existed) {
      // Owner (best effort: only the superuser may give a file away), then
      // permissions, as the old file had them.
      if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Keeping our own ownership is fine.
      }
      if (::fchmod(fd, old.st_mode & 07777) != 0) ThrowDosError(errno);
    }
    if (::fsync(fd) != 0) ThrowDosError(errno);
    int closeResult = ::close(fd);
    fd = -1;
    if (closeResult != 0) ThrowDosError(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowDosError(errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // Make the rename itself durable.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void FileSystem::WriteLines(std::string_view name, const std::vector<std::string>& lines) const {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  WriteAllAtomic(name, std::string_view(text));
}

void FileSystem::Remove(std::string_view name) const {
  auto path = Find(name);
  if (!path) return;
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) ThrowDosError(errno);
}

std::uint64_t FileSystem::Size(std::string_view name) const {
  auto path = Find(name);
  if (!path) ThrowMissing(current_);
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0) ThrowDosError(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

// --- DosFile ---

DosFile::DosFile(const FileSystem& files, std::string_view name, Mode mode) {
  if (mode == Mode::kCreate) {
    path_ = files.PathFor(name);
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
      ThrowDosError(EACCES);
    }
    fd_ = OpenChecked(path_, O_RDWR | O_CREAT | O_TRUNC);
  } else {
    auto found = files.Find(name);
    if (!found) ThrowMissing(files.CurrentDirectory());
    path_ = *found;
    struct stat st {};
    // Writing a read-only file is refused for every user, like DOS does.
    if (mode == Mode::kReadWrite && ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        !(st.st_mode & S_IWUSR)) {
      ThrowDosError(EACCES);
    }
    fd_ = OpenChecked(path_, mode == Mode::kRead ? O_RDONLY : O_RDWR);
  }
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    ThrowDosError(EISDIR);
  }
}

DosFile::DosFile(DosFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

DosFile::~DosFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t DosFile::Length() const {
  if (fd_ < 0) throw FatalError("Bad file name or number");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) ThrowDosError(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t DosFile::ReadAt(std::uint64_t position, void* buffer, std::size_t count) const {
  if (fd_ < 0) throw FatalError("Bad file name or number");
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowDosError(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void DosFile::WriteAt(std::uint64_t position, const void* buffer, std::size_t count) {
  if (fd_ < 0) throw FatalError("Bad file name or number");
  WriteFully(fd_, static_cast<const std::uint8_t*>(buffer), count, position, true);
}

void DosFile::Flush() {
  if (fd_ < 0) return;
  if (::fsync(fd_) != 0 && errno != EINVAL) ThrowDosError(errno);
}

void DosFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowDosError(errno);
}

}  // namespace toolkit
