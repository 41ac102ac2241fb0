// Replacing a file as a whole, so that it is at every moment either the old
// file or the new one, complete: on a full disk, after a write error, or
// when the program is killed half-way.
//
// The new bytes go to a hidden temporary file in the target's folder
// (".NAME.tmpPID_N"); Commit() flushes it, gives it the old file's owner
// and permissions and renames it over the target. A replacement that is
// not committed (an error, an exception, an early return) removes its
// temporary file and leaves the target as it was. Temporaries of the same
// target left behind by a run that was killed (their process is gone) are
// removed when a new replacement of that target starts.
//
// Refused before anything is written, with a toolkit::FatalError: a target
// in a missing folder ("Path not found"), a read-only target ("Permission
// denied", for every user), a folder ("Path/File access error") and any
// other file that is not a regular file ("Not a regular file").
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace toolkit {

class FileReplacement {
 public:
  enum class Links {
    kFollow,   // a target that is a symbolic link: replace the file it points at
    kReplace,  // replace the link itself; nothing is ever written through it
  };

  FileReplacement(const std::filesystem::path& target, Links links);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Writes all `count` bytes at `position` of the new file, or throws.
  void WriteAt(std::uint64_t position, const void* buffer, std::size_t count);
  // Puts the new file in place of the target (see above), or throws and
  // leaves the target as it was.
  void Commit();
  // Removes the temporary file now; the target stays as it was.
  void Abandon();

  // The file that is replaced (a followed link's target).
  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& Temporary() const { return temporary_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool existed_ = false;
  unsigned mode_ = 0;
  unsigned owner_ = 0;
  unsigned group_ = 0;
};

// Writes all `count` bytes at `position` of an open file, or throws
// FatalError ("Disk full" ...).
void WriteFullyAt(int fd, std::uint64_t position, const void* buffer, std::size_t count);

// Whether `name` is one of our temporaries of the file `target` (a name in
// the ".NAME.tmpPID_N" form), and if so the process that made it.
bool IsTemporaryOf(std::string_view name, std::string_view target, long* process = nullptr);

// Removes the temporaries of `target` in `folder` whose process has ended.
void RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view target);

}  // namespace toolkit
