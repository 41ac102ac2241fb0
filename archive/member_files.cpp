#include "archive/member_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "toolkit/fatal.h"
#include "toolkit/file_replacement.h"

namespace archive {

namespace {

std::string Quoted(std::string_view name) {
  std::string quoted(1, '"');
  quoted.append(name);
  quoted.push_back('"');
  return quoted;
}

}  // namespace

FileIdentity IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  return {status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_size), true};
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.device == b.device && a.inode == b.inode;
}

struct MemberWriter::Pending {
  std::string name;  // the member's
  bool existed = false;
  std::optional<toolkit::FileReplacement> file;
};

MemberWriter::MemberWriter(const toolkit::FileSystem& files, const toolkit::DosFile& pak,
                           const FileIdentity& archive)
    : names_(files), pak_(pak), archive_(archive) {}

MemberWriter::~MemberWriter() = default;

namespace {

std::string NotExtracted(const std::string& name, const char* error, bool existed) {
  return Quoted(name) + ": " + error +
         (existed ? " (not extracted; the file already there is kept)" : " (not extracted)");
}

}  // namespace

std::vector<std::string> MemberWriter::Extract(const PakMember& member, TransferBuffer& buffer,
                                               const std::function<void()>& beforeWriting) {
  const std::string name = member.FileName();
  if (!IsPlainMemberName(name)) return {Quoted(name) + " is not a plain file name (not extracted)"};
  bool existed = false;
  const std::string host = names_.HostName(name, &existed);
  // One look at a file that is there: never through a link (it may lead
  // out of the current directory) nor over it (it is the user's own).
  struct stat status {};
  const bool there = (existed || !names_.Listed()) &&
                     ::fstatat(names_.Folder().fd, host.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  if (there) {
    const char* refusal = nullptr;
    if (S_ISLNK(status.st_mode)) {
      refusal = "is a symbolic link";
    } else if (S_ISDIR(status.st_mode)) {
      refusal = "is a folder";
    } else if (SameFile({status.st_dev, status.st_ino, 0, true}, archive_)) {
      refusal = "is the archive being read";
    }
    if (refusal) return {Quoted(name) + " " + refusal + " (not extracted)"};
  }
  if (beforeWriting) beforeWriting();
  for (const std::string& stale : names_.TakeTemporariesOf(host)) {
    toolkit::RemoveStaleTemporary(names_.Folder().fd, stale);
  }
  auto pending = std::make_unique<Pending>();
  pending->name = name;
  pending->existed = existed;
  try {
    pending->file.emplace(names_.Folder(), host, there ? &status : nullptr);
    CopyBytes(pak_, member.offset, *pending->file, 0, member.length, buffer);
    if (!pending->file->ReplacesExisting()) {
      // No file there to lose: the new one takes its name now, whole,
      // without waiting for the disk.
      pending->file->Commit();
      names_.Add(host);
      return {};
    }
    pending->file->Close();
  } catch (const toolkit::FatalError& error) {
    return {NotExtracted(name, error.what(), existed)};
  }
  names_.Add(host);
  pending_.push_back(std::move(pending));
  pendingBytes_ += member.length;
  return pendingBytes_ >= kBatchBytes ? Finish() : std::vector<std::string>();
}

std::vector<std::string> MemberWriter::Finish() {
  std::vector<std::string> lines;
  if (pending_.empty()) return lines;
  // Every new file on the disk before any takes an old one's place: one
  // flush of the file system for the whole batch. A batch of files that
  // were not there before has nothing to lose and is not waited for.
  bool replacing = false;
  for (const auto& pending : pending_) replacing = replacing || pending->file->ReplacesExisting();
  try {
    if (replacing) toolkit::FlushFileSystem(names_.Folder().fd);
  } catch (const toolkit::FatalError& error) {
    for (const auto& pending : pending_) {
      lines.push_back(NotExtracted(pending->name, error.what(), pending->existed));
    }
    pending_.clear();
    pendingBytes_ = 0;
    return lines;
  }
  for (const auto& pending : pending_) {
    try {
      pending->file->Install();
    } catch (const toolkit::FatalError& error) {
      lines.push_back(NotExtracted(pending->name, error.what(), pending->existed));
    }
  }
  if (replacing) toolkit::FlushFolder(names_.Folder().fd);
  pending_.clear();
  pendingBytes_ = 0;
  return lines;
}

}  // namespace archive
