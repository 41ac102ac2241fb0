// DOS-like file services over the host file system.
//
// Programs name files without a path, relative to the "current directory"
// this object holds (the process's working directory by default; tests give
// each run its own folder). A name is looked up case-insensitively when the
// exact name does not exist; a new file is created under the name as given.
// Failures throw FatalError with the DOS-style message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class FileSystem {
 public:
  // Current directory = the process's working directory.
  FileSystem();
  explicit FileSystem(std::filesystem::path currentDirectory);

  const std::filesystem::path& CurrentDirectory() const { return current_; }

  // The host path of an existing file named `name` (exact name first, then
  // a case-insensitive match in the current directory), or nullopt.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  // Find(name), or the path the name would be created under.
  std::filesystem::path PathFor(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // The name a bare file name stands for on disk: the existing file's own
  // spelling (scena001.ini may open SCENA001.INI), or the name as given
  // when no file has it or it has a folder part.
  std::string StoredName(std::string_view name) const;

  // Folders that hold the documents shipped with the programs (the help
  // files), searched in order after the current directory. None unless set
  // (tests stay inside their own folder); main() sets the installed ones.
  void SetDataFolders(std::vector<std::filesystem::path> folders) {
    dataFolders_ = std::move(folders);
  }
  // A shipped document: Find(name) in the current directory first (a
  // user's own edited copy wins), then `name` in each data folder; nullopt
  // when none has it.
  std::optional<std::filesystem::path> FindDocument(std::string_view name) const;

  // Whole-file reads. Missing file: FatalError("File not found").
  std::vector<std::uint8_t> ReadAll(std::string_view name) const;
  // Text lines with CR LF or LF ends removed (a last line without an end is
  // kept; an empty file has no lines).
  std::vector<std::string> ReadLines(std::string_view name) const;

  // Replaces a whole file atomically (toolkit::FileReplacement): temporary
  // file in the same folder, flushed, renamed over the old one, the old
  // file's permissions kept; a link keeps pointing at the new file. A
  // failed write leaves the old file intact and throws FatalError.
  void WriteAllAtomic(std::string_view name, const std::vector<std::uint8_t>& bytes) const;
  void WriteAllAtomic(std::string_view name, std::string_view bytes) const;
  // Lines written with CR LF ends, atomically.
  void WriteLines(std::string_view name, const std::vector<std::string>& lines) const;

  void Remove(std::string_view name) const;  // missing file: no error
  std::uint64_t Size(std::string_view name) const;

 private:
  std::filesystem::path current_;
  std::vector<std::filesystem::path> dataFolders_;
};

// The text lines of a file's bytes, as FileSystem::ReadLines gives them.
std::vector<std::string> SplitFileLines(const std::vector<std::uint8_t>& bytes);

// A file open for byte access at positions, as the save editor and the
// archive tool use it. Every read and write is checked; failures throw
// FatalError. Closed by the destructor. Only regular files are opened: a
// folder is refused with "Path/File access error", a pipe, device or
// socket with "Not a regular file" (without waiting for a pipe's writer).
// A file without owner write
// permission (DOS's read-only attribute) is refused for writing
// ("Permission denied") for every user, the superuser included.
class DosFile {
 public:
  enum class Mode {
    kRead,       // existing file, read only
    kReadWrite,  // existing file, read and write without truncation
    kCreate,     // create, or truncate an existing file; read and write
  };

  DosFile() = default;
  DosFile(const FileSystem& files, std::string_view name, Mode mode);
  // A file a directory search has just found to be a regular file, opened
  // for reading by its host path with no lookup and no second look at
  // what it is. Should it have become something else since (a folder, a
  // pipe), reading it fails or ends early and the caller says so.
  static DosFile OpenFound(const std::filesystem::path& hostPath);
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }
  std::uint64_t Length() const;
  // Reads up to `count` bytes at `position`; returns how many were read
  // (fewer at the end of the file).
  std::size_t ReadAt(std::uint64_t position, void* buffer, std::size_t count) const;
  // Writes all `count` bytes at `position`, or throws.
  void WriteAt(std::uint64_t position, const void* buffer, std::size_t count);
  void Flush();
  void Close();

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace toolkit
