// The "Unit Database" pick list of the list editors: the type numbers and
// names of one name table in a list window, for choosing a record's type.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "toolkit/console.h"
#include "toolkit/list_window.h"

namespace tavrik {

struct TypePickerResult {
  bool picked = false;
  int item = 0;  // 1-based list index; the type number is item - 1
};

// Shows entries 1..count (type k - 1 on entry k) of `names` in a style-2
// list window at `geometry`, starting on the remembered selection. Enter
// picks the highlighted entry and remembers it; Esc picks nothing and
// leaves the remembered selection as it was. The screen is cleared on
// leaving.
TypePickerResult TypePicker(toolkit::Console& console, const toolkit::WindowGeometry& geometry,
                            int count, std::span<const std::string> names,
                            std::int16_t& rememberedSelection, int foreground, int background,
                            bool graphicsMode);

}  // namespace tavrik
