// The save image: marker search, slot counts, the copies and the write-back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "saveedit/format/save_game.h"

namespace tavrik {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& image, std::size_t at, std::string_view text) {
  // resize fills any gap with zero bytes before the text is copied in.
  if (image.size() < at + text.size()) image.resize(at + text.size());
  std::memcpy(&image[at], text.data(), text.size());
}

// A save image with `units` unit slots after "UNIT" at `unitAt` and
// `buildings` building slots after "BLDG"; slot bytes carry their record
// number so misplaced reads show.
Bytes MakeImage(int units, int buildings, std::size_t unitAt = 100) {
  // The comment sits at byte 20, unit slots start 6 bytes after "UNIT" and building slots 8 after
  // "BLDG". Then come "MAP " and 300 filler bytes.
  Bytes image(unitAt, 0);
  Put(image, 20, "A comment");
  Put(image, unitAt, "UNIT");
  std::size_t at = unitAt + 6;
  // The two extra 0xEE bytes end each slot run, so the span before the next marker is a little
  // over a whole number of slots.
  image.resize(at + units * kUnitRecordSize + 2, 0xEE);
  for (int k = 1; k <= units; ++k) {
    std::size_t slot = at + (k - 1) * kUnitRecordSize;
    for (std::size_t i = 0; i < kUnitRecordSize; ++i)
      image[slot + i] = static_cast<std::uint8_t>(k);
  }
  std::size_t b = image.size();
  Put(image, b, "BLDG");
  image.resize(b + 8 + buildings * kBuildingRecordSize + 2, 0xEE);
  for (int k = 1; k <= buildings; ++k) {
    std::size_t slot = b + 8 + (k - 1) * kBuildingRecordSize;
    for (std::size_t i = 0; i < kBuildingRecordSize; ++i) {
      image[slot + i] = static_cast<std::uint8_t>(100 + k);
    }
  }
  Put(image, image.size(), "MAP ");
  image.resize(image.size() + 300, 0x11);
  return image;
}

TEST(SlotCount, RoundsToNearestWithHalvesToEven) {
  struct Case {
    std::int64_t span;
    std::size_t size;
    int expected;
  };
  // Each span over size is rounded to the nearest count, with halves going to the even count. So
  // 192/128 = 1.5 gives 2, 320/128 = 2.5 gives 2 and 448/128 = 3.5 gives 4. 64/128 = 0.5 gives 0,
  // a negative span gives 0, and 442/88 gives 5.
  const Case cases[] = {
      {128, 128, 1},          {128 + 64, 128, 2},     {3 * 128 + 64, 128, 4},
      {2 * 128 + 64, 128, 2}, {2 * 128 + 65, 128, 3}, {2 * 128 + 63, 128, 2},
      {64, 128, 0},           {65, 128, 1},           {0, 128, 0},
      {-20, 128, 0},          {88 * 5 + 2, 88, 5},    {88 + 44, 88, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlotCount(c.span, c.size), c.expected) << c.span << " / " << c.size;
  }
}

TEST(MarkerSearch, UnitOnlyInFirstThousandBytes) {
  Bytes image(2000, 0);
  Put(image, 1000, "UNIT");
  EXPECT_FALSE(FindMarkerWithin(image, "UNIT", kUnitSearchLimit));
  // The marker may start at most 4 bytes before the limit, so that it ends at byte 999.
  Put(image, 996, "UNIT");  // ends at byte 999: still inside
  EXPECT_EQ(FindMarkerWithin(image, "UNIT", kUnitSearchLimit), 996);
}

TEST(MarkerSearch, BlockScanMissesStraddlingMarkerAndTakesNextWholeOne) {
  Bytes image(3000, 0);
  // The scan takes 1000-byte blocks from its start offset and matches only within a block. From 0,
  // block 0 covers bytes 0 to 999, and this marker spans 998 to 1001.
  Put(image, 998, "BLDG");  // "BL" in block 0, "DG" in block 1
  EXPECT_FALSE(FindMarkerInBlocks(image, "BLDG", 0));
  Put(image, 2500, "BLDG");
  EXPECT_EQ(FindMarkerInBlocks(image, "BLDG", 0), 2500);
  // Blocks start where the scan starts: from 10 the marker at 998 is whole.
  EXPECT_EQ(FindMarkerInBlocks(image, "BLDG", 10), 998);
}

TEST(MarkerSearch, IsCaseSensitiveAndFirstMatchWins) {
  Bytes image(500, 0);
  // The lower-case marker is no match.
  Put(image, 100, "bldg");
  EXPECT_FALSE(FindMarkerInBlocks(image, "BLDG", 0));
  Put(image, 200, "BLDG");
  Put(image, 300, "BLDG");
  EXPECT_EQ(FindMarkerInBlocks(image, "BLDG", 0), 200);
}

