// Moving member bytes between archives and the files of the current
// directory without ever losing a file that is already there.
//
// A member is written to its file through a toolkit::FileReplacement that
// never follows a link (MemberWriter): the file of that name is the old
// one or the new one, whole, on a full disk too, and nothing is ever
// written outside the current directory. A new archive is written the same way
// (toolkit::FileReplacement over the archive), so a failed run leaves the
// old archive byte for byte as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/host_names.h"
#include "archive/pak_index.h"
#include "toolkit/fatal.h"
#include "toolkit/files.h"

namespace archive {

// The one buffer a run copies through.
using TransferBuffer = std::vector<std::uint8_t>;

// What one stat of a host file tells: which file it is (to tell whether
// another name, another spelling or a link, leads to the same file) and
// its size.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t size = 0;
  bool known = false;
};
FileIdentity IdentityOf(const std::filesystem::path& path);
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// Copies `length` bytes from `from` at `source` to `to` at `target`
// through `buffer`; `to` is anything with WriteAt (a toolkit::DosFile, a
// toolkit::FileReplacement). A source shorter than promised ends with
// FatalError("Input past end of file").
template <typename Output>
void CopyBytes(const toolkit::DosFile& from, std::uint64_t source, Output& to, std::uint64_t target,
               std::uint64_t length, TransferBuffer& buffer);

// Writes members into the current directory, each as a file of its own
// name, checked first and never through a link.
//
// Every file is the old one or the new one, whole, at every moment, after
// a kill or a crash too, while the disk is waited for once per batch of
// members, not twice per file: each member is written to a temporary
// beside its file and closed; Finish then flushes the file system once
// (every temporary of the batch is on the disk after it), renames each
// temporary over its file, and flushes the folder once. A crash before
// the renames leaves the old files; after one, the renamed file is
// complete because its bytes were on the disk before the rename. Until
// Finish the files already there are untouched; a run killed before then
// leaves hidden temporaries, which the next run that writes those files
// removes. A batch is finished by itself once it holds kBatchBytes, so a
// large archive does not hold gigabytes back from their places.
//
// A member whose file is not there has nothing to lose: it is written
// nameless and takes its name at once when complete (FileReplacement), so
// a kill leaves it absent or whole, and it is not waited for, as a plain
// copy is not.
//
// Why not a flush of each file: each one waits for its own journal commit
// and disk cache flush, hundreds of waits for hundreds of small members;
// one flush of the file system waits once (it also writes what other
// programs left pending there, which the disk writes soon anyway).
class MemberWriter {
 public:
  static constexpr std::uint64_t kBatchBytes = 32 << 20;

  MemberWriter(const toolkit::FileSystem& files, const toolkit::DosFile& pak,
               const FileIdentity& archive);
  ~MemberWriter();  // a batch not finished is dropped: the old files stay
  MemberWriter(const MemberWriter&) = delete;
  MemberWriter& operator=(const MemberWriter&) = delete;

  // Checks and writes one member. Returns the lines that say why a member
  // was not written, naming it: `"SUB" is a folder (not extracted)`,
  // `"A.INI": Disk full (not extracted; the file already there is kept)`;
  // a full batch finished here may add lines about its members.
  // `beforeWriting` runs once the checks have passed, before the first
  // byte is written (the archive tool prints its block line there).
  std::vector<std::string> Extract(const PakMember& member, TransferBuffer& buffer,
                                   const std::function<void()>& beforeWriting = {});
  // Puts the members written so far in place; the lines of those that
  // could not be (a flush or a rename failed: the old file is kept).
  std::vector<std::string> Finish();

 private:
  struct Pending;
  HostNameIndex names_;
  const toolkit::DosFile& pak_;
  FileIdentity archive_;
  std::vector<std::unique_ptr<Pending>> pending_;
  std::uint64_t pendingBytes_ = 0;
};

// --- template definition ---

template <typename Output>
void CopyBytes(const toolkit::DosFile& from, std::uint64_t source, Output& to, std::uint64_t target,
               std::uint64_t length, TransferBuffer& buffer) {
  while (length > 0) {
    const std::size_t piece =
        static_cast<std::size_t>(length < buffer.size() ? length : buffer.size());
    if (from.ReadAt(source, buffer.data(), piece) != piece) {
      throw toolkit::FatalError("Input past end of file");
    }
    to.WriteAt(target, buffer.data(), piece);
    source += piece;
    target += piece;
    length -= piece;
  }
}

}  // namespace archive
