/*
 * Locates the unit and building slot runs in a save image, copies them into a SaveGame, and turns
 * the edited copies back into byte runs at their original offsets. FindSaveLayout searches for the
 * three markers and derives the slot counts from the gaps between them. ReadSections then fills
 * the copy that each section's Layout names, using that SaveLayout's offsets, and stores the
 * layout in the game. BuildWriteBack reads the stored layout, so its writes land where the slots
 * were read. MarkersStillInPlace lets a caller check that a freshly read file still matches that
 * layout.
 */
#include "saveedit/format/save_game.h"

#include <algorithm>
#include <cstring>

namespace tavrik {

namespace {

std::optional<std::int64_t> FindIn(std::span<const std::uint8_t> image, std::string_view marker,
                                   std::size_t begin, std::size_t end) {
  // An empty marker, a range past the image, or a range shorter than the marker finds nothing, so
  // the memcmp below never reads beyond end.
  if (marker.empty() || end > image.size() || end < begin || end - begin < marker.size()) {
    return std::nullopt;
  }
  for (std::size_t i = begin; i + marker.size() <= end; ++i) {
    if (std::memcmp(&image[i], marker.data(), marker.size()) == 0) {
      return static_cast<std::int64_t>(i);
    }
  }
  return std::nullopt;
}

// Copies `size` bytes at `offset` into `out`; bytes outside the image are 0.
void CopySlot(std::span<const std::uint8_t> image, std::int64_t offset, std::uint8_t* out,
              std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    std::int64_t at = offset + static_cast<std::int64_t>(i);
    out[i] = (at >= 0 && at < static_cast<std::int64_t>(image.size())) ? image[at] : 0;
  }
}

template <typename Record>
void FillSection(std::span<const std::uint8_t> image, Section<Record>& section, int count,
                 Layout layout, std::int64_t (SaveLayout::*offsetOf)(int) const,
                 const SaveLayout& where) {
  // The count must not exceed kMaxSlots, since the copies hold record numbers 0..100 only;
  // FindSaveLayout stores only counts within that limit.
  section.count = static_cast<std::int16_t>(count);
  for (int k = 1; k <= count; ++k) {
    Record& target = layout == Layout::kExamine ? section.ExamineCopy[k] : section.EditCopy[k];
    CopySlot(image, (where.*offsetOf)(k), target.bytes.data(), target.bytes.size());
    // Tags belong to the edit copy, so an examine load leaves them as they were.
    if (layout == Layout::kEdit) section.Tagged[k] = 0;
  }
}

template <typename Record>
void AppendWrites(const std::array<Record, kMaxSlots + 1>& copy, int count,
                  std::int64_t (SaveLayout::*offsetOf)(int) const, const SaveLayout& where,
                  std::uint64_t fileLength, std::vector<SlotWrite>& writes) {
  const auto length = static_cast<std::int64_t>(fileLength);
  for (int k = 1; k <= count; ++k) {
    std::int64_t offset = (where.*offsetOf)(k);
    // Each slot is clipped to the file: a 128-byte unit slot at 950 in a 1000-byte file yields one
    // run of its first 50 bytes at 950, and a slot wholly past the end yields none.
    std::int64_t end = std::min<std::int64_t>(offset + copy[k].bytes.size(), length);
    std::int64_t begin = std::max<std::int64_t>(offset, 0);
    if (end <= begin) continue;
    SlotWrite write;
    write.offset = begin;
    write.bytes.assign(copy[k].bytes.begin() + (begin - offset),
                       copy[k].bytes.begin() + (end - offset));
    writes.push_back(std::move(write));
  }
}

}  // namespace

std::optional<std::int64_t> FindMarkerWithin(std::span<const std::uint8_t> image,
                                             std::string_view marker, std::size_t limit) {
  return FindIn(image, marker, 0, std::min(limit, image.size()));
}

std::optional<std::int64_t> FindMarkerInBlocks(std::span<const std::uint8_t> image,
                                               std::string_view marker, std::int64_t start) {
  // A negative start counts as 0; a start at or past the end finds nothing.
  if (start < 0) start = 0;
  const auto size = static_cast<std::int64_t>(image.size());
  for (std::int64_t block = start; block < size; block += kMarkerBlockSize) {
    std::int64_t end = std::min<std::int64_t>(block + kMarkerBlockSize, size);
    if (auto found =
            FindIn(image, marker, static_cast<std::size_t>(block), static_cast<std::size_t>(end))) {
      return found;
    }
  }
  return std::nullopt;
}

