// The PAK archive index: 32-bit little-endian offsets, each followed by a
// zero-terminated member name, ended by an offset of 0; the members' bytes
// follow back to back. Nothing else is stored: a member's length is the
// distance to the next member's offset (or to the end of the file).
//
// Pure code over bytes: reading an index from the first bytes of an archive
// and laying out the index of a new one. No files, no printing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// The transfer buffer the index is read through; the end marker of the
// index must lie inside it.
constexpr std::size_t kTransferBufferSize = 10000;
// Members in one archive, when reading and when writing.
constexpr std::size_t kMaxMembers = 400;
// Characters of a member name kept in memory and printed.
constexpr std::size_t kMemberNameWidth = 12;

// One index entry. Invariant: `name` is exactly 12 characters (cut, or
// filled with blanks on the right).
struct PakMember {
  std::string name = std::string(kMemberNameWidth, ' ');
  std::uint32_t offset = 0;
  std::uint32_t length = 0;

  // The name without its fill blanks: the file name the member extracts to.
  std::string FileName() const;
  // True when every byte of the member lies inside a file of that length.
  bool LiesWithin(std::uint64_t fileLength) const;
};

// Why an index could not be read. The reader stops at the first problem and
// never looks past its buffer or its table.
enum class PakIndexError {
  kNone,
  kTooManyMembers,     // a 401st entry before the end marker
  kIndexNotEnded,      // no room left in the buffer for the next offset
  kNameNotTerminated,  // a name runs to the end of the buffer without a zero
};

// The member table read from an index. When `error` is set, `members`
// holds the entries read before the problem (their lengths unfinished) and
// must not be used to copy anything.
struct PakIndex {
  std::vector<PakMember> members;  // in index order, at most kMaxMembers
  PakIndexError error = PakIndexError::kNone;
  // Bytes the index takes, end marker included (when read without error).
  std::uint32_t indexSize = 0;
};

// Reads the member table from the first bytes of an archive. `head` holds
// the first min(fileLength, 10,000) bytes (more are ignored); the buffer
// past them counts as zero bytes, so an empty or 4-zero-byte file has no
// members. Offsets are trusted as stored: lengths come from the differences
// of consecutive offsets (modulo 2^32), the last from the file length.
PakIndex ReadPakIndex(std::span<const std::uint8_t> head, std::uint64_t fileLength);

// The 12-character form of a stored name: the first 12 bytes, or the name
// filled with blanks on the right.
std::string FitMemberName(std::string_view name);

// One member of a new archive, in storing order.
struct PakEntry {
  std::string name;
  std::uint32_t length = 0;
};

// The index of a new archive and where each member's bytes go.
struct PakLayout {
  std::vector<std::uint8_t> index;     // written at offset 0
  std::vector<std::uint32_t> offsets;  // one per entry
  // False when the archive would be 4 GiB or more, so some offset or the
  // end of the last member does not fit in 32 bits; offsets are then
  // meaningless and nothing must be written.
  bool fits = true;
};

// Lays out the index: names with leading and trailing blanks removed, each
// entry as offset + name + zero byte, then four zero bytes; the first member
// starts right after the index and each next one right after the previous.
PakLayout LayoutPakIndex(const std::vector<PakEntry>& entries);

// True when a member name (without its fill blanks) can be written as a
// file in the current directory and nowhere else: not empty, not "." or
// "..", no "/", "\\", ":" or "..", no control characters.
bool IsPlainMemberName(std::string_view name);

}  // namespace archive