TEST(SaveLayoutSearch, FindsMarkersAndCounts) {
  Bytes image = MakeImage(7, 3);
  LayoutResult result = FindSaveLayout(image);
  ASSERT_EQ(result.error, LayoutError::kNone);
  EXPECT_EQ(result.layout.unitMarker, 100);
  // The unit marker plus 6: 100 + 6 = 106.
  EXPECT_EQ(result.layout.UnitSlotStart(), 106);
  EXPECT_EQ(result.layout.unitCount, 7);
  EXPECT_EQ(result.layout.buildingCount, 3);
  EXPECT_EQ(result.layout.BuildingSlotStart(), result.layout.buildingMarker + 8);
}

TEST(SaveLayoutSearch, ReportsMissingMarkersAndTooManySlots) {
  Bytes noBuilding(600, 0);
  // The "UNIT" is there but no "BLDG", which is the error reported.
  Put(noBuilding, 10, "UNIT");
  EXPECT_EQ(FindSaveLayout(noBuilding).error, LayoutError::kNoBuildingMarker);

  Bytes noMap = MakeImage(2, 2);
  // 304 is the 4 bytes of "MAP " plus the 300 filler bytes.
  noMap.resize(noMap.size() - 304);  // cut "MAP " and what follows
  EXPECT_EQ(FindSaveLayout(noMap).error, LayoutError::kNoMapMarker);
  // "MAP " before the building marker is not looked at.
  Bytes mapFirst = noMap;
  Put(mapFirst, 50, "MAP ");
  EXPECT_EQ(FindSaveLayout(mapFirst).error, LayoutError::kNoMapMarker);

  // 100 slots is the most accepted for either kind, and 101 is refused.
  EXPECT_EQ(FindSaveLayout(MakeImage(101, 1)).error, LayoutError::kTooManyUnits);
  EXPECT_EQ(FindSaveLayout(MakeImage(1, 101)).error, LayoutError::kTooManyBuildings);
  EXPECT_EQ(FindSaveLayout(MakeImage(100, 100)).error, LayoutError::kNone);
  // An empty image reports the missing building marker first.
  EXPECT_EQ(FindSaveLayout(Bytes{}).error, LayoutError::kNoBuildingMarker);
}

TEST(SaveLayoutSearch, MissingUnitMarkerStartsUnitsAtOffsetFive) {
  // With "UNIT" past the search limit the unit marker is -1, and slots are taken from offset 5 up
  // to the building marker.
  Bytes image = MakeImage(2, 1, 1200);  // "UNIT" beyond byte 999
  LayoutResult result = FindSaveLayout(image);
  ASSERT_EQ(result.error, LayoutError::kNone);
  EXPECT_EQ(result.layout.unitMarker, -1);
  EXPECT_EQ(result.layout.UnitSlotStart(), 5);
  EXPECT_EQ(result.layout.unitCount, SlotCount(result.layout.buildingMarker + 1 - 8, 128));
}

TEST(Comment, StopsAtFirstZeroOrAfterFiftyBytes) {
  Bytes image(100, 0);
  // The comment starts at byte 20 and stops at the first zero. At most 50 bytes are read, and
  // fewer when the image ends first: 30 bytes give 10.
  Put(image, 20, "Harvest run");
  EXPECT_EQ(ReadComment(image), "Harvest run");
  Bytes full(100, 'x');
  EXPECT_EQ(ReadComment(full), std::string(50, 'x'));
  Bytes empty(100, 'x');
  empty[20] = 0;
  EXPECT_EQ(ReadComment(empty), "");
  Bytes shortImage(30, 'y');
  EXPECT_EQ(ReadComment(shortImage), std::string(10, 'y'));
}

// Hits are a signed little-endian 16-bit value at bytes 16 and 17 in a unit and 14 and 15 in a
// building. 500 is 0x01F4, and -32768 is 0x8000.
TEST(Records, FieldsAreLittleEndianAndHitsSigned) {
  UnitRecord unit;
  unit.SetHits(500);
  EXPECT_EQ(unit.bytes[16], 0xF4);
  EXPECT_EQ(unit.bytes[17], 0x01);
  unit.SetHits(-2);
  EXPECT_EQ(unit.Hits(), -2);
  unit.SetTypeNum(9);
  unit.SetHouseID0(3);
  EXPECT_EQ(unit.bytes[4], 9);
  EXPECT_EQ(unit.bytes[10], 3);
  BuildingRecord building;
  building.SetHits(-32768);
  EXPECT_EQ(building.bytes[14], 0x00);
  EXPECT_EQ(building.bytes[15], 0x80);
  building.SetTypeNum(18);
  building.SetHouseID0(4);
  EXPECT_EQ(building.bytes[2], 18);
  EXPECT_EQ(building.bytes[8], 4);
}

