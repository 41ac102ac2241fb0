// Small builders for archive bytes used by the archive tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/pak_index.h"

namespace archive_test {

using Bytes = std::vector<std::uint8_t>;

inline void AppendOffset(Bytes& out, std::uint32_t offset) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(offset >> shift));
}

// One raw index entry: offset, name bytes, zero byte.
inline void AppendEntry(Bytes& out, std::uint32_t offset, std::string_view name) {
  AppendOffset(out, offset);
  out.insert(out.end(), name.begin(), name.end());
  out.push_back(0);
}

inline Bytes BytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// A well-formed archive of the given members, laid out as the tool lays
// out new archives.
inline Bytes BuildArchive(const std::vector<std::pair<std::string, Bytes>>& members) {
  std::vector<archive::PakEntry> entries;
  for (const auto& [name, data] : members) {
    entries.push_back({name, static_cast<std::uint32_t>(data.size())});
  }
  Bytes out = archive::LayoutPakIndex(entries).index;
  for (const auto& member : members)
    out.insert(out.end(), member.second.begin(), member.second.end());
  return out;
}

// Bytes 0..n-1 of a repeating, position-dependent pattern, so a piece
// copied from the wrong place shows.
inline Bytes PatternBytes(std::size_t n, std::uint8_t seed) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i * 7 + i / 251 + seed);
  return out;
}

}  // namespace archive_test
