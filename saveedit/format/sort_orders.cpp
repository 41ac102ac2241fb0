/*
 * Builds display orders for the unit and building lists while leaving every record where it was.
 * Each mode turns a slot into a byte-string key. SortWithOrigins runs SortPass on those keys,
 * exchanging slots together with the position each one started at. It then copies out those
 * carried positions as the row order and runs a second pass, keyed on the start position, that
 * restores file order. SortSection applies this to a Section's EditCopy and writes RowOrder and
 * Origin; SortSlots does the same over a flat byte buffer and returns the order.
 */
#include "saveedit/format/sort_orders.h"

#include <algorithm>
#include <string>

namespace tavrik {
namespace {

// Byte offsets of the key fields.
namespace unit_field {
constexpr int kSequence1 = 2;
constexpr int kTypeNum = 4;
constexpr int kHouseID0 = 10;
constexpr int kHouseID1 = 11;
constexpr int kSequence2 = 13;
constexpr int kHouseID2 = 15;
constexpr int kHits = 16;
}  // namespace unit_field

namespace building_field {
constexpr int kSequence1 = 0;
constexpr int kTypeNum = 2;
constexpr int kHouseID0 = 8;
constexpr int kHits = 14;
}  // namespace building_field

// An offset past the slot reads as 0, so keys stay defined for slots shorter than a full record.
std::uint8_t ByteAt(std::span<const std::uint8_t> slot, int offset) {
  return offset < static_cast<int>(slot.size()) ? slot[offset] : 0;
}

int HitsAt(std::span<const std::uint8_t> slot, int offset) {
  // Little-endian, then read as signed: bytes 0xFE 0xFF give -2.
  const auto raw =
      static_cast<std::uint16_t>(ByteAt(slot, offset) | (ByteAt(slot, offset + 1) << 8));
  return static_cast<std::int16_t>(raw);
}

void AppendByte(std::string& key, std::uint8_t value) {
  key.push_back(static_cast<char>(value));
}

// A house byte with the selected house first: 0 for the selected house,
// otherwise the byte + 1 (1..256). Two key bytes, high first, so that the
// plain byte comparison orders the values.
void AppendOnTop(std::string& key, std::uint8_t house, int selectedHouse) {
  // With house 3 selected, house 3 gives bytes 00 00, house 0 gives 00 01 and house 255 gives 01
  // 00.
  const int value = house == selectedHouse ? 0 : house + 1;
  key.push_back(static_cast<char>(value >> 8));
  key.push_back(static_cast<char>(value & 0xFF));
}

// The type name for the name component, or blank past `lastNamed`.
std::string TypeName12(std::uint8_t type, int lastNamed, const SortContext& context) {
  // Unit mode 4 and building modes 2 and 3 pass 17, unit mode 6 passes 30; a type number past the
  // supplied names is blank too.
  if (type > lastNamed || type >= static_cast<int>(context.typeNames.size())) return Name12("");
  return Name12(context.typeNames[type]);
}

}  // namespace

std::string Num5(int value) {
  const std::string digits = std::to_string(value);
  // A value of five or more characters keeps its first five: 123456 becomes "12345", while 42
  // becomes "   42".
  if (digits.size() >= 5) return digits.substr(0, 5);
  return std::string(5 - digits.size(), ' ') + digits;
}

std::string Name12(std::string_view name) {
  // Every name takes exactly 12 bytes, so the key byte that follows always sits at the same place.
  std::string text(name.substr(0, std::min<std::size_t>(name.size(), 12)));
  text.resize(12, ' ');
  return text;
}

void SortPass(int count, const std::function<bool(int, int)>& greater,
              const std::function<void(int, int)>& exchange) {
  // The gap halves each round; 9 records use gaps 4, 2 and 1. The final gap-1 round repeats
  // exchange passes until one swaps nothing, which leaves the positions in key order.
  int gap = count / 2;
  while (gap > 0) {
    int limit = count - gap;
    int last = 0;
    do {
      last = 0;
      for (int j = 1; j <= limit; ++j) {
        if (greater(j, j + gap)) {
          exchange(j, j + gap);
          last = j;
        }
      }
      // Nothing past the last exchange moved, so the next pass over this gap stops gap positions
      // earlier; a pass with no exchange sets last to 0 and ends the round.
      limit = last - gap;
    } while (last != 0);
    gap /= 2;
  }
}

std::string UnitSortKey(int mode, std::span<const std::uint8_t> slot, int origin,
                        const SortContext& context) {
  using namespace unit_field;
  std::string key;
  // Keys compare as std::string, whose char traits order bytes as unsigned, so a byte of 200 sorts
  // after one of 100.
  switch (mode) {
    case 0:
      key = Num5(origin);
      break;
    case 1:
      AppendByte(key, ByteAt(slot, kSequence1));
      break;
    case 2:
      AppendByte(key, ByteAt(slot, kSequence2));
      break;
    case 3:
      AppendByte(key, ByteAt(slot, kHouseID0));
      AppendByte(key, ByteAt(slot, kSequence1));
      break;
    case 4:
      AppendByte(key, ByteAt(slot, kHouseID0));
      key += TypeName12(ByteAt(slot, kTypeNum), 17, context);
      AppendByte(key, ByteAt(slot, kSequence1));
      break;
    case 5:
      AppendByte(key, ByteAt(slot, kTypeNum));
      AppendByte(key, ByteAt(slot, kHouseID0));
      break;
    case 6:
      AppendOnTop(key, ByteAt(slot, kHouseID0), context.selectedHouse);
      key += TypeName12(ByteAt(slot, kTypeNum), 30, context);
      AppendByte(key, ByteAt(slot, kSequence1));
      break;
    case 7:
      AppendByte(key, ByteAt(slot, kHouseID1));
      AppendByte(key, ByteAt(slot, kHouseID2));
      break;
    case 8:
      // Hits enter the key as Num5 text and are compared character by character, not as numbers.
      key = Num5(HitsAt(slot, kHits));
      AppendByte(key, ByteAt(slot, kHouseID0));
      AppendByte(key, ByteAt(slot, kTypeNum));
      break;
    // An unknown mode leaves every key empty; all keys compare equal, SortPass never exchanges,
    // and the rows stay in file order.
    default:
      break;
  }
  return key;
}

std::string BuildingSortKey(int mode, std::span<const std::uint8_t> slot, int origin,
                            const SortContext& context) {
  using namespace building_field;
  std::string key;
  switch (mode) {
    case 0:
      key = Num5(origin);
      break;
    case 1:
      AppendByte(key, ByteAt(slot, kHouseID0));
      break;
    case 2:
      AppendOnTop(key, ByteAt(slot, kHouseID0), context.selectedHouse);
      key += TypeName12(ByteAt(slot, kTypeNum), 17, context);
      AppendByte(key, ByteAt(slot, kSequence1));
      break;
    case 3:
      AppendByte(key, ByteAt(slot, kHouseID0));
      key += TypeName12(ByteAt(slot, kTypeNum), 17, context);
      AppendByte(key, ByteAt(slot, kSequence1));
      break;
    case 4:
      key = Num5(HitsAt(slot, kHits));
      AppendByte(key, ByteAt(slot, kHouseID0));
      AppendByte(key, ByteAt(slot, kTypeNum));
      break;
    default:  // modes 5..8 have no key: every record compares equal
      break;
  }
  return key;
}

namespace {

// Both sorts over positions 1..count: a pass on the requested mode, the
// carried origins read off as the display order, then a pass on the
// origin that puts every slot back at its record number.
template <typename SlotAt, typename Exchange>
void SortWithOrigins(SlotKind kind, int mode, int count, std::span<int> origin,
                     const SortContext& context, SlotAt slotAt, Exchange exchangeSlots,
                     std::span<std::int16_t> rowOrder) {
  // Positions are 1-based; index 0 of origin is unused.
  for (int i = 1; i <= count; ++i) origin[i] = i;
  auto keyAt = [&](int passMode, int position) {
    // Keys are rebuilt on every comparison from the slot now at that position, so mode 0 sees the
    // origin that travelled with the slot.
    return kind == SlotKind::kUnit
               ? UnitSortKey(passMode, slotAt(position), origin[position], context)
               : BuildingSortKey(passMode, slotAt(position), origin[position], context);
  };
  auto exchange = [&](int i, int j) {
    exchangeSlots(i, j);
    // Moving origins along with the slots is what lets both the row order and the restoring pass
    // follow each record.
    std::swap(origin[i], origin[j]);
  };
  auto passFor = [&](int passMode) {
    SortPass(
        count, [&](int i, int j) { return keyAt(passMode, i) > keyAt(passMode, j); }, exchange);
  };
  passFor(mode);
  // Row c shows the record that began at position origin[c]; it is stored at index c - 1.
  for (int c = 1; c <= count; ++c) rowOrder[c - 1] = static_cast<std::int16_t>(origin[c]);
  // Mode 0 keys are the origins as right-aligned text. Being distinct and at most 100, their text
  // order is their numeric order, so this pass returns every slot to its starting position.
  passFor(0);
}

template <typename Record>
void SortSection(SlotKind kind, Section<Record>& section, int mode, const SortContext& context) {
  // Clamped to 0..100 so the loops stay inside the section arrays.
  const int count = std::clamp<int>(section.count, 0, kMaxSlots);
  std::vector<int> origin(count + 1);
  std::vector<std::int16_t> rowOrder(count);
  SortWithOrigins(
      kind, mode, count, origin, context,
      [&](int position) { return std::span<const std::uint8_t>(section.EditCopy[position].bytes); },
      [&](int i, int j) { std::swap(section.EditCopy[i], section.EditCopy[j]); }, rowOrder);
  for (int c = 1; c <= count; ++c) {
    section.RowOrder[c] = rowOrder[c - 1];
    // After the restoring pass slot c is record c again, so Origin is reset to the identity.
    section.Origin[c] = static_cast<std::int16_t>(c);
  }
}

}  // namespace

std::vector<std::int16_t> SortSlots(SlotKind kind, int mode, std::span<std::uint8_t> slots,
                                    int slotSize, int count, const SortContext& context) {
  // The count is cut to the number of whole slots the buffer holds; max(slotSize, 1) keeps the
  // division away from zero.
  count = std::max(0, std::min(count, static_cast<int>(slots.size()) / std::max(slotSize, 1)));
  std::vector<int> origin(count + 1);
  std::vector<std::int16_t> rowOrder(count);
  SortWithOrigins(
      kind, mode, count, origin, context,
      [&](int position) {
        return std::span<const std::uint8_t>(slots.data() + (position - 1) * slotSize, slotSize);
      },
      [&](int i, int j) {
        // Positions are 1-based, so slot k begins at byte (k - 1) * slotSize; the two runs of
        // slotSize bytes are swapped in place.
        std::swap_ranges(slots.begin() + (i - 1) * slotSize, slots.begin() + i * slotSize,
                         slots.begin() + (j - 1) * slotSize);
      },
      rowOrder);
  return rowOrder;
}

void SortUnits(UnitSection& section, int mode, const SortContext& context) {
  SortSection(SlotKind::kUnit, section, mode, context);
}

void SortBuildings(BuildingSection& section, int mode, const SortContext& context) {
  SortSection(SlotKind::kBuilding, section, mode, context);
}

}  // namespace tavrik
