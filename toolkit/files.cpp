// DOS-like file services over the host file system.
#include "toolkit/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "toolkit/fatal.h"
#include "toolkit/file_replacement.h"

namespace toolkit {
namespace fs = std::filesystem;

namespace {

// Only ASCII 'a'..'z' are folded; every other byte, UTF-8 bytes included, stays as it is. The
// length never changes, which the size check in Find relies on.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Why a file is missing: the folder it should be in may be missing too.
[[noreturn]] void ThrowMissing(const fs::path& folder) {
  // A folder that cannot be examined counts as missing, because the error code is swallowed and
  // is_directory is then false.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw FatalError("Path not found");
  throw FatalError("File not found");
}

// Retries only an interrupted open. Any other errno becomes its DOS-style FatalError. `mode`
// matters only when `flags` has O_CREAT.
int OpenChecked(const fs::path& path, int flags, mode_t mode = 0666) {
  for (;;) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EINTR) ThrowDosError(errno);
  }
}

}  // namespace

FileSystem::FileSystem() : current_(fs::current_path()) {}

FileSystem::FileSystem(fs::path currentDirectory) : current_(std::move(currentDirectory)) {}

std::optional<fs::path> FileSystem::Find(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  fs::path exact = current_ / fs::path(std::string(name));
  // symlink_status does not follow links, so a dangling link still counts as an exact match.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  // A name with a folder part is only taken as given.
  if (name.find('/') != std::string_view::npos) return std::nullopt;
  const std::string wanted = Upper(name);
  std::optional<std::string> best;
  // An unreadable folder yields no match rather than an error. Comparing sizes first skips Upper
  // for most entries.
  ForEachEntryName(current_, [&](std::string_view host) {
    if (host.size() != wanted.size() || Upper(host) != wanted) return;
    // Several spellings of one name: the smallest in byte order wins, so
    // the choice is the same on every call.
    if (!best || host < *best) best = std::string(host);
  });
  if (!best) return std::nullopt;
  return current_ / *best;
}

fs::path FileSystem::PathFor(std::string_view name) const {
  if (auto found = Find(name)) return *found;
  // Nothing matches, so a file made at this path takes the caller's own spelling.
  return current_ / fs::path(std::string(name));
}

bool FileSystem::Exists(std::string_view name) const {
  return Find(name).has_value();
}

std::string FileSystem::StoredName(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  const std::optional<fs::path> found = Find(name);
  return found ? found->filename().string() : std::string(name);
}

std::optional<fs::path> FileSystem::FindDocument(std::string_view name) const {
  if (auto found = Find(name)) return found;
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  // Data folders are searched by the exact name only, in order, and the first regular file (a link
  // to one included) wins.
  for (const fs::path& folder : dataFolders_) {
    std::error_code ec;
    fs::path candidate = folder / std::string(name);
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::vector<std::uint8_t> FileSystem::ReadAll(std::string_view name) const {
  auto path = Find(name);
  // Looking the file up first gives the "Path not found" or "File not found" message; DosFile then
  // looks the name up again.
  if (!path) ThrowMissing(current_);
  DosFile file(*this, name, DosFile::Mode::kRead);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Length()));
  std::size_t got = file.ReadAt(0, bytes.data(), bytes.size());
  // Trimmed to what was actually read, in case the file shrank after Length. Bytes added after
  // Length are not read.
  bytes.resize(got);
  return bytes;
}

std::vector<std::string> FileSystem::ReadLines(std::string_view name) const {
  return SplitFileLines(ReadAll(name));
}

std::vector<std::string> SplitFileLines(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  // Only a CR directly before a LF is dropped, so "a\r\nb" gives {"a","b"} and "a\n\n" gives
  // {"a",""}.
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
  // A trailing newline leaves `line` empty, so no extra empty line is added.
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
  // A link is kept: the file it points at is replaced.
  FileReplacement replacement(PathFor(name), FileReplacement::Links::kFollow);
  replacement.WriteAt(0, bytes.data(), bytes.size());
  // If WriteAt throws, Commit never runs, and the uncommitted replacement leaves the target
  // untouched.
  replacement.Commit();
}

void FileSystem::WriteLines(std::string_view name, const std::vector<std::string>& lines) const {
  // The last line gets CR LF too; an empty list writes an empty file.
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
  // ENOENT is ignored because the file may vanish between Find and unlink.
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) ThrowDosError(errno);
}

std::uint64_t FileSystem::Size(std::string_view name) const {
  auto path = Find(name);
  if (!path) ThrowMissing(current_);
  struct stat st {};
  // stat follows links, so a link reports the size of the file it points at.
  if (::stat(path->c_str(), &st) != 0) ThrowDosError(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

// --- DosFile ---

DosFile::DosFile(const FileSystem& files, std::string_view name, Mode mode) {
  // Opened without waiting (a pipe would wait for a writer), then refused
  // unless it is a regular file.
  if (mode == Mode::kCreate) {
    path_ = files.PathFor(name);
    struct stat st {};
    // Checked before the O_TRUNC open, so a folder, a non-regular file or a read-only file is
    // refused before it could be emptied. A stat failure (no file yet) just lets the open create
    // it.
    if (::stat(path_.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) ThrowDosError(EISDIR);
      if (!S_ISREG(st.st_mode)) ThrowNotRegularFile();
      if (!(st.st_mode & S_IWUSR)) ThrowDosError(EACCES);
    }
    fd_ = OpenChecked(path_, O_RDWR | O_CREAT | O_TRUNC | O_NONBLOCK);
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
    fd_ = OpenChecked(path_, (mode == Mode::kRead ? O_RDONLY : O_RDWR) | O_NONBLOCK);
  }
  struct stat st {};
  // The fstat of the opened descriptor catches a file whose type changed after the stat or lookup.
  const bool known = ::fstat(fd_, &st) == 0;
  if (known && !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    if (S_ISDIR(st.st_mode)) ThrowDosError(EISDIR);
    ThrowNotRegularFile();
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

DosFile DosFile::OpenFound(const fs::path& hostPath) {
  DosFile file;
  // Without waiting, in case a pipe has taken the file's place.
  file.fd_ = OpenChecked(hostPath, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  file.path_ = hostPath;
  return file;
}

DosFile::DosFile(DosFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  // Leaving -1 behind means only one object ever closes the descriptor.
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
  // A default-made, moved-from or closed file has fd_ -1.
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
    // pread leaves the file offset alone. Short reads continue from position+done, EINTR retries,
    // and 0 means end of file, so fewer than `count` bytes come back.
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
  WriteFullyAt(fd_, position, buffer, count);
}

void DosFile::Flush() {
  if (fd_ < 0) return;
  // EINVAL, which fsync returns for files that cannot be synced, is not an error here.
  if (::fsync(fd_) != 0 && errno != EINVAL) ThrowDosError(errno);
}

void DosFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  // Cleared before close, so a failed close cannot lead the destructor to close the same number
  // again.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowDosError(errno);
}

}  // namespace toolkit
