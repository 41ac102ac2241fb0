// Small text helpers shared by the screens, and the number formats of the
// console ("##,###"-style patterns, numbers as printed items).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

// Removes leading and trailing blanks (code 32 only).
std::string TrimSpaces(std::string_view text);
// TrimSpaces with a..z turned into A..Z.
std::string UpperTrim(std::string_view text);
// a..z to A..Z, nothing else changed, nothing trimmed.
std::string UpperCase(std::string_view text);
// Trimmed text of length 1 -> " c ", length 2 -> " cc", else unchanged.
std::string PadToThree(std::string_view text);
// Cut or pad with blanks on the right to exactly `width` characters.
std::string FitWidth(std::string_view text, int width);

// A number as the console prints an item: sign position (blank or "-"),
// digits, one trailing blank. 3 -> " 3 ", -12 -> "-12 ".
std::string NumberItem(std::int64_t value);
// Digits with a minus sign when negative, no blanks ("STR$ trimmed").
std::string NumberDigits(std::int64_t value);

// Formats a value with a picture of '#' digit places and ',' grouping, as
// "##,###" or "#,###,###": right-aligned in the picture's width, a comma
// between every group of three digits when the picture holds a comma, a
// leading "-" taking a digit place. A value that does not fit is printed in
// full with "%" before it.
std::string FormatUsing(std::string_view picture, std::int64_t value);

// Parses a whole number typed at a prompt: optional blanks, optional sign,
// digits, optional blanks. Empty text gives 0. Returns false when the text
// is not a whole number or lies outside [min, max].
bool ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max,
                      std::int64_t& value);

}  // namespace toolkit
