/*
 * Holds a scenario as a fixed array of text lines, slot n for line n from 1 to lineCount, and
 * converts it from and to file bytes. LoadDocument splits the bytes into lines and fills the
 * slots, and SaveDocument writes them back with CR LF. InsertLines and DeleteLine shift slots
 * while keeping lineCount within kMaxLines, with CheckRoom giving the refusal text. Section names
 * and structure labels are padded to fixed widths for the screen's columns.
 */
#include "scenedit/format/scenario_document.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr std::size_t kSectionNameWidth = 14;
constexpr std::size_t kStructureNameWidth = 11;

std::string PadRight(std::string_view text, std::size_t width) {
  // Cuts or pads to exactly `width`: "UNITS" at width 14 gets nine blanks.
  std::string result(text.substr(0, std::min(text.size(), width)));
  result.resize(width, ' ');
  return result;
}

std::string DocumentLabel(const ScenarioDocument& document) {
  return document.fileName.empty() ? std::string("The scenario file") : document.Place().Label();
}

std::string TooLongMessage(const ScenarioDocument& document, std::size_t lines) {
  return DocumentLabel(document) + " has " + std::to_string(lines) +
         " lines; the editor holds at most " + std::to_string(kMaxLines) + " lines";
}

// Splits file bytes into lines at LF, removing one CR before each LF. A last
// line without an end is kept; the empty text after a final LF is not a line.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      result.emplace_back(bytes.substr(start));
      break;
    }
    std::size_t textEnd = end;
    // Only one CR before each LF is removed: "A\r\nB\nC" gives A, B, C, and "A\r\r\n" gives "A\r".
    if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
    result.emplace_back(bytes.substr(start, textEnd - start));
    start = end + 1;
  }
  return result;
}

}  // namespace

std::string StructureLabel(int index) {
  // An index outside the table gives blanks of the same width, so columns stay aligned.
  if (index < 0 || index >= kStructureTypeCount) return std::string(kStructureNameWidth, ' ');
  return PadRight(StructureType[static_cast<std::size_t>(index)].name, kStructureNameWidth);
}

ScenarioDocument::ScenarioDocument() {
  for (int k = 1; k <= kSectionCount; ++k) {
    sections[static_cast<std::size_t>(k)].name =
        PadRight(SectionName[static_cast<std::size_t>(k)], kSectionNameWidth);
  }
}

const DocumentLine& ScenarioDocument::Line(int n) const {
  // A static empty line lets out-of-range reads still return a reference; slots past lineCount up
  // to kMaxLines are read as stored.
  static const DocumentLine kEmpty;
  if (n < 0 || n > kMaxLines) return kEmpty;
  return lines[static_cast<std::size_t>(n)];
}

bool ScenarioDocument::SetLine(int n, std::string_view text) {
  // Writes only within 0..lineCount, so SetLine cannot lengthen the document.
  if (n < 0 || n > lineCount) return false;
  lines[static_cast<std::size_t>(n)] = std::string(text);
  return true;
}

DocumentResult LoadDocument(ScenarioDocument& document, const std::vector<std::string>& lines) {
  // Refuses before touching anything, so a file that is too long leaves the document as it was.
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) {
    return {false, TooLongMessage(document, lines.size())};
  }
  // Every slot is cleared so no text from a longer earlier document lingers past lineCount.
  for (int n = 1; n <= kMaxLines; ++n) document.lines[static_cast<std::size_t>(n)].clear();
  for (std::size_t i = 0; i < lines.size(); ++i) document.lines[i + 1] = lines[i];
  document.lineCount = static_cast<std::int16_t>(lines.size());
  return {};
}

DocumentResult LoadDocument(ScenarioDocument& document, std::string_view bytes) {
  return LoadDocument(document, SplitLines(bytes));
}

DocumentResult LoadDocument(ScenarioDocument& document, const std::vector<std::uint8_t>& bytes) {
  return LoadDocument(document,
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string SaveDocument(const ScenarioDocument& document) {
  std::string bytes;
  std::size_t size = 0;
  // Each line takes its text plus two bytes for CR LF; the last line gets one too, so a file
  // loaded without a final line end gains one.
  for (int n = 1; n <= document.lineCount; ++n) size += document.Line(n).size() + 2;
  bytes.reserve(size);
  for (int n = 1; n <= document.lineCount; ++n) {
    bytes += document.Line(n);
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<std::string> CheckRoom(const ScenarioDocument& document, int addedLines) {
  if (addedLines <= kMaxLines - document.lineCount) return std::nullopt;
  return "No room for " + std::to_string(addedLines) + " more line" + (addedLines == 1 ? "" : "s") +
         ": " + DocumentLabel(document) + " has " + std::to_string(document.lineCount) +
         " lines and the editor holds at most " + std::to_string(kMaxLines);
}

DocumentResult InsertLines(ScenarioDocument& document, int position, int count) {
  if (count < 0 || position < 1 || position > document.lineCount + 1) {
    return {false, "Cannot insert " + std::to_string(count) + " lines at line " +
                       std::to_string(position)};
  }
  if (auto refusal = CheckRoom(document, count)) return {false, *refusal};
  // A count of 0 passes the checks and changes nothing.
  if (count == 0) return {};
  const int newCount = document.lineCount + count;
  for (int i = newCount; i >= position + count; --i) {
    document.lines[static_cast<std::size_t>(i)] =
        std::move(document.lines[static_cast<std::size_t>(i - count)]);
  }
  // The new slots hold "position/count", here "3/2".
  const std::string placeholder = std::to_string(position) + "/" + std::to_string(count);
  for (int i = position; i < position + count; ++i) {
    document.lines[static_cast<std::size_t>(i)] = placeholder;
  }
  document.lineCount = static_cast<std::int16_t>(newCount);
  return {};
}

DocumentResult DeleteLine(ScenarioDocument& document, int position) {
  if (position < 1 || position > document.lineCount) {
    return {false, "No line " + std::to_string(position) + " to delete"};
  }
  for (int i = position; i < document.lineCount; ++i) {
    document.lines[static_cast<std::size_t>(i)] =
        std::move(document.lines[static_cast<std::size_t>(i + 1)]);
  }
  // The freed last slot is cleared, so slots past lineCount stay empty.
  document.lines[static_cast<std::size_t>(document.lineCount)].clear();
  --document.lineCount;
  return {};
}

}  // namespace orvane