TEST(ReadSections, FillsTheCopyTheLayoutNamesAndClearsEditTags) {
  Bytes image = MakeImage(3, 2);
  LayoutResult found = FindSaveLayout(image);
  SaveGame game;
  game.units.Tagged[2] = -1;
  game.buildings.Tagged[1] = -1;
  // Units go to the edit copy and buildings to the examine copy. Slot bytes carry the record
  // number, 3 for unit 3 and 100 + 2 for building 2. Only the section read into the edit copy has
  // its tags cleared.
  ReadSections(image, found.layout, Layout::kEdit, Layout::kExamine, game);
  EXPECT_EQ(game.units.count, 3);
  EXPECT_EQ(game.units.EditCopy[3].bytes[0], 3);
  EXPECT_EQ(game.units.ExamineCopy[3].bytes[0], 0);
  EXPECT_EQ(game.units.Tagged[2], 0);
  EXPECT_EQ(game.buildings.ExamineCopy[2].bytes[87], 102);
  EXPECT_EQ(game.buildings.EditCopy[2].bytes[87], 0);
  EXPECT_EQ(game.buildings.Tagged[1], -1);  // examine load keeps the tags
}

Bytes Apply(Bytes image, const std::vector<SlotWrite>& writes) {
  // Each write copies its bytes over a copy of the image at its offset. The offsets are trusted to
  // fit.
  for (const SlotWrite& w : writes) std::memcpy(&image[w.offset], w.bytes.data(), w.bytes.size());
  return image;
}

TEST(WriteBack, UnchangedCopiesGiveTheSameImage) {
  Bytes image = MakeImage(5, 4);
  SaveGame game;
  ReadSections(image, FindSaveLayout(image).layout, Layout::kEdit, Layout::kEdit, game);
  // Reading then writing back with no edits must reproduce the image exactly.
  EXPECT_EQ(Apply(image, BuildWriteBack(game, Layout::kEdit, Layout::kEdit, image.size())), image);
}

TEST(WriteBack, OnlyEditedBytesChange) {
  Bytes image = MakeImage(5, 4);
  SaveGame game;
  ReadSections(image, FindSaveLayout(image).layout, Layout::kEdit, Layout::kEdit, game);
  game.units.EditCopy[2].SetHits(500);
  Bytes after = Apply(image, BuildWriteBack(game, Layout::kEdit, Layout::kEdit, image.size()));
  // Only the two hits bytes of unit slot 2 may differ, holding 500 as 0xF4 then 0x01.
  std::int64_t hits = game.layout.UnitSlotOffset(2) + 16;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (static_cast<std::int64_t>(i) == hits) {
      EXPECT_EQ(after[i], 0xF4);
    } else if (static_cast<std::int64_t>(i) == hits + 1) {
      EXPECT_EQ(after[i], 0x01);
    } else {
      ASSERT_EQ(after[i], image[i]) << "byte " << i;
    }
  }
}

TEST(WriteBack, ExamineLayoutsWriteNoUnitsAndTheBuildingExamineCopy) {
  Bytes image = MakeImage(2, 2);
  SaveGame game;
  ReadSections(image, FindSaveLayout(image).layout, Layout::kExamine, Layout::kExamine, game);
  game.units.EditCopy[1].SetHits(1);
  game.buildings.EditCopy[1].SetHits(1);
  auto writes = BuildWriteBack(game, Layout::kExamine, Layout::kExamine, image.size());
  // Under examine layouts units are not written at all. The two writes are the building slots,
  // taken from the examine copy, so the edit-copy changes never reach the image.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].offset, game.layout.BuildingSlotOffset(1));
  EXPECT_EQ(Apply(image, writes), image);
}

TEST(WriteBack, NeverWritesPastTheEndOfTheFile) {
  // "MAP " right at the end: the rounded count reaches past it.
  Bytes image(60, 0);
  Put(image, 0, "BLDG");
  // The slot area from 8 up to "MAP " at 146 is 138 bytes, yet the count comes out as 2. A second
  // 88-byte slot would end at 184, past the 150-byte image, and each write must stay inside it.
  image.resize(8 + 88 + 50, 0);
  Put(image, image.size(), "MAP ");
  LayoutResult found = FindSaveLayout(image);
  ASSERT_EQ(found.error, LayoutError::kNone);
  ASSERT_EQ(found.layout.buildingCount, 2);
  SaveGame game;
  ReadSections(image, found.layout, Layout::kEdit, Layout::kEdit, game);
  for (const SlotWrite& w : BuildWriteBack(game, Layout::kEdit, Layout::kEdit, image.size())) {
    EXPECT_LE(w.offset + static_cast<std::int64_t>(w.bytes.size()),
              static_cast<std::int64_t>(image.size()));
  }
}

TEST(WriteBack, MarkerCheckSeesAMovedLayout) {
  Bytes image = MakeImage(3, 3);
  SaveLayout layout = FindSaveLayout(image).layout;
  EXPECT_TRUE(MarkersStillInPlace(image, layout));
  Bytes moved = image;
  // Four bytes inserted before the first marker move every marker, so the check fails.
  moved.insert(moved.begin() + 50, 4, 0);
  EXPECT_FALSE(MarkersStillInPlace(moved, layout));
  // Cutting two bytes into "BLDG" leaves that marker incomplete.
  Bytes truncated(image.begin(), image.begin() + layout.buildingMarker + 2);
  EXPECT_FALSE(MarkersStillInPlace(truncated, layout));
}

}  // namespace
}  // namespace tavrik
