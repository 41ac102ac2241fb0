// Writing an archive anew with some members replaced or added, so that the
// archive on disk is at every moment the old one or the new one, whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archive/pak_file.h"
#include "toolkit/files.h"

namespace archive {

// The new bytes of one member: those of a host file, or bytes in memory
// when `file` is empty.
struct NewMember {
  std::string name;  // stored as given when the member is added
  std::filesystem::path file;
  std::string_view bytes;
};

enum class MemberChange {
  kReplaced,  // the first member of that name (any case) took the new bytes
  kAdded,     // no member had the name: added after the last one
};

struct PakRewrite {
  std::string refusal;                // not empty: nothing was written, and why
  std::vector<MemberChange> changes;  // one per NewMember when written
};

// Writes the archive `pak` (read from `pak.file.Path()`) anew with the new
// members: each replaces the first member of its name, keeping that
// member's place and stored name, or is added at the end; every other
// member keeps its bytes and its place in the order. The new archive
// replaces the old one only once it is complete; a failure (full disk)
// throws toolkit::FatalError and leaves the old archive as it was
// (toolkit::FileReplacement). Refused
// before writing: more than 400 members, or 4 GiB or more. The archive
// must hold no member whose bytes are damaged (CheckPak, DamagesData).
PakRewrite RewritePak(const PakFile& pak, const std::vector<NewMember>& members,
                      std::vector<std::uint8_t>& buffer);

}  // namespace archive
