// Display orders of the unit and building lists over crafted record sets:
// the row order for every mode, the order of equal keys that the exchange
// pass gives, and the slots back in file order, byte for byte, afterwards.
#include "saveedit/format/sort_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrik {
namespace {

// Unit type names indexed by type number: 18 named types, padded to 31 entries with an "unknown"
// label that begins with byte 255, and entry 25 renamed. Types 31 and above fall outside the
// table.
const std::vector<std::string>& UnitNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {
        "Carryall",   "Thopter",  "Infantry",     "Troopers", "Soldier",    "Trooper",
        "Saboteur",   "Launcher", "Deviator",     "Tank",     "Siege Tank", "Devastator",
        "Sonic Tank", "Trike",    "Raider Trike", "Quad",     "Harvester",  "MCV"};
    n.resize(31, "\xFF-=Unknown=-");
    n[25] = "Sandworm(?)";
    return n;
  }();
  return names;
}

// Building type names for types 0..18; the last, type 18, is "Outpost".
const std::vector<std::string>& BuildingNames() {
  static const std::vector<std::string> names = {
      "Concrete", "Concrete4",  "Palace",   "Light Fctry", "Heavy Fctry", "Hi-Tech",  "IX",
      "WOR",      "Const Yard", "Windtrap", "Barracks",    "Starport",    "Refinery", "Repair",
      "Wall",     "Turret",     "R-Turret", "Spice Silo",  "Outpost"};
  return names;
}

// The fields the keys read; every other byte gets a pattern of its own so
// that a slot that was not put back exactly is noticed.
struct Rec {
  // Fields left out of a record stay 0, which is why the cases can use designated initialisers for
  // just the keys they test.
  int house = 0;
  int type = 0;
  int seq1 = 0;
  int hits = 0;
  int seq2 = 0;
  int house1 = 0;
  int house2 = 0;
};

struct Case {
  const char* name;
  int mode;
  int selectedHouse;
  std::vector<Rec> records;
  // 1-based record numbers in the order the rows are expected on screen.
  std::vector<std::int16_t> rowOrder;
};

// Builds one 128-byte slot per record. It first fills every byte from the slot and byte index, so
// no two slots match, then writes the key fields at their offsets.
std::vector<std::uint8_t> UnitSlots(const std::vector<Rec>& records) {
  std::vector<std::uint8_t> bytes(records.size() * 128);
  for (std::size_t k = 0; k < records.size(); ++k) {
    std::uint8_t* s = bytes.data() + k * 128;
    for (int i = 0; i < 128; ++i) s[i] = static_cast<std::uint8_t>(k * 31 + i * 7 + 1);
    const Rec& r = records[k];
    s[2] = static_cast<std::uint8_t>(r.seq1);
    s[4] = static_cast<std::uint8_t>(r.type);
    s[10] = static_cast<std::uint8_t>(r.house);
    s[11] = static_cast<std::uint8_t>(r.house1);
    s[13] = static_cast<std::uint8_t>(r.seq2);
    s[15] = static_cast<std::uint8_t>(r.house2);
    // Hits are stored as 16-bit little-endian, so a negative value keeps its two's-complement
    // bytes: -5 gives 0xFB, 0xFF.
    s[16] = static_cast<std::uint8_t>(r.hits & 0xFF);
    s[17] = static_cast<std::uint8_t>((r.hits >> 8) & 0xFF);
  }
  return bytes;
}

// Builds 88-byte building slots the same way. Buildings carry only Sequence1, type, house and
// hits, so seq2, house1 and house2 are not written.
std::vector<std::uint8_t> BuildingSlots(const std::vector<Rec>& records) {
  std::vector<std::uint8_t> bytes(records.size() * 88);
  for (std::size_t k = 0; k < records.size(); ++k) {
    std::uint8_t* s = bytes.data() + k * 88;
    for (int i = 0; i < 88; ++i) s[i] = static_cast<std::uint8_t>(k * 29 + i * 5 + 3);
    const Rec& r = records[k];
    s[0] = static_cast<std::uint8_t>(r.seq1);
    s[2] = static_cast<std::uint8_t>(r.type);
    s[8] = static_cast<std::uint8_t>(r.house);
    s[14] = static_cast<std::uint8_t>(r.hits & 0xFF);
    s[15] = static_cast<std::uint8_t>((r.hits >> 8) & 0xFF);
  }
  return bytes;
}

