// The notes files of the examine views: "descfl01.lst" for the bytes of a
// unit record, "descfl02.lst" for those of a building record.
//
// One entry per line: a byte number, optionally a blank and the note. The
// number is the part before the first blank, read as a decimal number and
// rounded to the nearest whole number (a part that does not begin with a
// number counts as 0); the note is the rest, without its outer blanks. A
// loaded entry is the character 198 ("╞") followed by the note, so a line
// with no note still marks its byte as known. Entries are only ever set:
// loading never clears one, and a later line for the same number replaces
// an earlier one. A number outside 0..130 has no entry; its line is
// skipped and reported.
//
// Pure code over lines; the files themselves are handled by the program.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

inline constexpr int kLastDescriptionEntry = 130;  // entries 0..130
inline constexpr char kDescriptionMark = '\xC6';   // "╞", starts every loaded entry
inline constexpr std::string_view kUnitDescriptionFile = "descfl01.lst";
inline constexpr std::string_view kBuildingDescriptionFile = "descfl02.lst";

// One line of a notes file split into its parts.
struct DescriptionLine {
  std::optional<std::int64_t> number;  // nullopt: too large to be any entry
  std::string note;
};

// Value of a number text as the notes files read it: leading digits with an
// optional sign, decimal point and exponent, rounded to the nearest whole
// number (an exact half to the even one). Text that does not begin with a
// number gives 0; a value beyond the 32-bit range gives nullopt.
std::optional<std::int64_t> ReadLeadingNumber(std::string_view text);

// Splits a line at its first blank into number and note.
DescriptionLine ParseDescriptionLine(std::string_view line);

// A line that was not loaded: its 1-based line number and the number read.
struct SkippedDescriptionLine {
  int lineNumber = 0;
  std::string numberText;  // the part before the first blank, as written
};

// Loads `lines` into `table` (entries 0..130) by the rules above; returns
// the lines whose number has no entry, in file order.
std::vector<SkippedDescriptionLine> ApplyDescriptionLines(std::span<const std::string> lines,
                                                          std::span<std::string> table);

// The note a skipped line is reported with, one screen line.
std::string SkippedLineNote(std::string_view fileName, const SkippedDescriptionLine& skipped);

// The line "Add NULL Line:" appends for `number`: its decimal digits, with
// "-" in front of a negative number. It loads as the entry with an empty
// note.
std::string NullDescriptionLine(std::int32_t number);

}  // namespace tavrik
