/*
 * Reads and writes the PAK index format. ReadPakIndex walks the offset-and-name entries in a
 * zero-filled copy of the head, working out each length from the next offset and the last from the
 * file length. LayoutPakIndex goes the other way: it sizes the index first, then gives each entry
 * its offset right after the previous member. IsPlainMemberName and FileName decide what name a
 * member may extract to.
 */
#include "archive/pak_index.h"

#include <algorithm>

namespace archive {

namespace {

// Byte 0 is the lowest: bytes 34 12 00 00 (hex) read as 0x1234.
std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void AppendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

// Only trailing blanks go; an all-blank name becomes empty, which IsPlainMemberName rejects.
std::string PakMember::FileName() const {
  const auto last = name.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

bool PakMember::LiesWithin(std::uint64_t fileLength) const {
  return static_cast<std::uint64_t>(offset) + length <= fileLength;
}

// "README.TXT" gains two blanks; "LONGFILENAME.DAT" is cut to "LONGFILENAME".
std::string FitMemberName(std::string_view name) {
  std::string fitted(name.substr(0, std::min(name.size(), kMemberNameWidth)));
  fitted.resize(kMemberNameWidth, ' ');
  return fitted;
}

PakIndex ReadPakIndex(std::span<const std::uint8_t> head, std::uint64_t fileLength) {
  // The transfer buffer starts out zero; a short file fills only its length.
  std::uint8_t buffer[kTransferBufferSize] = {};
  // Bytes past the head stay zero, so an index running off a short file meets an offset of 0 and
  // ends there.
  std::copy_n(head.begin(), std::min(head.size(), kTransferBufferSize), buffer);

  PakIndex index;
  std::size_t cursor = 0;
  for (;;) {
    // There are fewer than four bytes left for the next offset.
    if (cursor + 4 > kTransferBufferSize) {
      index.error = PakIndexError::kIndexNotEnded;
      return index;
    }
    const std::uint32_t offset = ReadLittleEndian32(buffer + cursor);
    if (offset == 0) {
      // The marker's own four bytes count: one member "A" takes 4 + 1 + 1 bytes, so the marker
      // sits at 6 and indexSize is 10.
      index.indexSize = static_cast<std::uint32_t>(cursor + 4);
      break;
    }

    const std::uint8_t* nameStart = buffer + cursor + 4;
    const std::uint8_t* bufferEnd = buffer + kTransferBufferSize;
    const std::uint8_t* nameEnd = std::find(nameStart, bufferEnd, 0);
    if (nameEnd == bufferEnd) {
      index.error = PakIndexError::kNameNotTerminated;
      return index;
    }
    // This is checked only once the name is found to end, so a 401st entry whose name runs to the
    // buffer's end reports kNameNotTerminated instead.
    if (index.members.size() == kMaxMembers) {
      index.error = PakIndexError::kTooManyMembers;
      return index;
    }
    cursor = static_cast<std::size_t>(nameEnd - buffer) + 1;

    if (!index.members.empty()) {
      PakMember& previous = index.members.back();
      // A length is known only when the next offset is; the unsigned subtraction wraps when
      // offsets decrease.
      previous.length = offset - previous.offset;
    }
    PakMember member;
    member.name = FitMemberName(
        std::string_view(reinterpret_cast<const char*>(nameStart), nameEnd - nameStart));
    member.offset = offset;
    index.members.push_back(std::move(member));
  }
  if (!index.members.empty()) {
    PakMember& last = index.members.back();
    last.length = static_cast<std::uint32_t>(fileLength - last.offset);
  }
  return index;
}

PakLayout LayoutPakIndex(const std::vector<PakEntry>& entries) {
  PakLayout layout;
  std::uint64_t indexSize = 4;
  // Each entry takes a 4-byte offset, its trimmed name and a zero byte, and the end marker takes 4
  // bytes more.
  for (const PakEntry& entry : entries) indexSize += TrimBlanks(entry.name).size() + 5;

  // Entries "A" of 3 bytes and "BC" of 2 give an index of 17 bytes, offsets 17 and 20, and an end
  // at 22.
  std::uint64_t running = indexSize;
  layout.offsets.reserve(entries.size());
  layout.index.reserve(static_cast<std::size_t>(indexSize));
  for (const PakEntry& entry : entries) {
    // The 64-bit running total is tested before it is narrowed, so an offset too large for 32 bits
    // clears `fits`.
    if (running > UINT32_MAX) layout.fits = false;
    const auto offset = static_cast<std::uint32_t>(running);
    layout.offsets.push_back(offset);
    running += entry.length;

    const std::string_view name = TrimBlanks(entry.name);
    AppendLittleEndian32(layout.index, offset);
    layout.index.insert(layout.index.end(), name.begin(), name.end());
    layout.index.push_back(0);
  }
  AppendLittleEndian32(layout.index, 0);
  // The end of the last member must fit too; an archive ending exactly at 2^32 does not.
  if (running > UINT32_MAX) layout.fits = false;
  return layout;
}

bool IsPlainMemberName(std::string_view name) {
  // ".." is refused anywhere in the name, so "A..B" is refused as well.
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    // Bytes above 127 are accepted.
    if (code < 32 || code == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace archive
