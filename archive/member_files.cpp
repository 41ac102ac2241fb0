#include "archive/member_files.h"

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

std::optional<std::string> MemberOutputRefusal(const std::string& name,
                                               const std::filesystem::path& outputPath,
                                               const FileIdentity& archive) {
  if (!IsPlainMemberName(name)) return "is not a plain file name";
  struct stat status {};
  if (::lstat(outputPath.c_str(), &status) != 0) return std::nullopt;
  // A link is never written through (it may lead out of the current
  // directory) nor replaced (it is the user's own).
  if (S_ISLNK(status.st_mode)) return "is a symbolic link";
  if (S_ISDIR(status.st_mode)) return "is a folder";
  if (SameFile(IdentityOf(outputPath), archive)) return "is the archive being read";
  return std::nullopt;
}

void WriteMemberFile(const std::filesystem::path& outputPath, const toolkit::DosFile& pak,
                     std::uint64_t offset, std::uint64_t length, TransferBuffer& buffer) {
  toolkit::FileReplacement output(outputPath, toolkit::FileReplacement::Links::kReplace);
  CopyBytes(pak, offset, output, 0, length, buffer);
  output.Commit();
}

std::optional<std::string> ExtractMemberFile(HostNameIndex& names, const toolkit::DosFile& pak,
                                             const PakMember& member, const FileIdentity& archive,
                                             TransferBuffer& buffer,
                                             const std::function<void()>& beforeWriting) {
  const std::string name = member.FileName();
  if (!IsPlainMemberName(name)) return Quoted(name) + " is not a plain file name (not extracted)";
  const std::filesystem::path outputPath = names.PathFor(name);
  if (auto refusal = MemberOutputRefusal(name, outputPath, archive)) {
    return Quoted(name) + " " + *refusal + " (not extracted)";
  }
  const bool existed = names.Exists(name);
  if (beforeWriting) beforeWriting();
  try {
    WriteMemberFile(outputPath, pak, member.offset, member.length, buffer);
  } catch (const toolkit::FatalError& error) {
    return Quoted(name) + ": " + error.what() +
           (existed ? " (not extracted; the file already there is kept)" : " (not extracted)");
  }
  names.Add(outputPath);
  return std::nullopt;
}

}  // namespace archive
