/*
 * Implements the member commands: extracting named members, replacing or adding members from
 * files, and testing an archive. Each command opens the archive, reads the index the PakFile
 * holds, reports problems as lines and returns 0 or 1. Extraction chooses members by DOS patterns
 * and writes them through MemberWriter, then names any unused words at the end. Replacement
 * refuses a damaged archive, gathers the files and leaves all rewriting to RewritePak before
 * printing what changed.
 */
#include "archive/member_commands.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/host_names.h"
#include "archive/member_files.h"
#include "archive/pak_check.h"
#include "archive/pak_file.h"
#include "archive/pak_writer.h"
#include "toolkit/dirsearch.h"
#include "toolkit/fatal.h"

namespace archive {

namespace {

std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Runs of blanks yield no empty words.
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Opens the archive for a member command; nullopt after the line that says
// why not (missing, not a regular file, unreadable).
std::optional<PakFile> OpenForCommand(const toolkit::FileSystem& files, Teletype& out,
                                      const std::string& archiveName) {
  const std::string hostName = ArchiveHostName(files, archiveName);
  // A missing archive is reported plainly, before any attempt to open it.
  if (!files.Exists(hostName)) {
    out.ErrorLine("File not found: " + archiveName);
    return std::nullopt;
  }
  try {
    return OpenPakFile(files, hostName);
  } catch (const toolkit::FatalError& error) {
    out.ErrorLine(archiveName + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace

int ExtractMembers(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                   const std::string& archiveName, const std::string& names) {
  const std::optional<PakFile> pak = OpenForCommand(files, out, archiveName);
  if (!pak) return 1;
  if (pak->index.error != PakIndexError::kNone) {
    out.ErrorLine(
        DescribePakProblem(pak->index, {PakProblemKind::kIndexUnreadable, 0, 0}, archiveName));
    return 1;
  }
  out.Line("Norcliff PAK File:" + archiveName);

  // The members any word names, in index order; of a name that is there
  // twice only the first, as a reader of the index finds it.
  const std::vector<PakMember>& members = pak->index.members;
  const std::vector<std::string> words = Words(names);
  std::vector<bool> wordUsed(words.size(), false);
  std::vector<std::size_t> chosen;
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::string name = members[i].FileName();
    bool named = false;
    for (std::size_t w = 0; w < words.size(); ++w) {
      // Every word is tried on every member, so a word that matches nothing stays unused for the
      // report at the end, and a member matched by two words is chosen once.
      if (toolkit::MatchesDosPattern(words[w], name)) named = wordUsed[w] = true;
    }
    if (!named) continue;
    // FindMember gives the first position of the name, so a later duplicate is noted and skipped.
    if (FindMember(pak->index, name) != i) {
      notes.push_back(Quoted(name) + " is in the archive twice (member " + std::to_string(i + 1) +
                      " not extracted; the first one was)");
      continue;
    }
    chosen.push_back(i);
  }

  // Duplicate notes already make the status 1, though they are printed last.
  int status = notes.empty() ? 0 : 1;
  MemberWriter writer(files, pak->file, IdentityOf(pak->file.Path()));
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    const PakMember& member = members[chosen[k]];
    out.Line(MemberLine("Extracting ", member, k + 1, chosen.size()));
    if (!member.LiesWithin(pak->length)) {
      out.ErrorLine(Quoted(member.FileName()) + " is damaged: it reaches past the end of " +
                    archiveName + " (not extracted)");
      status = 1;
      continue;
    }
    for (const std::string& failure :
         writer.Extract(member, buffer, [&] { PrintBlockLine(out, member); })) {
      out.ErrorLine(failure);
      status = 1;
    }
  }
  for (const std::string& failure : writer.Finish()) {
    out.ErrorLine(failure);
    status = 1;
  }
  // Notes and unmatched words follow the extraction lines.
  for (const std::string& note : notes) out.ErrorLine(note);
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (wordUsed[w]) continue;
    out.ErrorLine(words[w] + " is not in " + archiveName);
    status = 1;
  }
  return status;
}

int ReplaceMembers(const toolkit::FileSystem& files, Teletype& out, TransferBuffer& buffer,
                   const std::string& archiveName, const std::string& pattern) {
  const std::optional<PakFile> pak = OpenForCommand(files, out, archiveName);
  if (!pak) return 1;
  // Members are copied as the index places them: an archive whose bytes
  // are not where the index says is left alone.
  bool damaged = false;
  // Only problems that DamagesData counts stop the replace, and only those are printed here.
  for (const PakProblem& problem : CheckPak(pak->index, pak->length)) {
    if (!DamagesData(problem)) continue;
    out.ErrorLine(DescribePakProblem(pak->index, problem, archiveName));
    damaged = true;
  }
  if (damaged) {
    out.ErrorLine(archiveName + " not changed: it is damaged");
    return 1;
  }

  const FileIdentity archiveIdentity = IdentityOf(pak->file.Path());
  const Gathered gathered = GatherFiles(files, pattern, archiveIdentity);
  for (const std::string& line : gathered.skipped) out.ErrorLine(line);
  // Skipped files set status 1 but do not stop the replace by themselves.
  int status = gathered.skipped.empty() ? 0 : 1;
  std::vector<NewMember> fresh;
  for (const FileRow& row : gathered.rows) {
    // A member built only to turn the search's padded name into a file name.
    const std::string name = PakMember{row.name, 0, 0}.FileName();
    // The archive is matched by file identity, not by name, so a different spelling or folder is
    // still caught.
    if (SameFile(IdentityOf(row.path), archiveIdentity)) {
      out.ErrorLine(Quoted(name) + " is the archive itself (not added)");
      status = 1;
      continue;
    }
    // Of two files whose names count as the same member, only the first in search order is kept.
    const bool taken = std::any_of(fresh.begin(), fresh.end(), [&](const NewMember& member) {
      return SameMemberName(member.name, name);
    });
    if (!taken) fresh.push_back({name, row.path, {}});
  }
  std::string refusal;
  if (gathered.namedFileMissing) {
    refusal = "a file named could not be added";
  } else if (fresh.empty()) {
    refusal = "no file matches " + pattern;
  }

  PakRewrite rewrite;
  // RewritePak runs only when nothing has refused yet, and its own refusal goes into the same
  // message.
  if (refusal.empty()) {
    try {
      rewrite = RewritePak(*pak, fresh, buffer);
      refusal = rewrite.refusal;
    } catch (const toolkit::FatalError& error) {
      out.ErrorLine(archiveName + " not written: " + error.what() +
                    " (the archive already there is kept)");
      return 1;
    }
  }
  if (!refusal.empty()) {
    out.ErrorLine(archiveName + " not changed: " + refusal);
    return 1;
  }

  out.Line("Updating " + archiveName);
  std::size_t replaced = 0;
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    PakMember member;
    member.name = FitMemberName(fresh[i].name);
    // The length shown is the file's size from IdentityOf, cast to 32 bits.
    member.length = static_cast<std::uint32_t>(IdentityOf(fresh[i].file).size);
    const bool isReplaced = rewrite.changes[i] == MemberChange::kReplaced;
    replaced += isReplaced ? 1 : 0;
    out.Line(MemberLine(isReplaced ? "Replaced " : "Added    ", member, i + 1, fresh.size()));
    // A replaced name found more than once in the old index gets a note that only the first copy
    // was replaced.
    if (isReplaced && std::count_if(pak->index.members.begin(), pak->index.members.end(),
                                    [&](const PakMember& old) {
                                      return SameMemberName(old.FileName(), fresh[i].name);
                                    }) > 1) {
      out.ErrorLine(Quoted(fresh[i].name) + " is in the archive twice; the first one was replaced");
    }
  }
  // Each replaced member takes one old member's place: 10 members with 3 replaced and 2 added
  // gives 7 kept.
  const std::size_t kept = pak->index.members.size() - replaced;
  out.Line(archiveName + ": " + std::to_string(replaced) + " replaced, " +
           std::to_string(fresh.size() - replaced) + " added, " + std::to_string(kept) +
           " kept as they were");
  return status;
}

int TestArchive(const toolkit::FileSystem& files, Teletype& out, const std::string& archiveName) {
  const std::string hostName = ArchiveHostName(files, archiveName);
  if (!files.Exists(hostName)) {
    out.ErrorLine("File not found: " + archiveName);
    return 1;
  }
  // An open failure here is not caught, unlike in the other commands, and reaches the handler in
  // RunBrannic.
  const PakFile pak = OpenPakFile(files, hostName);
  out.Line("Testing " + archiveName);
  const std::vector<PakProblem> problems = CheckPak(pak.index, pak.length);
  for (const PakProblem& problem : problems) {
    out.Line(DescribePakProblem(pak.index, problem, archiveName));
  }
  const std::size_t count = pak.index.members.size();
  // Any problem, whether or not it damages data, makes the archive unsound.
  if (problems.empty()) {
    out.Line(archiveName + " is sound: " + std::to_string(count) +
             (count == 1 ? " member" : " members"));
    return 0;
  }
  out.Line(archiveName + " is not sound: " + std::to_string(problems.size()) +
           (problems.size() == 1 ? " problem" : " problems"));
  return 1;
}

}  // namespace archive
