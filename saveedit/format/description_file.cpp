/*
 * Turns the lines of a notes file into a table of byte notes. ParseDescriptionLine cuts each line
 * at its first blank, and ReadLeadingNumber gives the number part a value. ApplyDescriptionLines
 * then stores each in-range note behind the mark and collects the lines it refused, and
 * SkippedLineNote words each refused line as one report line.
 */
#include "saveedit/format/description_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tavrik {
namespace {

constexpr std::size_t kQuotedNumberLength = 12;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Only spaces are stripped; a tab stays part of the text.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::int64_t> ReadLeadingNumber(std::string_view text) {
  // The longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
  std::string number;
  std::size_t i = 0;
  // A sign alone is not a digit, so "-" or "+x" reads as 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool anyDigit = false;
  while (i < text.size() && IsDigit(text[i])) {
    number += text[i++];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) {
      number += text[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  // The exponent is rebuilt with "e" so strtod accepts the D form, and it is kept only when digits
  // follow: "12E" reads as 12, "1D3" as 1000.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigit = false;
    while (j < text.size() && IsDigit(text[j])) {
      exponent += text[j++];
      expDigit = true;
    }
    if (expDigit) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  // The range test comes before the cast so the conversion is always defined; "1E400" becomes
  // infinity and gives nullopt.
  if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) return std::nullopt;
  // Nearest whole number, an exact half to the even neighbour.
  return static_cast<std::int64_t>(std::nearbyint(value));
}

DescriptionLine ParseDescriptionLine(std::string_view line) {
  // A leading blank leaves the number part empty: " 5 x" reads as number 0 with note "5 x", while
  // "17 hit points" gives 17 and "hit points".
  const std::size_t blank = line.find(' ');
  const std::string_view numberPart = line.substr(0, blank);
  const std::string_view notePart =
      blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
  return DescriptionLine{ReadLeadingNumber(TrimBlanks(numberPart)),
                         std::string(TrimBlanks(notePart))};
}

std::vector<SkippedDescriptionLine> ApplyDescriptionLines(std::span<const std::string> lines,
                                                          std::span<std::string> table) {
  std::vector<SkippedDescriptionLine> skipped;
  // A table shorter than 131 entries lowers the limit, so lines past its end are reported instead
  // of written; an empty table reports every line.
  const std::int64_t last =
      std::min<std::int64_t>(kLastDescriptionEntry, static_cast<std::int64_t>(table.size()) - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const DescriptionLine parsed = ParseDescriptionLine(lines[i]);
    if (!parsed.number || *parsed.number < 0 || *parsed.number > last) {
      const std::string_view line = lines[i];
      // Only the start of an overlong number is quoted, so the note stays one line.
      const std::string_view numberText =
          line.substr(0, std::min(line.find(' '), kQuotedNumberLength));
      skipped.push_back({static_cast<int>(i + 1), std::string(numberText)});
      continue;
    }
    table[static_cast<std::size_t>(*parsed.number)] = kDescriptionMark + parsed.note;
  }
  return skipped;
}

std::string SkippedLineNote(std::string_view fileName, const SkippedDescriptionLine& skipped) {
  return std::string(fileName) + " line " + std::to_string(skipped.lineNumber) + ": " +
         skipped.numberText + " is not a byte number 0 to " +
         std::to_string(kLastDescriptionEntry) + ", line skipped";
}

std::string NullDescriptionLine(std::int32_t number) {
  // With no blank, the line parses with an empty note; a negative number is reported as skipped
  // rather than loaded.
  return std::to_string(number);
}

}  // namespace tavrik
