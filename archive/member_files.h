// Moving member bytes between archives and the files of the current
// directory without ever losing a file that is already there.
//
// A member is written to its file through a toolkit::FileReplacement that
// never follows a link: the file of that name is the old one or the new
// one, whole, on a full disk too, and nothing is ever written outside the
// current directory. A new archive is written the same way
// (toolkit::FileReplacement over the archive), so a failed run leaves the
// old archive byte for byte as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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

// Why the member `name` cannot be written to `outputPath` (its file in the
// current directory), as the end of a line that starts with the quoted
// member name: "is not a plain file name", "is a symbolic link", "is the
// archive being read"; nullopt when it can be written.
std::optional<std::string> MemberOutputRefusal(const std::string& name,
                                               const std::filesystem::path& outputPath,
                                               const FileIdentity& archive);

// Writes `length` bytes of `pak` from `offset` as the file `outputPath`,
// replacing a file that is there only once the new one is complete. A
// failure (full disk, a folder of that name, a read-only file) throws
// FatalError and leaves the old file, or none, as it was.
void WriteMemberFile(const std::filesystem::path& outputPath, const toolkit::DosFile& pak,
                     std::uint64_t offset, std::uint64_t length, TransferBuffer& buffer);

// Checks and writes one member into the current directory (`names` then
// knows the file). Returns nullopt when it was written, or the line that
// says why not, naming the member: `"SUB" is a folder (not extracted)`,
// `"A.INI": Disk full (not extracted; the file already there is kept)`.
// `beforeWriting` runs once the checks have passed, before the first byte
// is written (the archive tool prints its block line there).
std::optional<std::string> ExtractMemberFile(HostNameIndex& names, const toolkit::DosFile& pak,
                                             const PakMember& member, const FileIdentity& archive,
                                             TransferBuffer& buffer,
                                             const std::function<void()>& beforeWriting = {});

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
