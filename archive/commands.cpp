/*
 * Implements the list, extract and create commands, plus helpers the member commands share:
 * gathering matching files, printing block lines and making the transfer buffer. Listing and
 * extracting read the archive's head into the transfer buffer and decode the index. They then walk
 * the members in order, with a MemberWriter doing the extraction and returning failures as lines.
 * Creating gathers the files, lays out the index and checks every refusal before writing. It then
 * writes the index and member bytes through a FileReplacement that is committed only at the end.
 */
#include "archive/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <unordered_set>

#include "archive/host_names.h"
#include "archive/member_files.h"
#include "archive/pak_check.h"
#include "archive/pak_index.h"
#include "toolkit/dirsearch.h"
#include "toolkit/fatal.h"
#include "toolkit/file_replacement.h"
#include "toolkit/text.h"

namespace archive {

namespace {

using toolkit::DosFile;

// A member longer than this gets a block line when it is extracted.
constexpr std::uint32_t kBlockSize = 10000;

std::string Quoted(std::string_view name) {
  std::string quoted(1, '"');
  quoted.append(name);
  quoted.push_back('"');
  return quoted;
}

// Creates or empties a file. Creating fails with "File not found" from the
// file services only when a folder on the way is missing, which DOS calls
// "Path not found".
DosFile CreateFile(const toolkit::FileSystem& files, std::string_view name) {
  try {
    return DosFile(files, name, DosFile::Mode::kCreate);
  } catch (const toolkit::FatalError& error) {
    // Only this exact message is remapped; every other failure is rethrown unchanged.
    if (std::string_view(error.what()) == "File not found")
      throw toolkit::FatalError("Path not found");
    throw;
  }
}

bool HasWildcard(std::string_view word) {
  // Either wildcard character marks a word as a pattern rather than a named file.
  return word.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

void PrintBlockLine(Teletype& out, const PakMember& member) {
  // For 25,000 bytes, blocks is 2 and the remainder 25,000 - 20,000 = 5,000, passed with the full
  // length; exactly 10,000 prints nothing.
  if (member.length > kBlockSize) {
    const std::uint32_t blocks = member.length / kBlockSize;
    out.Line(BlockLine(blocks, member.length - blocks * kBlockSize, member.length));
  }
}

Gathered GatherFiles(const toolkit::FileSystem& files, const std::string& pattern,
                     const FileIdentity& archive) {
  Gathered gathered;
  std::vector<FileRow>& rows = gathered.rows;
  std::unordered_set<std::string> taken;
  toolkit::DirectorySearch search(files);
  // Nothing is written while the words are searched: the folder is read
  // once for all of them.
  search.ReuseListing();
  std::size_t start = 0;
  // Rows may reach kMaxMembers + 1, so the caller can tell an overflow from a full table and
  // refuse it.
  while (start < pattern.size() && rows.size() <= kMaxMembers) {
    std::size_t end = pattern.find(' ', start);
    if (end == std::string::npos) end = pattern.size();
    const std::string word = pattern.substr(start, end - start);
    start = end + 1;
    // Runs of blanks give empty words, which are skipped.
    if (word.empty()) continue;
    int status = search.FindFirstEntry(word, 0);
    // Taken from the first result before the loop changes status: a word counts as found even when
    // every entry it matched was a duplicate.
    const bool found = status == toolkit::kFindOk;
    for (; status == toolkit::kFindOk && rows.size() <= kMaxMembers;
         status = search.FindNextEntry()) {
      FileRow row;
      row.path = search.EntryHostPath();
      // Duplicates are detected by host path, so the same file matched by two words is added once.
      if (!taken.insert(row.path).second) continue;
      // The search's size has 32 bits; the host's tells a file of 4 GiB or
      // more, which no archive can hold, from a small one.
      const toolkit::DirectorySearch::HostFile host = search.EntryHostFile();
      const FileIdentity identity{static_cast<dev_t>(host.device), static_cast<ino_t>(host.inode),
                                  host.size, true};
      row.size = identity.size;
      // A row that is the archive itself adds no bytes.
      if (SameFile(identity, archive)) row.size = 0;
      row.name = FitMemberName(search.EntryName());
      rows.push_back(std::move(row));
    }
    for (const auto& skipped : search.SkippedEntries()) {
      gathered.skipped.push_back(
          Quoted(skipped.hostName) + " not added: " +
          (skipped.notRegular ? "not a regular file" : "its name is not a DOS 8.3 name"));
    }
    if (!found && !HasWildcard(word)) {
      gathered.namedFileMissing = true;
      // A missing named word gets its own "not found" line only when the search skipped nothing,
      // since the skipped lines already say why.
      if (search.SkippedEntries().empty()) gathered.skipped.push_back(word + " not found");
    }
  }
  return gathered;
}

TransferBuffer MakeTransferBuffer() {
  // The buffer is at least a copy piece and at least the index head size, so both uses fit in it.
  return TransferBuffer(std::max<std::size_t>(kCopyPieceSize, kTransferBufferSize));
}

int ListOrExtract(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                  const std::string& archiveName, bool extract) {
  const std::string hostName = ArchiveHostName(files, archiveName);
  if (!files.Exists(hostName)) {
    out.ErrorLine("File not found: " + archiveName);
    return 1;
  }
  // A pipe or a device in place of the archive is refused, not waited on.
  DosFile pak;
  try {
    pak = DosFile(files, hostName, DosFile::Mode::kRead);
  } catch (const toolkit::FatalError& error) {
    out.ErrorLine(archiveName + ": " + error.what());
    return 1;
  }
  const std::uint64_t fileLength = pak.Length();
  // Only the head, up to kTransferBufferSize bytes, is read; a shorter file gives a shorter span,
  // while ReadPakIndex gets the full file length to judge offsets.
  const std::size_t headLength = pak.ReadAt(0, buffer.data(), kTransferBufferSize);
  const PakIndex index =
      ReadPakIndex(std::span<const std::uint8_t>(buffer.data(), headLength), fileLength);
  if (index.error != PakIndexError::kNone) {
    out.ErrorLine(DescribePakProblem(index, {PakProblemKind::kIndexUnreadable, 0, 0}, archiveName));
    return 1;
  }

  out.Line("Norcliff PAK File:" + archiveName);
  std::optional<MemberWriter> writer;
  // The writer gets the archive's identity so that extraction can refuse to overwrite the archive.
  if (extract) writer.emplace(files, pak, IdentityOf(pak.Path()));
  const std::size_t count = index.members.size();
  int status = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const PakMember& member = index.members[i];
    out.Line(MemberLine(extract ? "Extracting " : "Viewing ", member, i + 1, count));
    const std::string name = member.FileName();
    // A damaged member is reported and skipped but later members still go, and the status becomes
    // 1.
    if (!member.LiesWithin(fileLength)) {
      out.ErrorLine(Quoted(name) + " is damaged: it reaches past the end of " + archiveName +
                    (extract ? " (not extracted)" : ""));
      status = 1;
      continue;
    }
    // The range check above runs before this, so a view reports damage too.
    if (!extract) continue;
    for (const std::string& failure :
         writer->Extract(member, buffer, [&] { PrintBlockLine(out, member); })) {
      out.ErrorLine(failure);
      status = 1;
    }
  }
  // Failure lines from Finish count like those from Extract and set status 1.
  if (writer) {
    for (const std::string& failure : writer->Finish()) {
      out.ErrorLine(failure);
      status = 1;
    }
  }
  return status;
}

int CreateArchive(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                  const std::string& archiveName, const std::string& pattern) {
  // A new archive exists, empty, while the search runs, so a pattern that
  // matches its name lists it. The archive is written to a temporary file
  // beside it that replaces it only when complete: a refusal or a failure
  // (a full disk) leaves an old archive byte for byte as it was, and no
  // new one behind.
  const std::string hostName = ArchiveHostName(files, archiveName);
  std::filesystem::path archivePath;
  const std::optional<std::filesystem::path> existing = files.Find(hostName);
  // Whether the archive already existed decides the cleanup: only a file created here is unlinked
  // on a refusal or failure.
  const bool existed = existing.has_value();
  if (existed) {
    archivePath = *existing;
  } else {
    // Creating the empty archive before the search lets a matching pattern list it, and gives
    // GatherFiles a path to take the identity from.
    archivePath = CreateFile(files, hostName).Path();
  }
  auto removeNew = [&] {
    if (!existed) ::unlink(archivePath.c_str());
  };

  const Gathered gathered = GatherFiles(files, pattern, IdentityOf(archivePath));
  const std::vector<FileRow>& rows = gathered.rows;
  std::vector<PakEntry> entries;
  entries.reserve(rows.size());
  bool fits = true;
  for (const FileRow& row : rows) {
    // fits stays false once any file reaches 4 GiB; the refusal below stops that cast size from
    // being written.
    fits = fits && row.size <= UINT32_MAX;
    entries.push_back({row.name, static_cast<std::uint32_t>(row.size)});
  }
  const PakLayout layout = LayoutPakIndex(entries);

  for (const std::string& line : gathered.skipped) out.ErrorLine(line);
  std::string refusal;
  // All refusals come before the archive is touched, in this order: too many rows, then size, then
  // a missing named file.
  if (rows.size() > kMaxMembers) {
    refusal = archiveName + " not created: more than 400 files match " + pattern;
  } else if (!fits || !layout.fits) {
    refusal = archiveName + " not created: the files add up to 4 GiB or more";
  } else if (gathered.namedFileMissing) {
    refusal = archiveName + " not created: a file named could not be added";
  }
  if (!refusal.empty()) {
    removeNew();
    out.ErrorLine(refusal);
    return 1;
  }

  try {
    toolkit::FileReplacement pak(archivePath, toolkit::FileReplacement::Links::kFollow);
    if (!existed) pak.TreatAsNew();
    out.Line("Creating " + archiveName);
    // The index goes at offset 0 and each member at the offset the layout gave it.
    pak.WriteAt(0, layout.index.data(), layout.index.size());
    const std::size_t count = rows.size();
    for (std::size_t i = 0; i < count; ++i) {
      const FileRow& row = rows[i];
      const auto size = static_cast<std::uint32_t>(row.size);
      out.Print(AddLineStart(i + 1, count, row.name, size));
      {
        // The input lives only for its own copy.
        const DosFile input = DosFile::OpenFound(row.path);
        CopyBytes(input, 0, pak, layout.offsets[i], size, buffer);
      }
      out.Line("   Added.");
    }
    // Commit is the last step; a FatalError before it keeps an old archive and unlinks a newly
    // created one.
    pak.Commit();
  } catch (const toolkit::FatalError& error) {
    removeNew();
    out.ErrorLine(archiveName + " not written: " + error.what() +
                  (existed ? " (the archive already there is kept)" : ""));
    return 1;
  }
  return 0;
}

}  // namespace archive