int SlotCount(std::int64_t span, std::size_t recordSize) {
  if (span <= 0 || recordSize == 0) return 0;
  const auto size = static_cast<std::int64_t>(recordSize);
  std::int64_t whole = span / size;
  std::int64_t rest = span % size;
  // With 128-byte records, a span of 192 gives 2 (1.5 up to even), 320 gives 2 (2.5 down to even),
  // 200 gives 2 and 180 gives 1.
  if (2 * rest > size || (2 * rest == size && whole % 2 == 1)) ++whole;
  if (whole < 1) return 0;
  // Capped at 0x7FFF so the count fits the int16 fields it ends in.
  return static_cast<int>(std::min<std::int64_t>(whole, 0x7FFF));
}

LayoutResult FindSaveLayout(std::span<const std::uint8_t> image) {
  LayoutResult result;
  SaveLayout& layout = result.layout;
  layout.fileLength = image.size();
  layout.unitMarker = FindMarkerWithin(image, "UNIT", kUnitSearchLimit).value_or(-1);
  auto building = FindMarkerInBlocks(image, "BLDG", 0);
  if (!building) {
    result.error = LayoutError::kNoBuildingMarker;
    return result;
  }
  layout.buildingMarker = *building;
  // Eight bytes of the gap are not slot bytes: U = 100 and B = 492 leave 384 bytes, which is three
  // unit slots.
  result.unitSlots = SlotCount(layout.buildingMarker - layout.unitMarker - 8, kUnitRecordSize);
  // The map search begins six bytes past B, so a "MAP " earlier than that is ignored.
  auto map = FindMarkerInBlocks(image, "MAP ", layout.buildingMarker + 6);
  if (!map) {
    result.error = LayoutError::kNoMapMarker;
    return result;
  }
  layout.mapMarker = *map;
  result.buildingSlots =
      SlotCount(layout.mapMarker - layout.buildingMarker - 10, kBuildingRecordSize);
  // On too many slots the markers are kept but both counts stay 0, so reading sections with this
  // layout copies nothing.
  if (result.unitSlots > kMaxSlots) {
    result.error = LayoutError::kTooManyUnits;
  } else if (result.buildingSlots > kMaxSlots) {
    result.error = LayoutError::kTooManyBuildings;
  } else {
    layout.unitCount = static_cast<std::int16_t>(result.unitSlots);
    layout.buildingCount = static_cast<std::int16_t>(result.buildingSlots);
  }
  return result;
}

std::string ReadComment(std::span<const std::uint8_t> image) {
  std::string comment;
  // Stops at the first zero byte, after 50 bytes, or at the image end, whichever comes first.
  for (std::size_t i = kCommentOffset; i < kCommentOffset + kCommentSize && i < image.size(); ++i) {
    if (image[i] == 0) break;
    comment.push_back(static_cast<char>(image[i]));
  }
  return comment;
}

void ReadSections(std::span<const std::uint8_t> image, const SaveLayout& layout, Layout unitLayout,
                  Layout buildingLayout, SaveGame& game) {
  FillSection(image, game.units, layout.unitCount, unitLayout, &SaveLayout::UnitSlotOffset, layout);
  FillSection(image, game.buildings, layout.buildingCount, buildingLayout,
              &SaveLayout::BuildingSlotOffset, layout);
  game.layout = layout;
  game.loaded = true;
}

std::vector<SlotWrite> BuildWriteBack(const SaveGame& game, Layout unitLayout,
                                      Layout buildingLayout, std::uint64_t fileLength) {
  std::vector<SlotWrite> writes;
  // Units loaded for examining give no writes; buildings are always written, from whichever copy
  // their layout names.
  if (unitLayout == Layout::kEdit) {
    AppendWrites(game.units.EditCopy, game.layout.unitCount, &SaveLayout::UnitSlotOffset,
                 game.layout, fileLength, writes);
  }
  const auto& buildings =
      buildingLayout == Layout::kExamine ? game.buildings.ExamineCopy : game.buildings.EditCopy;
  AppendWrites(buildings, game.layout.buildingCount, &SaveLayout::BuildingSlotOffset, game.layout,
               fileLength, writes);
  return writes;
}

bool MarkersStillInPlace(std::span<const std::uint8_t> image, const SaveLayout& layout) {
  auto holds = [&](std::int64_t at, std::string_view marker) {
    return at >= 0 &&
           at + static_cast<std::int64_t>(marker.size()) <=
               static_cast<std::int64_t>(image.size()) &&
           std::memcmp(&image[at], marker.data(), marker.size()) == 0;
  };
  if (layout.unitMarker >= 0 && !holds(layout.unitMarker, "UNIT")) return false;
  return holds(layout.buildingMarker, "BLDG");
}

}  // namespace tavrik
