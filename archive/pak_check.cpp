/*
 * Checks a member table for soundness and turns each problem into a line. CheckPak walks the
 * members in index order and compares each one only with the members before it, so every overlap
 * and every repeated name is reported once, at the later member. DescribePakProblem words a
 * problem from the same index. SameMemberName and FindMember give the case-blind name match the
 * checks and lookups share.
 */
#include "archive/pak_check.h"

#include <algorithm>

namespace archive {

namespace {

// Only ASCII letters are folded, so names differing in bytes above 127 never match.
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// The sum is taken in 64 bits, so a large offset plus length cannot wrap.
std::uint64_t EndOf(const PakMember& member) {
  return static_cast<std::uint64_t>(member.offset) + member.length;
}

}  // namespace

bool SameMemberName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

std::optional<std::size_t> FindMember(const PakIndex& index, std::string_view name) {
  for (std::size_t i = 0; i < index.members.size(); ++i) {
    if (SameMemberName(index.members[i].FileName(), name)) return i;
  }
  return std::nullopt;
}

std::vector<PakProblem> CheckPak(const PakIndex& index, std::uint64_t fileLength) {
  std::vector<PakProblem> problems;
  if (index.error != PakIndexError::kNone) {
    // `member` records how many entries were read before the reader stopped.
    problems.push_back({PakProblemKind::kIndexUnreadable, index.members.size(), 0});
    return problems;
  }
  const std::vector<PakMember>& members = index.members;

  for (std::size_t i = 0; i < members.size(); ++i) {
    const PakMember& member = members[i];
    const std::string name = member.FileName();
    if (!member.LiesWithin(fileLength)) {
      problems.push_back({PakProblemKind::kPastEnd, i, 0});
    } else if (member.length > 0 && member.offset < index.indexSize) {
      problems.push_back({PakProblemKind::kOverIndex, i, 0});
    }
    // Bytes are compared as far as they lie inside the file, so a member
    // that reaches past the end still shows what it covers.
    const std::uint64_t end = std::min(EndOf(member), fileLength);
    // A member of length 0, or one starting at or past the file's end, has `end` no greater than
    // its offset, so it skips this loop. Example: 100..150 against 120..130 gives 120 < 150 and
    // 100 < 130, an overlap.
    for (std::size_t j = 0; j < i && member.offset < end; ++j) {
      const std::uint64_t otherEnd = std::min(EndOf(members[j]), fileLength);
      if (members[j].offset < end && member.offset < otherEnd) {
        problems.push_back({PakProblemKind::kOverMember, i, j});
      }
    }
    if (!IsPlainMemberName(name)) problems.push_back({PakProblemKind::kUnsafeName, i, 0});
    // The break keeps one report per member, against the earliest member with that name; three
    // copies at 0, 2 and 5 report 2 against 0 and 5 against 0.
    for (std::size_t j = 0; j < i; ++j) {
      if (SameMemberName(members[j].FileName(), name)) {
        problems.push_back({PakProblemKind::kNamedTwice, i, j});
        break;
      }
    }
  }
  return problems;
}

// Only name problems leave the bytes usable; an unreadable index and the three position problems
// return true.
bool DamagesData(const PakProblem& problem) {
  return problem.kind != PakProblemKind::kUnsafeName && problem.kind != PakProblemKind::kNamedTwice;
}

std::string DescribePakProblem(const PakIndex& index, const PakProblem& problem,
                               std::string_view archiveName) {
  const std::string archive(archiveName);
  if (problem.kind == PakProblemKind::kIndexUnreadable) {
    switch (index.error) {
      case PakIndexError::kTooManyMembers:
        return archive + " holds more than 400 members";
      case PakIndexError::kIndexNotEnded:
        return archive + ": the index does not end within the first 10,000 bytes";
      case PakIndexError::kNameNotTerminated:
        return archive + ": a member name does not end within the first 10,000 bytes";
      case PakIndexError::kNone:
        break;
    }
    // CheckPak only makes this kind when `error` is set, so the kNone case falls through to the
    // bare archive name.
    return archive;
  }
  const auto nameOf = [&](std::size_t i) { return Quoted(index.members[i].FileName()); };
  const std::string name = nameOf(problem.member);
  switch (problem.kind) {
    case PakProblemKind::kPastEnd:
      return name + " is damaged: it reaches past the end of " + archive;
    case PakProblemKind::kOverIndex:
      return name + " is damaged: its bytes start inside the index";
    case PakProblemKind::kOverMember:
      return name + " is damaged: its bytes overlap those of " + nameOf(problem.other);
    case PakProblemKind::kUnsafeName:
      return name + " is not a plain file name";
    case PakProblemKind::kNamedTwice:
      // Members are counted from 1 for the reader: members 0 and 3 print as "members 1 and 4".
      return name + " is in the archive twice (members " + std::to_string(problem.other + 1) +
             " and " + std::to_string(problem.member + 1) + ")";
    case PakProblemKind::kIndexUnreadable:
      break;
  }
  return name;
}

}  // namespace archive
