// Text helpers and the console's number formats.
#include "toolkit/text.h"

#include <cstdlib>

namespace toolkit {

std::string TrimSpaces(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string UpperTrim(std::string_view text) {
  return UpperCase(TrimSpaces(text));
}

// "a" gives " a ", "ab" gives " ab" and "abcd" stays "abcd". Blanks are trimmed first, so " a  "
// also gives " a ".
std::string PadToThree(std::string_view text) {
  std::string trimmed = TrimSpaces(text);
  if (trimmed.size() == 1) return " " + trimmed + " ";
  if (trimmed.size() == 2) return " " + trimmed;
  return trimmed;
}

// With width 5, "abcdefg" gives "abcde" and "ab" gives "ab   ". A width of 0 or less gives an
// empty string.
std::string FitWidth(std::string_view text, int width) {
  if (width <= 0) return {};
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

std::string NumberDigits(std::int64_t value) {
  return std::to_string(value);
}

std::string NumberItem(std::int64_t value) {
  std::string digits = NumberDigits(value);
  return value < 0 ? digits + " " : " " + digits + " ";
}

std::string FormatUsing(std::string_view picture, std::int64_t value) {
  const bool grouped = picture.find(',') != std::string_view::npos;
  // The width counts every character of the picture, commas included, so "##,###" is 6 wide.
  const std::size_t width = picture.size();
  // Magnitude as digits, computed unsigned so the most negative value works.
  std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string body;
  if (grouped) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // A comma goes before each digit that starts a group of three counted from the right. For
      // "1234567" that is before indexes 1 and 4, giving "1,234,567".
      if (i > 0 && (digits.size() - i) % 3 == 0) body += ',';
      body += digits[i];
    }
  } else {
    body = digits;
  }
  if (value < 0) body = "-" + body;
  // "##,###" with -12345 builds "-12,345", 7 characters for 6 places, so the result is "%-12,345".
  if (body.size() > width) return "%" + body;
  return std::string(width - body.size(), ' ') + body;
}

bool ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max,
                      std::int64_t& value) {
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (pos < n && text[pos] == ' ') ++pos;
  // Blank or empty text counts as 0, accepted only when 0 lies in [min, max].
  if (pos == n) {
    if (min > 0 || max < 0) return false;
    value = 0;
    return true;
  }
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  const std::size_t digitsStart = pos;
  // Accumulate with a ceiling so huge inputs cannot overflow.
  constexpr std::uint64_t kCeiling = 1'000'000'000'000'000'000ULL;
  std::uint64_t magnitude = 0;
  while (pos < n && text[pos] >= '0' && text[pos] <= '9') {
    // Once the magnitude reaches 10^18 it stops growing, though the digits are still consumed.
    // Below that, times 10 plus 9 stays under the uint64 limit. A magnitude at the ceiling is
    // rejected, so the largest accepted is 999,999,999,999,999,999.
    if (magnitude < kCeiling)
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    ++pos;
  }
  // A sign with no digits after it is not a number.
  if (pos == digitsStart) return false;
  while (pos < n && text[pos] == ' ') ++pos;
  if (pos != n) return false;
  if (magnitude >= kCeiling) return false;
  std::int64_t result =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (result < min || result > max) return false;
  value = result;
  return true;
}

}  // namespace toolkit
