// Text rules of scenario files: comparisons ignore case by upper-casing the
// letters a..z only, trimming removes blanks only, and numbers are read from
// the start of a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// a..z to A..Z; every other byte unchanged (code page 437 letters too).
std::string UpperAscii(std::string_view text);
// Leading and trailing blanks (code 32) removed.
std::string_view TrimBlanks(std::string_view text);
// UpperAscii(TrimBlanks(text)).
std::string UpperTrimmed(std::string_view text);
// True when the text is empty after trimming.
bool IsBlankLine(std::string_view text);
// True when `text` upper-cased contains `word` upper-cased.
bool ContainsIgnoringCase(std::string_view text, std::string_view word);
// The text from 1-based column `column` on ("" when the text is shorter).
std::string_view FromColumn(std::string_view text, int column);

// A number read from the start of `text`: leading blanks skipped, an
// optional sign and the digits that follow taken, anything else ends the
// number; no digits give 0. Values beyond the 16-bit range are held at
// -32768 or 32767.
std::int16_t ReadNumber(std::string_view text);

}  // namespace orvane
