/*
 * Reads and writes the editor's settings file: five values, one per line, in the fixed order of
 * kValueNames, with three 16-bit numbers, then the file pattern, then the editor command.
 * ParseEditorConfig starts from a default EditorConfig, overwrites the values it can read, and
 * builds a note for the rest. FormatEditorConfig writes the same order, quoting text that ReadText
 * would otherwise cut or trim. ReadEditorConfig adds the file handling so any failure yields
 * defaults and a note, and WriteEditorConfig writes the file atomically.
 */
#include "scenedit/editor_config.h"

#include <optional>

#include "toolkit/fatal.h"
#include "toolkit/text.h"

namespace orvane {
namespace {

constexpr int kValueCount = 5;
constexpr const char* kValueNames[kValueCount] = {"MaxChoam", "MaxUnits", "MaxCredits",
                                                  "file pattern", "editor command"};

std::string_view SkipLeadingBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::optional<std::int16_t> ReadNumber(std::string_view line) {
  std::string_view text = SkipLeadingBlanks(line);
  // Only the text before the first comma counts, so "  250, max" reads 250. Blank or out-of-range
  // text gives nullopt, and the default stays.
  text = text.substr(0, text.find(','));
  if (toolkit::TrimSpaces(text).empty()) return std::nullopt;
  std::int64_t value = 0;
  if (!toolkit::ParseWholeNumber(text, INT16_MIN, INT16_MAX, value)) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::string ReadText(std::string_view line) {
  std::string_view text = SkipLeadingBlanks(line);
  // A leading quote takes everything up to the next quote, commas and blanks included; without a
  // closing quote, the rest of the line is taken.
  if (!text.empty() && text.front() == '"') {
    text.remove_prefix(1);
    return std::string(text.substr(0, text.find('"')));
  }
  // Unquoted text ends at the first comma.
  return std::string(text.substr(0, text.find(',')));
}

bool NeedsQuotes(std::string_view text) {
  // These are exactly the cases ReadText would alter: a comma ends unquoted text, and leading
  // blanks are skipped.
  return text.find(',') != std::string_view::npos || (!text.empty() && text.front() == ' ');
}

std::string WriteText(std::string_view text) {
  if (NeedsQuotes(text)) return "\"" + std::string(text) + "\"";
  return std::string(text);
}

}  // namespace

EditorConfigRead ParseEditorConfig(const std::vector<std::string>& lines) {
  EditorConfigRead result;
  // An empty file gives defaults and no note.
  if (lines.empty()) return result;

  EditorConfig& config = result.config;
  std::int16_t* numbers[3] = {&config.maxChoam, &config.maxUnits, &config.maxCredits};
  std::string unreadable;
  int missing = 0;
  // Lines after the fifth are ignored. Values past the file's end count as missing, not
  // unreadable.
  for (int i = 0; i < kValueCount; ++i) {
    if (i >= static_cast<int>(lines.size())) {
      ++missing;
      continue;
    }
    if (i < 3) {
      if (auto value = ReadNumber(lines[i])) {
        *numbers[i] = *value;
      } else {
        unreadable += unreadable.empty() ? "" : ", ";
        unreadable += kValueNames[i];
      }
    } else if (i == 3) {
      // Text values are never unreadable; an empty line gives empty text.
      config.filePattern = ReadText(lines[i]);
    } else {
      config.editorCommand = ReadText(lines[i]);
    }
  }

  // Example: a two-line file whose second number is bad gives the file name followed by ":
  // unreadable MaxUnits; 3 of 5 values missing; defaults kept for those".
  if (missing > 0 || !unreadable.empty()) {
    std::string note = std::string(kEditorConfigFileName) + ":";
    if (!unreadable.empty()) note += " unreadable " + unreadable + ";";
    if (missing > 0) note += " " + std::to_string(missing) + " of 5 values missing;";
    note += " defaults kept for those";
    result.note = note;
  }
  return result;
}

std::string FormatEditorConfig(const EditorConfig& config) {
  std::string bytes;
  for (std::int16_t number : {config.maxChoam, config.maxUnits, config.maxCredits}) {
    // Lines end in CR LF.
    bytes += toolkit::NumberItem(number) + "\r\n";
  }
  bytes += WriteText(config.filePattern) + "\r\n";
  bytes += WriteText(config.editorCommand) + "\r\n";
  return bytes;
}

EditorConfigRead ReadEditorConfig(const toolkit::FileSystem& files) {
  if (!files.Exists(kEditorConfigFileName)) return {};
  // Size, Remove and the read all sit inside the try, so a failure in any of them ends in defaults
  // and a note.
  try {
    // An empty file is removed and treated as absent.
    if (files.Size(kEditorConfigFileName) == 0) {
      files.Remove(kEditorConfigFileName);
      return {};
    }
    return ParseEditorConfig(files.ReadLines(kEditorConfigFileName));
  } catch (const toolkit::FatalError& error) {
    // A file that cannot be read (no permission, a folder of that name)
    // costs the settings, not the session.
    EditorConfigRead result;
    result.note = std::string(kEditorConfigFileName) + ": " + error.what() + "; defaults used";
    return result;
  }
}

void WriteEditorConfig(const toolkit::FileSystem& files, const EditorConfig& config) {
  files.WriteAllAtomic(kEditorConfigFileName, FormatEditorConfig(config));
}

}  // namespace orvane
