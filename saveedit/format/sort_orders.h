// Display orders of the unit and building lists.
//
// A sort mode (0..8) names a composed key built from a slot's bytes. The
// slots of a section are sorted in place with a diminishing-gap exchange
// pass, each slot carrying the position it had when the sort began; the
// carried positions become the display order, and a second pass on the
// original position puts every slot back where it was. After a sort the
// slots are in file order again, byte for byte; only the order changed.
//
// The exchange pass is not stable, and the order of records with equal keys
// is defined by exactly this pass: SortPass must not be replaced by a
// library sort.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "saveedit/format/save_game.h"

namespace tavrik {

inline constexpr int kHighestUnitSortMode = 8;
inline constexpr int kHighestBuildingSortMode = 8;

// What the keys need besides the slot bytes: the house that sorts on top
// (modes "House on Top") and the type names of the section's records.
struct SortContext {
  int selectedHouse = 0;
  std::span<const std::string> typeNames;  // indexed by type number
};

// The exchange pass over positions 1..count. `greater(i, j)` tells whether
// the key of the slot now at position i is greater than that at j;
// `exchange(i, j)` swaps the two positions' slots (and whatever travels
// with them).
void SortPass(int count, const std::function<bool(int, int)>& greater,
              const std::function<void(int, int)>& exchange);

// Sort keys as byte strings, compared as unsigned bytes. `slot` holds the
// whole record (128 bytes for units, 88 for buildings); `origin` is the
// position the slot had when the sort began.
std::string UnitSortKey(int mode, std::span<const std::uint8_t> slot, int origin,
                        const SortContext& context);
std::string BuildingSortKey(int mode, std::span<const std::uint8_t> slot, int origin,
                            const SortContext& context);

// Key components, exposed for the tests.
// A signed number right-aligned in 5 characters, cut to its first 5.
std::string Num5(int value);
// A name left-aligned in 12 characters, cut to its first 12.
std::string Name12(std::string_view name);

enum class SlotKind { kUnit, kBuilding };

// Sorts the records at positions 1..count of `slots` (each slot a contiguous
// run of `slotSize` bytes, slot k at bytes (k - 1) * slotSize) for a mode,
// and returns the display order: element c - 1 is the record number shown on
// row c. The slots end in file order.
std::vector<std::int16_t> SortSlots(SlotKind kind, int mode, std::span<std::uint8_t> slots,
                                    int slotSize, int count, const SortContext& context);

// The section forms: sort the EditCopy of slots 1..count for a mode, fill
// RowOrder[1..count] (using Origin as the working list) and leave the
// EditCopy in file order again.
void SortUnits(UnitSection& section, int mode, const SortContext& context);
void SortBuildings(BuildingSection& section, int mode, const SortContext& context);

}  // namespace tavrik
