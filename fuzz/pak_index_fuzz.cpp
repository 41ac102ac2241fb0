// libFuzzer target for the PAK index reader: any bytes, read as the start
// of an archive of that length. Checks the reader's promises: it stays in
// its buffer and table, keeps names at 12 characters, derives lengths from
// the offsets, and reads back what the index layout writes; and the
// archive check's: its problems name members of the table, and an archive
// it passes holds every member's bytes inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "archive/pak_check.h"
#include "archive/pak_index.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const archive::PakIndex index = archive::ReadPakIndex(bytes, size);
  Check(index.members.size() <= archive::kMaxMembers);
  for (std::size_t i = 0; i < index.members.size(); ++i) {
    const archive::PakMember& member = index.members[i];
    Check(member.name.size() == archive::kMemberNameWidth);
    Check(member.offset != 0);
    if (i + 1 < index.members.size()) {
      Check(member.length ==
            static_cast<std::uint32_t>(index.members[i + 1].offset - member.offset));
    } else if (index.error == archive::PakIndexError::kNone) {
      Check(member.length == static_cast<std::uint32_t>(size - member.offset));
    }
    (void)archive::IsPlainMemberName(member.FileName());
  }
  bool bytesSound = true;
  for (const archive::PakProblem& problem : archive::CheckPak(index, size)) {
    (void)archive::DescribePakProblem(index, problem, "X.PAK");
    bytesSound = bytesSound && !archive::DamagesData(problem);
    if (problem.kind == archive::PakProblemKind::kIndexUnreadable) {
      Check(index.error != archive::PakIndexError::kNone);
      continue;
    }
    Check(problem.member < index.members.size());
    if (problem.kind == archive::PakProblemKind::kOverMember ||
        problem.kind == archive::PakProblemKind::kNamedTwice) {
      Check(problem.other < problem.member);
    }
  }
  if (bytesSound) {
    for (const archive::PakMember& member : index.members) Check(member.LiesWithin(size));
  }
  if (index.error != archive::PakIndexError::kNone) return 0;

  // Lay the table out again (names without their fill blanks) and read it
  // back: every entry comes back, and so does every name that does not
  // start with a blank (the layout trims blanks at both ends).
  std::vector<archive::PakEntry> entries;
  for (const archive::PakMember& member : index.members) entries.push_back({member.FileName(), 0});
  const archive::PakLayout layout = archive::LayoutPakIndex(entries);
  Check(layout.fits);
  const archive::PakIndex again = archive::ReadPakIndex(layout.index, layout.index.size());
  Check(again.error == archive::PakIndexError::kNone);
  Check(again.members.size() == index.members.size());
  for (std::size_t i = 0; i < again.members.size(); ++i) {
    Check(again.members[i].offset == layout.offsets[i]);
    if (index.members[i].name.front() != ' ') Check(again.members[i].name == index.members[i].name);
  }
  return 0;
}
