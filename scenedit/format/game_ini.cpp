/*
 * Reads a scenario file's lines into sections of key=value entries the way the game does. The
 * constructor builds the sections once; Section and Find look them up through SameName, and the
 * first match wins. GameNumber and SplitFields turn an entry's value into a number or fields.
 */
#include "scenedit/format/game_ini.h"

#include "scenedit/format/scenario_text.h"

namespace orvane {

GameIni::GameIni(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string_view text = TrimBlanks(lines[i]);
    if (text.empty()) continue;
    // A "[" without "]" on the line is not a heading and falls through as an ordinary line.
    if (text.front() == '[') {
      const std::size_t close = text.find(']');
      if (close != std::string_view::npos) {
        IniSection section;
        section.name = std::string(TrimBlanks(text.substr(1, close - 1)));
        section.headingLine = number;
        sections_.push_back(std::move(section));
        continue;
      }
    }
    // Lines before the first heading belong to no section and are dropped.
    if (sections_.empty()) continue;
    IniSection& section = sections_.back();
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      // A line starting with ";" that holds "=" still becomes an entry, since "=" is tested first.
      if (text.front() != ';') section.otherLines.push_back(number);
      continue;
    }
    // Key and value are cut from the untrimmed line, so the value keeps its blanks: "  Name = Tank
    // " gives key "Name" and value " Tank ".
    const std::string_view raw = lines[i];
    const std::size_t rawEquals = raw.find('=');
    section.entries.push_back({number, std::string(TrimBlanks(raw.substr(0, rawEquals))),
                               std::string(raw.substr(rawEquals + 1))});
  }
}

const IniSection* GameIni::Section(std::string_view name) const {
  for (const IniSection& section : sections_) {
    // A later section of the same name is never returned.
    if (SameName(section.name, name)) return &section;
  }
  return nullptr;
}

const IniEntry* GameIni::Find(std::string_view sectionName, std::string_view key) const {
  const IniSection* section = Section(sectionName);
  if (section == nullptr) return nullptr;
  for (const IniEntry& entry : section->entries) {
    if (SameName(entry.key, key)) return &entry;
  }
  return nullptr;
}

bool SameName(std::string_view a, std::string_view b) {
  return UpperTrimmed(a) == UpperTrimmed(b);
}

std::optional<long> GameNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  // At most one sign is read; "-" alone gives nullopt because no digit follows.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  constexpr long kLimit = 1000000000L;
  long value = 0;
  bool digits = false;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    digits = true;
    value = value * 10 + (text[at] - '0');
    if (value > kLimit) value = kLimit;
  }
  if (!digits) return std::nullopt;
  return negative ? -value : value;
}

std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // A length of npos takes the rest: "a,,b," gives "a", "", "b", "", and an empty text gives one
    // empty field.
    fields.emplace_back(
        text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace orvane
