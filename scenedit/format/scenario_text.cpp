/*
 * Implements the scenario text rules: upper-casing of a..z only, trimming of blanks only with the
 * helpers built on it, and a signed number reader clamped to 16 bits. The string helpers return
 * views or copies of their input and keep no state.
 */
#include "scenedit/format/scenario_text.h"

#include <limits>

namespace orvane {

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // A text that is empty or holds only blanks gives an empty view, not a substring.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string UpperTrimmed(std::string_view text) {
  return UpperAscii(TrimBlanks(text));
}

bool IsBlankLine(std::string_view text) {
  return TrimBlanks(text).empty();
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  return UpperAscii(text).find(UpperAscii(word)) != std::string::npos;
}

std::string_view FromColumn(std::string_view text, int column) {
  // Columns below 1 count as column 1. A start at or past the end gives an empty view.
  const std::size_t start = column < 1 ? 0 : static_cast<std::size_t>(column - 1);
  return start >= text.size() ? std::string_view{} : text.substr(start);
}

std::int16_t ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate with a ceiling so that long digit runs cannot overflow.
  constexpr long kCeiling = 100000;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kCeiling) value = kCeiling;
  }
  // For example, "-99999999" is held at 100000 while it is read, becomes -100000 here, and is then
  // clamped to -32768.
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  if (value < std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(value);
}

}  // namespace orvane
