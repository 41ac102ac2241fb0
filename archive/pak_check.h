// Checks over a member table read from an archive: whether the archive is
// sound (every member inside the file, no member over the index or over
// another one, plain names, no name twice), and finding a member by name.
//
// Pure code over a PakIndex and the file length; no files, no printing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/pak_index.h"

namespace archive {

enum class PakProblemKind {
  kIndexUnreadable,  // the index itself cannot be read (PakIndex::error)
  kPastEnd,          // the member reaches past the end of the file
  kOverIndex,        // the member's bytes start inside the index
  kOverMember,       // the member's bytes overlap those of `other`
  kUnsafeName,       // not a plain file name of one folder
  kNamedTwice,       // an earlier member (`other`) has the same name, any case
};

// One problem. `member` and `other` count from 0 in index order; for
// kIndexUnreadable `member` is the number of entries read before it.
struct PakProblem {
  PakProblemKind kind = PakProblemKind::kIndexUnreadable;
  std::size_t member = 0;
  std::size_t other = 0;
};

// Every problem of an archive, in index order of the member concerned (an
// overlap is reported once, at the later member of the two, for each
// earlier one it overlaps). An unreadable index is the only problem
// reported, as the member table is then incomplete. Bytes count as far as
// they lie inside the file; members of length 0 overlap nothing.
std::vector<PakProblem> CheckPak(const PakIndex& index, std::uint64_t fileLength);

// True when a problem keeps the members' bytes from being copied as they
// are: an unreadable index, a member past the end, over the index or over
// another member. Odd names do not: their bytes are still where the index
// says.
bool DamagesData(const PakProblem& problem);

// The line that names a problem: the member's name in quotes and what is
// wrong, or the archive's name for an unreadable index.
std::string DescribePakProblem(const PakIndex& index, const PakProblem& problem,
                               std::string_view archiveName);

// Two member names (without fill blanks) stand for the same file: equal
// when letters are compared without regard to case.
bool SameMemberName(std::string_view a, std::string_view b);

// The first member called `name` (any case), as a reader going through the
// index finds it; nullopt when there is none.
std::optional<std::size_t> FindMember(const PakIndex& index, std::string_view name);

}  // namespace archive
