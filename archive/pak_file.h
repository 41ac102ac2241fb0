// An archive on disk opened for reading: the open file, its length and its
// member table. What the archive tool's commands and the scenario editor
// read archives through.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/pak_index.h"
#include "toolkit/files.h"

namespace archive {

struct PakFile {
  toolkit::DosFile file;
  std::uint64_t length = 0;
  PakIndex index;
};

// Opens an archive for reading and reads its index from its first 10,000
// bytes. A file that cannot be opened or read throws toolkit::FatalError
// ("File not found" for a missing one); an unreadable index is not an
// error here (see PakIndex::error and CheckPak).
PakFile OpenPakFile(const toolkit::FileSystem& files, std::string_view name);

// The bytes of one member; it must lie inside the file (CheckPak), else
// FatalError("Input past end of file").
std::vector<std::uint8_t> ReadMemberBytes(const PakFile& pak, const PakMember& member);

}  // namespace archive
