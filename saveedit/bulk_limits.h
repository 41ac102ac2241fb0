// The bulk hit-point commands of the main menu: setting every unit or
// building of the selected house to one of the four bulk values with a
// report, and the dialog that changes the four values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "saveedit/operations.h"

namespace tavrik {

// The numeric value of a typed answer as the limits dialog reads it: blanks
// skipped, an optional sign, digits with an optional fraction and exponent,
// the rest ignored; text that does not start with a number is 0. The value
// is rounded to a whole number, halves to the even one. nullopt when the
// result does not fit a signed 16-bit number.
std::optional<std::int16_t> LimitValue(std::string_view answer);

}  // namespace tavrik
