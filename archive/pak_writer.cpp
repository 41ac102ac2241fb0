/*
 * Builds one Source per member of the new archive: old members keep their order, and each new
 * member takes the slot it replaces or is appended. The count and length limits are checked, then
 * the laid-out index and each member's bytes are written into a replacement that is committed
 * last.
 */
#include "archive/pak_writer.h"

#include <optional>

#include "archive/member_files.h"
#include "archive/pak_check.h"
#include "toolkit/fatal.h"
#include "toolkit/file_replacement.h"

namespace archive {

namespace {

// Where the bytes of one member of the new archive come from.
struct Source {
  // Exactly one of old and fresh is set. length may pass 32 bits until RewritePak checks it.
  const PakMember* old = nullptr;  // copied from the old archive, or
  const NewMember* fresh = nullptr;
  std::uint64_t length = 0;
};

toolkit::DosFile OpenHostFile(const std::filesystem::path& file) {
  const toolkit::FileSystem folder(file.parent_path());
  return toolkit::DosFile(folder, std::filesystem::absolute(file).string(),
                          toolkit::DosFile::Mode::kRead);
}

}  // namespace

PakRewrite RewritePak(const PakFile& pak, const std::vector<NewMember>& members,
                      std::vector<std::uint8_t>& buffer) {
  const std::vector<PakMember>& old = pak.index.members;
  std::vector<Source> sources;
  for (const PakMember& member : old) sources.push_back({&member, nullptr, member.length});

  PakRewrite result;
  for (const NewMember& member : members) {
    const std::uint64_t length =
        member.file.empty() ? member.bytes.size() : OpenHostFile(member.file).Length();
    // A replaced member keeps the old index, so it keeps its place in the order and, below, its
    // stored name.
    if (const std::optional<std::size_t> at = FindMember(pak.index, member.name)) {
      sources[*at] = {nullptr, &member, length};
      result.changes.push_back(MemberChange::kReplaced);
    } else {
      sources.push_back({nullptr, &member, length});
      result.changes.push_back(MemberChange::kAdded);
    }
  }

  std::vector<PakEntry> entries;
  bool fits = true;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // The cast below keeps only the low 32 bits, so a longer member has to be caught here.
    fits = fits && sources[i].length <= UINT32_MAX;
    const std::string name = i < old.size() ? old[i].FileName() : sources[i].fresh->name;
    entries.push_back({name, static_cast<std::uint32_t>(sources[i].length)});
  }
  if (sources.size() > kMaxMembers) {
    result.refusal = "the archive would hold more than 400 members";
  } else if (const PakLayout layout = LayoutPakIndex(entries); !fits || !layout.fits) {
    result.refusal = "the archive would be 4 GiB or more";
  }
  // A refusal reports no changes, since changes list one entry per NewMember only when the archive
  // was written.
  if (!result.refusal.empty()) {
    result.changes.clear();
    return result;
  }

  // The layout is computed again because the one in the check above is scoped to that branch.
  const PakLayout layout = LayoutPakIndex(entries);
  toolkit::FileReplacement output(pak.file.Path(), toolkit::FileReplacement::Links::kFollow);
  output.WriteAt(0, layout.index.data(), layout.index.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Source& source = sources[i];
    const std::uint32_t at = layout.offsets[i];
    if (source.old) {
      CopyBytes(pak.file, source.old->offset, output, at, source.length, buffer);
    } else if (source.fresh->file.empty()) {
      output.WriteAt(at, source.fresh->bytes.data(), source.fresh->bytes.size());
    } else {
      const toolkit::DosFile input = OpenHostFile(source.fresh->file);
      CopyBytes(input, 0, output, at, source.length, buffer);
    }
  }
  // Until this call the old archive on disk stays as it was.
  output.Commit();
  return result;
}

}  // namespace archive
