#include "archive/teletype.h"

#include "toolkit/text.h"

namespace archive {

namespace {

constexpr std::size_t kPrintZoneWidth = 14;

// Pads a line with blanks until its next character lands at `column`
// (counting from 1); a line already past it is left as it is.
void PadToColumn(std::string& line, std::size_t column) {
  if (line.size() + 1 < column) line.resize(column - 1, ' ');
}

// Pads to the start of the next print zone.
void PadToNextZone(std::string& line) {
  line.resize((line.size() / kPrintZoneWidth + 1) * kPrintZoneWidth, ' ');
}

}  // namespace

void Teletype::Print(std::string_view text) {
  if (text.empty()) return;
  sink_.Print(text);
  midLine_ = text.back() != '\n';
}

void Teletype::Line(std::string_view text) {
  // One buffer for every line: no allocation per line.
  line_.assign(text);
  line_.push_back('\n');
  Print(line_);
}

void Teletype::ErrorLine(std::string_view text) {
  FinishLine();
  std::string line(text);
  line.push_back('\n');
  sink_.PrintError(line);
}

void Teletype::FinishLine() {
  if (midLine_) Print("\n");
}

std::string FormatSize(std::uint32_t bytes) {
  return toolkit::FormatUsing("#,###,###", bytes);
}

std::string MemberLine(std::string_view verb, const PakMember& member, std::size_t number,
                       std::size_t count) {
  std::string line(verb);
  line += member.name;
  PadToColumn(line, 28);
  line += FormatSize(member.length);
  line += "  [";
  line += toolkit::NumberItem(static_cast<std::int64_t>(number));
  line += "/";
  line += toolkit::NumberItem(static_cast<std::int64_t>(count));
  line += "]";
  return line;
}

std::string BlockLine(std::uint32_t blocks, std::uint32_t rest, std::uint32_t length) {
  std::string line = toolkit::NumberItem(blocks);
  PadToNextZone(line);
  line += toolkit::NumberItem(rest);
  PadToNextZone(line);
  line += toolkit::NumberItem(length);
  return line;
}

std::string AddLineStart(std::size_t number, std::size_t count, std::string_view name12,
                         std::uint32_t size) {
  std::string line = "Adding [";
  line += toolkit::NumberItem(static_cast<std::int64_t>(number));
  line += "/";
  line += toolkit::NumberItem(static_cast<std::int64_t>(count));
  line += "]";
  PadToColumn(line, 22);
  line += name12;
  line += "  ";
  line += FormatSize(size);
  return line;
}

}  // namespace archive
