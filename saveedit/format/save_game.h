// The save game as the editor sees it: a byte image with three four-byte
// markers ("UNIT", "BLDG", "MAP "), a run of 128-byte unit slots after the
// first and a run of 88-byte building slots after the second. Every edit
// changes bytes inside a slot, and the slots go back to the very positions
// they were read from; no other byte of the file is ever written.
//
// Everything here is pure code over bytes: finding the markers, counting
// the slots, filling the section copies and building the write-back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

inline constexpr int kMaxSlots = 100;  // record numbers 1..100 per section
inline constexpr std::size_t kUnitRecordSize = 128;
inline constexpr std::size_t kBuildingRecordSize = 88;
inline constexpr std::size_t kCommentOffset = 20;
inline constexpr std::size_t kCommentSize = 50;
inline constexpr std::size_t kUnitSearchLimit = 1000;  // "UNIT" only in bytes 0..999
inline constexpr std::size_t kMarkerBlockSize = 1000;  // block scan for "BLDG" / "MAP "
inline constexpr int kUnitSlotOffset = 6;              // first unit slot: marker + 6
inline constexpr int kBuildingSlotOffset = 8;          // first building slot: marker + 8

// Which in-memory copy of a section the next load fills and the commands use.
enum class Layout : std::int16_t { kExamine = 1, kEdit = 2 };

namespace detail {
inline std::int16_t ReadInt16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
inline void WriteInt16(std::uint8_t* p, std::int16_t value) {
  auto v = static_cast<std::uint16_t>(value);
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
}  // namespace detail

// One 128-byte unit slot, bytes exactly as in the file. Offsets of the
// accessors are 0-based within the slot; multi-byte values little-endian.
struct UnitRecord {
  std::array<std::uint8_t, kUnitRecordSize> bytes{};

  std::uint8_t LeadByte1() const { return bytes[0]; }
  std::uint8_t LeadByte2() const { return bytes[1]; }
  std::uint8_t Sequence1() const { return bytes[2]; }
  std::uint8_t Temp01b() const { return bytes[3]; }
  std::uint8_t TypeNum() const { return bytes[4]; }
  std::uint8_t HouseID0() const { return bytes[10]; }
  std::uint8_t HouseID1() const { return bytes[11]; }
  std::uint8_t Temp01d() const { return bytes[12]; }
  std::uint8_t Sequence2() const { return bytes[13]; }
  std::uint8_t Temp01e() const { return bytes[14]; }
  std::uint8_t HouseID2() const { return bytes[15]; }
  std::int16_t Hits() const { return detail::ReadInt16(&bytes[16]); }

  // The only fields the editor ever writes.
  void SetTypeNum(std::uint8_t value) { bytes[4] = value; }
  void SetHouseID0(std::uint8_t value) { bytes[10] = value; }
  void SetHits(std::int16_t value) { detail::WriteInt16(&bytes[16], value); }

  friend bool operator==(const UnitRecord&, const UnitRecord&) = default;
};

// One 88-byte building slot. Only four fields have a meaning to the editor;
// every other byte is carried unchanged.
struct BuildingRecord {
  std::array<std::uint8_t, kBuildingRecordSize> bytes{};

  std::uint8_t Sequence1() const { return bytes[0]; }
  std::uint8_t TypeNum() const { return bytes[2]; }
  std::uint8_t HouseID0() const { return bytes[8]; }
  std::int16_t Hits() const { return detail::ReadInt16(&bytes[14]); }

  void SetTypeNum(std::uint8_t value) { bytes[2] = value; }
  void SetHouseID0(std::uint8_t value) { bytes[8] = value; }
  void SetHits(std::int16_t value) { detail::WriteInt16(&bytes[14], value); }