TEST(SortOrders, KeyComponents) {
  struct NumCase {
    int value;
    const char* text;
  };
  for (const NumCase& c : std::vector<NumCase>{{7, "    7"},
                                               {-5, "   -5"},
                                               {10, "   10"},
                                               {12345, "12345"},
                                               {-32768, "-3276"},
                                               {-1234, "-1234"},
                                               {0, "    0"}}) {
    // `Num5` right-aligns a number in five characters and keeps only the first five of a longer
    // text: -32768 gives "-3276".
    EXPECT_EQ(Num5(c.value), c.text) << c.value;
  }
  // `Name12` pads with spaces or cuts to exactly 12 characters; an empty name gives 12 spaces.
  EXPECT_EQ(Name12("Tank"), "Tank        ");
  EXPECT_EQ(Name12("Raider Trike!"), "Raider Trike");
  EXPECT_EQ(Name12(""), std::string(12, ' '));
}

// Record numbers below are 1-based positions in the list given.
const std::vector<Case>& UnitCases() {
  // In the mode 4 case, type 20 has a blank name and so comes first in house 0. Carryall (type 0),
  // Infantry (type 2) and Tank (type 9) follow, giving 2, 3, 4, 1, with house 1 last.
  static const std::vector<Case> cases = {
      {"mode 0 keeps file order", 0, 0, {{.seq1 = 9}, {.seq1 = 1}, {.seq1 = 5}}, {1, 2, 3}},
      // Equal keys: the exchange pass swaps records 1 and 2 through record 3.
      {"mode 1 Sequence1, equal keys by the pass",
       1,
       0,
       {{.seq1 = 1}, {.seq1 = 1}, {.seq1 = 0}, {.seq1 = 2}},
       {3, 2, 1, 4}},
      {"mode 2 Sequence2", 2, 0, {{.seq2 = 5}, {.seq2 = 3}, {.seq2 = 9}}, {2, 1, 3}},
      {"mode 3 house then Sequence1",
       3,
       0,
       {{.house = 1, .seq1 = 5},
        {.house = 0, .seq1 = 9},
        {.house = 1, .seq1 = 2},
        {.house = 0, .seq1 = 1}},
       {4, 2, 3, 1}},
      // Types 18 and above have a blank name here, ahead of every named type.
      {"mode 4 house, name of types 0..17, Sequence1",
       4,
       0,
       {{.house = 0, .type = 9, .seq1 = 1},
        {.house = 0, .type = 20, .seq1 = 5},
        {.house = 0, .type = 0, .seq1 = 3},
        {.house = 0, .type = 2},
        {.house = 1, .type = 25}},
       {2, 3, 4, 1, 5}},
      {"mode 5 type then house, Sequence1 ignored",
       5,
       0,
       {{.house = 1, .type = 9, .seq1 = 0},
        {.house = 0, .type = 2, .seq1 = 9},
        {.house = 0, .type = 9},
        {.house = 0, .type = 2, .seq1 = 1}},
       {2, 4, 3, 1}},
      // House 2 on top, then 0, 1, 3 and 255 (on-top value 256); the unnamed
      // label (character 255) after every named type; type 31 blank.
      {"mode 6 house 2 on top, every name of 0..30",
       6,
       2,
       {{.house = 0, .type = 9, .seq1 = 4},
        {.house = 2, .type = 20},
        {.house = 2, .type = 13},
        {.house = 1, .type = 0},
        {.house = 255, .type = 0},
        {.house = 2, .type = 25},
        {.house = 3, .type = 31},
        {.house = 0, .type = 9, .seq1 = 0}},
       {6, 3, 2, 8, 1, 4, 7, 5}},
      {"mode 6 blank name of type 31 first within a house",
       6,
       0,
       {{.house = 0, .type = 0}, {.house = 0, .type = 31}, {.house = 1, .type = 40}},
       {2, 1, 3}},
      {"mode 7 HouseID1 then HouseID2",
       7,
       0,
       {{.house1 = 1, .house2 = 2}, {.house1 = 0, .house2 = 5}, {.house1 = 1, .house2 = 0}},
       {2, 3, 1}},
      // Hit points compare as texts: 7 < -5 < 10 < 500 < -32768 ("-3276").
      {"mode 8 hits as text, house, type",
       8,
       0,
       {{.house = 1, .hits = 7},
        {.hits = -5},
        {.hits = 10},
        {.hits = -32768},
        {.hits = 500},
        {.house = 0, .hits = 7}},
       {6, 1, 2, 3, 5, 4}},
      // Thirteen records, many equal keys: the gaps 6, 3 and 1 of the pass
      // decide the order within each key (a stable sort would give
      // 2 4 5 6 3 9 11 12 8 1 7 10 13).
      {"mode 7 equal keys over three gaps",
       7,
       0,
       {{.house1 = 2, .house2 = 1},
        {.house1 = 0, .house2 = 0},
        {.house1 = 1, .house2 = 1},
        {.house1 = 0, .house2 = 0},
        {.house1 = 1, .house2 = 0},
        {.house1 = 1, .house2 = 0},
        {.house1 = 2, .house2 = 1},
        {.house1 = 2, .house2 = 0},
        {.house1 = 1, .house2 = 1},
        {.house1 = 2, .house2 = 1},
        {.house1 = 1, .house2 = 1},
        {.house1 = 1, .house2 = 1},
        {.house1 = 2, .house2 = 1}},
       {4, 2, 6, 5, 3, 11, 9, 12, 8, 1, 7, 10, 13}},
      {"no records", 3, 0, {}, {}},
      {"one record", 8, 0, {{.hits = 3}}, {1}},
  };
  return cases;
}

