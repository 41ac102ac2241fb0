/*
 * Opens an archive for reading and fetches its index from the head of the file, or one member's
 * bytes whole.
 */
#include "archive/pak_file.h"

#include <span>

#include "toolkit/fatal.h"

namespace archive {

PakFile OpenPakFile(const toolkit::FileSystem& files, std::string_view name) {
  PakFile pak;
  pak.file = toolkit::DosFile(files, name, toolkit::DosFile::Mode::kRead);
  pak.length = pak.file.Length();
  // A file shorter than the buffer yields fewer bytes in `got`; ReadPakIndex treats the rest as
  // zeros.
  std::vector<std::uint8_t> head(kTransferBufferSize);
  const std::size_t got = pak.file.ReadAt(0, head.data(), head.size());
  pak.index = ReadPakIndex(std::span<const std::uint8_t>(head.data(), got), pak.length);
  return pak;
}

std::vector<std::uint8_t> ReadMemberBytes(const PakFile& pak, const PakMember& member) {
  // The whole member is held in memory at once; fewer bytes read than its length means it reaches
  // past the end of the file.
  std::vector<std::uint8_t> bytes(member.length);
  if (pak.file.ReadAt(member.offset, bytes.data(), bytes.size()) != bytes.size()) {
    throw toolkit::FatalError("Input past end of file");
  }
  return bytes;
}

}  // namespace archive
