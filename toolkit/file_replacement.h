// Replacing a file as a whole, so that it is at every moment either the old
// file or the new one, complete: on a full disk, after a write error, or
// when the program is killed half-way (and, for a file that was there, after
// a crash of the machine).
//
// The new bytes go to a hidden temporary file in the target's folder
// (".NAME.tmpPID_N"), or for a file not there yet to a nameless one that
// takes the target's name when complete; Commit() flushes it (see Commit),
// gives it the old file's owner and permissions and renames it over the
// target. A replacement that is not committed (an error, an exception, an
// early return) removes its temporary file and leaves the target as it was. Temporaries of the same
// target left behind by a run that was killed (their process is gone) are
// removed when a new replacement of that target starts.
//
// Refused before anything is written, with a toolkit::FatalError: a target
// in a missing folder ("Path not found"), a read-only target ("Permission
// denied", for every user), a folder ("Path/File access error") and any
// other file that is not a regular file ("Not a regular file").
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

// Calls `each` with the name of every entry of `folder` but "." and "..",
// in the directory's order, without building a path per entry; false when
// the folder cannot be read.
bool ForEachEntryName(const std::filesystem::path& folder,
                      const std::function<void(std::string_view)>& each);

class FileReplacement {
 public:
  enum class Links {
    kFollow,   // a target that is a symbolic link: replace the file it points at
    kReplace,  // replace the link itself; nothing is ever written through it
  };

  FileReplacement(const std::filesystem::path& target, Links links);

  // A folder held open by a caller that replaces many of its files.
  struct Folder {
    int fd = -1;       // open on the folder
    std::string path;  // its absolute path
  };
  // Replaces `name`, a plain name in `folder`, never through a link
  // (Links::kReplace), without looking at it again: `existing` is what
  // one lstat of it told, nullptr when there is no file of that name.
  // Refuses as the other constructor does; the caller removes stale
  // temporaries (RemoveStaleTemporary).
  FileReplacement(const Folder& folder, std::string_view name, const struct stat* existing);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Writes all `count` bytes at `position` of the new file, or throws.
  void WriteAt(std::uint64_t position, const void* buffer, std::size_t count);
  // Puts the new file in place of the target (see above), or throws and
  // leaves the target as it was. The disk is waited for (the new file
  // flushed before the rename, the folder after it) only when a file was
  // there: a crash can then cost no older bytes.
  void Commit();
  // Whether a file of the target's name was there when this began.
  bool ReplacesExisting() const { return existed_; }
  // The file there is an empty one this run made itself (to hold the
  // name): nothing older is at stake, so it is replaced as a new file,
  // written nameless where that can be done, and the empty file removed
  // just before the new one takes its name. Call before any WriteAt.
  void TreatAsNew();

  // Commit in steps, for many files of one folder made durable together
  // (one wait for the disk instead of one per file): Close gives the new
  // file the old one's owner and permissions and closes it, without
  // waiting for the disk; once every file of the batch is closed the
  // caller flushes them all (FlushFileSystem); Install then renames each
  // over its target, and the caller flushes the folder (FlushFolder).
  // Each step throws and leaves the target as it was.
  void Close();
  void Install();

  // Removes the temporary file now; the target stays as it was.
  void Abandon();

  // The file that is replaced (a followed link's target).
  const std::string& Target() const { return target_; }
  const std::string& Temporary() const { return temporary_; }

 private:
  // Takes the old file's details from `old` (nullptr: no file) and
  // refuses a folder, a device or a read-only file.
  void TakeOld(const struct stat* old);
  // Gives the new file the old one's details, flushes it when asked and
  // closes it; on failure removes it and throws.
  void CloseNew(bool flush);
  // Gives the nameless new file (O_TMPFILE) the target's name; when a file
  // took that name meanwhile, a temporary name instead (false: Install
  // renames it over the target). On failure removes it and throws.
  bool NameNew();
  // Creates the temporary of `name` in folder_ (open as `folderFd`, or
  // AT_FDCWD to go by the path).
  void CreateTemporary(int folderFd, std::string_view name);

  std::string target_;
  std::string folder_;
  std::string temporary_;
  int fd_ = -1;
  bool closed_ = false;
  bool existed_ = false;
  bool nameless_ = false;  // written as an O_TMPFILE file, not yet named
  // TreatAsNew's empty file, removed by NameNew when it is still there.
  bool placeholder_ = false;
  std::uint64_t placeholderDevice_ = 0;
  std::uint64_t placeholderInode_ = 0;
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

// The file a temporary replaces (its name in the ".NAME.tmpPID_N" form),
// or an empty text for any other name.
std::string TemporaryTarget(std::string_view name);
// Removes the temporary `name` in `folderFd` when its process has ended
// and it is a regular file; for a caller that has read the folder itself.
void RemoveStaleTemporary(int folderFd, const std::string& name);

// Flushes a folder's entries (renames into it) to the disk; best effort.
void FlushFolder(int folderFd);
// Waits until everything written to the file system that holds the folder
// `folderFd` is on the disk (all its files at once: one wait where a
// flush of each file would wait once per file), or throws FatalError.
void FlushFileSystem(int folderFd);

}  // namespace toolkit