const std::vector<Case>& BuildingCases() {
  static const std::vector<Case> cases = {
      {"mode 0 keeps file order", 0, 0, {{.house = 3}, {.house = 1}}, {1, 2}},
      {"mode 1 house, equal keys by the pass",
       1,
       0,
       {{.house = 2}, {.house = 0}, {.house = 1}, {.house = 0}},
       {2, 4, 3, 1}},
      // House 1 on top; type 18 ("Outpost") has a blank name in this key.
      {"mode 2 house 1 on top, names of types 0..17",
       2,
       1,
       {{.house = 1, .type = 18},
        {.house = 1, .type = 8},
        {.house = 0, .type = 0},
        {.house = 255, .type = 2},
        {.house = 1, .type = 9}},
       {1, 2, 5, 3, 4}},
      {"mode 3 house, name, Sequence1",
       3,
       1,
       {{.house = 1, .type = 12, .seq1 = 5},
        {.house = 0, .type = 12, .seq1 = 1},
        {.house = 1, .type = 12, .seq1 = 2},
        {.house = 1, .type = 3}},
       {2, 4, 3, 1}},
      {"mode 4 hits as text, house, type",
       4,
       0,
       {{.hits = 10}, {.hits = -5}, {.house = 1, .hits = 7}, {.house = 0, .hits = 7}},
       {4, 3, 2, 1}},
  };
  return cases;
}

// Sorts a copy of the crafted slots. The check is twofold: the returned row order must match, and
// the slots must be back in file order afterwards.
void CheckCase(SlotKind kind, const Case& c) {
  const int size = kind == SlotKind::kUnit ? 128 : 88;
  const auto original = kind == SlotKind::kUnit ? UnitSlots(c.records) : BuildingSlots(c.records);
  auto slots = original;
  const SortContext context{c.selectedHouse,
                            kind == SlotKind::kUnit ? UnitNames() : BuildingNames()};
  const auto order =
      SortSlots(kind, c.mode, slots, size, static_cast<int>(c.records.size()), context);
  EXPECT_EQ(order, c.rowOrder) << c.name;
  EXPECT_EQ(slots, original) << c.name << ": slots not back in file order";
}

TEST(SortOrders, UnitModes) {
  for (const Case& c : UnitCases()) CheckCase(SlotKind::kUnit, c);
}

TEST(SortOrders, BuildingModes) {
  for (const Case& c : BuildingCases()) CheckCase(SlotKind::kBuilding, c);
}

TEST(SortOrders, BuildingModesFiveToEightKeepFileOrder) {
  // Under mode 4, the hit-point texts "    7", "   -3", "  100" and "  900" give 3, 2, 4, 1. This
  // shows the records are not already in key order, so file order from modes 5..8 is meaningful.
  const std::vector<Rec> records = {{.house = 4, .type = 9, .hits = 900},
                                    {.house = 0, .type = 1, .hits = -3},
                                    {.house = 2, .type = 18, .hits = 7},
                                    {.house = 1, .type = 0, .hits = 100}};
  const auto original = BuildingSlots(records);
  auto slots = original;
  const SortContext context{0, BuildingNames()};
  ASSERT_EQ(SortSlots(SlotKind::kBuilding, 4, slots, 88, 4, context),
            (std::vector<std::int16_t>{3, 2, 4, 1}));
  for (int mode = 5; mode <= 8; ++mode) {
    // Building modes 5 to 8 leave the rows in file order and still restore the slots each time.
    EXPECT_EQ(SortSlots(SlotKind::kBuilding, mode, slots, 88, 4, context),
              (std::vector<std::int16_t>{1, 2, 3, 4}))
        << mode;
    EXPECT_EQ(slots, original) << mode;
  }
}