  friend bool operator==(const BuildingRecord&, const BuildingRecord&) = default;
};

// One section of the save game. Arrays are indexed by record number 1..100
// (the slot's 1-based position in the file); index 0 is never used.
// Outside a running sort, EditCopy holds the slots in file order; the list
// order lives in RowOrder (row 1..count -> record number). Tagged holds 0
// or -1 per record number. Origin, SortKeys and Scratch are working tables
// of the list editors and sorts.
template <typename Record>
struct Section {
  std::int16_t count = 0;  // Nu or Nb of the last load
  std::array<Record, kMaxSlots + 1> ExamineCopy{};
  std::array<Record, kMaxSlots + 1> EditCopy{};
  std::array<std::int16_t, kMaxSlots + 1> RowOrder{};
  std::array<std::int16_t, kMaxSlots + 1> Tagged{};
  std::array<std::int16_t, kMaxSlots + 1> Origin{};
};

using UnitSection = Section<UnitRecord>;
using BuildingSection = Section<BuildingRecord>;

// Where the last load found everything. unitMarker is -1 when "UNIT" is not
// within the first 1000 bytes (the unit slots then start at offset 5).
struct SaveLayout {
  std::int64_t unitMarker = -1;     // U
  std::int64_t buildingMarker = 0;  // B
  std::int64_t mapMarker = 0;       // M
  std::int16_t unitCount = 0;       // Nu
  std::int16_t buildingCount = 0;   // Nb
  std::uint64_t fileLength = 0;     // length of the image the layout came from

  std::int64_t UnitSlotStart() const { return unitMarker + kUnitSlotOffset; }
  std::int64_t BuildingSlotStart() const { return buildingMarker + kBuildingSlotOffset; }
  std::int64_t UnitSlotOffset(int k) const {
    return UnitSlotStart() + static_cast<std::int64_t>(kUnitRecordSize) * (k - 1);
  }
  std::int64_t BuildingSlotOffset(int k) const {
    return BuildingSlotStart() + static_cast<std::int64_t>(kBuildingRecordSize) * (k - 1);
  }
};

// The loaded save game: both sections and where they came from.
struct SaveGame {
  UnitSection units;
  BuildingSection buildings;
  SaveLayout layout;
  bool loaded = false;  // a load has succeeded at least once
  // The whole file as the last load read it (or the last save left it): a
  // save writes only over exactly this file.
  std::vector<std::uint8_t> image;
};

// Offset of the first `marker` within image[0 .. limit-1], or nullopt.
std::optional<std::int64_t> FindMarkerWithin(std::span<const std::uint8_t> image,
                                             std::string_view marker, std::size_t limit);

// Block scan: looks at consecutive 1000-byte blocks from `start`, each on
// its own (a marker straddling two blocks is not seen); the first block
// that holds the marker gives its offset. nullopt when no block holds it.
std::optional<std::int64_t> FindMarkerInBlocks(std::span<const std::uint8_t> image,
                                               std::string_view marker, std::int64_t start);

// Number of slots of `recordSize` bytes in `span` bytes: span / recordSize
// rounded to the nearest whole number, an exact half to the even one; 0
// when that is below 1.
int SlotCount(std::int64_t span, std::size_t recordSize);

enum class LayoutError {
  kNone,
  kNoBuildingMarker,  // "error, didn't find beg. of bldg's"
  kNoMapMarker,       // "error, didn't find beg. of MAP"
  kTooManyUnits,      // more than 100 unit slots
  kTooManyBuildings,  // more than 100 building slots
};

struct LayoutResult {
  LayoutError error = LayoutError::kNone;
  SaveLayout layout;  // meaningful when error is kNone
  int unitSlots = 0;  // counts as computed (also when too many)
  int buildingSlots = 0;
};

// Finds the three markers and the slot counts of a whole save image.
LayoutResult FindSaveLayout(std::span<const std::uint8_t> image);

// The comment at offset 20: the bytes before the first zero byte of the 50
// there (all of them when there is none; fewer when the image is short).
std::string ReadComment(std::span<const std::uint8_t> image);

// Fills the sections from the image at `layout`: a section whose layout is
// kExamine fills its ExamineCopy; one whose layout is kEdit fills its
// EditCopy and clears its tags. Bytes past the end of the image read as 0.
// Sets both counts and game.layout.
void ReadSections(std::span<const std::uint8_t> image, const SaveLayout& layout, Layout unitLayout,
                  Layout buildingLayout, SaveGame& game);

// One run of bytes to write back at a file offset.
struct SlotWrite {
  std::int64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// The write-back: unit EditCopy slots 1..Nu when units are in kEdit (none
// in kExamine); building slots 1..Nb from the copy the building layout
// names. Writes are cut at `fileLength` so the file never grows.
std::vector<SlotWrite> BuildWriteBack(const SaveGame& game, Layout unitLayout,
                                      Layout buildingLayout, std::uint64_t fileLength);

// True when the image still holds "UNIT" at U (unless U is -1) and "BLDG"
// at B: the layout found by the last load still describes the file.
bool MarkersStillInPlace(std::span<const std::uint8_t> image, const SaveLayout& layout);

}  // namespace tavrik