// A full section of 100 records, every mode: the order is a permutation
// sorted by the mode's key, and the slots end byte for byte as they began.
TEST(SortOrders, FullSectionIsAPermutationInKeyOrder) {
  std::vector<Rec> records;
  for (int k = 0; k < 100; ++k) {
    // These patterns go past the named types (up to 32) and past the selected house (up to 5). Hit
    // points range over -2000..1999, so negative texts and the unknown label are both exercised.
    records.push_back({.house = (k * 7) % 6,
                       .type = (k * 11) % 33,
                       .seq1 = (k * 13) % 17,
                       .hits = (k * 997) % 4000 - 2000,
                       .seq2 = (k * 3) % 5,
                       .house1 = k % 3,
                       .house2 = (k * 5) % 4});
  }
  for (SlotKind kind : {SlotKind::kUnit, SlotKind::kBuilding}) {
    const int size = kind == SlotKind::kUnit ? 128 : 88;
    const auto original = kind == SlotKind::kUnit ? UnitSlots(records) : BuildingSlots(records);
    const SortContext context{2, kind == SlotKind::kUnit ? UnitNames() : BuildingNames()};
    for (int mode = 0; mode <= 8; ++mode) {
      auto slots = original;
      // Each mode starts from a fresh copy of the slots, so a fault in one mode cannot change the
      // input of the next.
      const auto order = SortSlots(kind, mode, slots, size, 100, context);
      ASSERT_EQ(slots, original);
      std::vector<bool> seen(101, false);
      std::string previous;
      for (std::size_t row = 0; row < order.size(); ++row) {
        const int n = order[row];
        // The range is checked before `seen` is indexed. `seen` has 101 entries so the 1-based
        // numbers index it directly.
        ASSERT_TRUE(n >= 1 && n <= 100 && !seen[n]);
        seen[n] = true;
        std::span<const std::uint8_t> slot(original.data() + (n - 1) * size, size);
        // The key is rebuilt from the untouched original slot and its record number. Consecutive
        // keys must not decrease under plain string comparison.
        const std::string key = kind == SlotKind::kUnit ? UnitSortKey(mode, slot, n, context)
                                                        : BuildingSortKey(mode, slot, n, context);
        EXPECT_LE(previous, key) << "mode " << mode << " row " << row;
        previous = key;
      }
    }
  }
}

// The section forms work on the EditCopy itself and fill RowOrder[1..count].
TEST(SortOrders, SectionFormsFillRowOrderAndKeepTheCopy) {
  // Entry 6 is the first mode 6 case and entry 1 is the mode 1 case with equal keys. Both are
  // loaded into a 1-based `EditCopy` so that the results can be compared with `SortSlots`.
  for (const Case& c : {UnitCases()[6], UnitCases()[1]}) {
    UnitSection section;
    section.count = static_cast<std::int16_t>(c.records.size());
    const auto bytes = UnitSlots(c.records);
    for (int k = 1; k <= section.count; ++k) {
      std::copy_n(bytes.begin() + (k - 1) * 128, 128, section.EditCopy[k].bytes.begin());
    }
    const auto before = section.EditCopy;
    // The section form must give the same row order as `SortSlots`, in `RowOrder[1..count]`, and
    // leave the `EditCopy` bytes as they were.
    SortUnits(section, c.mode, SortContext{c.selectedHouse, UnitNames()});
    EXPECT_EQ(std::vector<std::int16_t>(section.RowOrder.begin() + 1,
                                        section.RowOrder.begin() + 1 + section.count),
              c.rowOrder)
        << c.name;
    EXPECT_TRUE(section.EditCopy == before) << c.name;
  }
  BuildingSection buildings;
  buildings.count = 3;
  buildings.EditCopy[1].SetHouseID0(2);
  buildings.EditCopy[2].SetHouseID0(0);
  buildings.EditCopy[3].SetHouseID0(1);
  // Building mode 1 sorts by house alone. Houses 2, 0 and 1 give rows 2, 3, 1, while slot 1 still
  // holds house 2.
  SortBuildings(buildings, 1, SortContext{0, BuildingNames()});
  EXPECT_EQ(buildings.RowOrder[1], 2);
  EXPECT_EQ(buildings.RowOrder[2], 3);
  EXPECT_EQ(buildings.RowOrder[3], 1);
  EXPECT_EQ(buildings.EditCopy[1].HouseID0(), 2);
}

}  // namespace
}  // namespace tavrik
