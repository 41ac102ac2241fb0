#include "saveedit/format/config_file.h"

#include <array>
#include <charconv>

namespace tavrik {

namespace {

struct Field {
  const char* label;
  std::int16_t ConfigValues::*member;
  int min;
  int max;
};

const std::array<Field, 9> kFields = {{
    {"house", &ConfigValues::SelectedHouse, 0, 4},
    {"video mode", &ConfigValues::VideoModeIndex, 1, 5},
    {"extra data window", &ConfigValues::ExtraDataWindow, -1, 0},
    {"unit sort mode", &ConfigValues::UnitSortMode, 0, 8},
    {"building sort mode", &ConfigValues::BuildingSortMode, 0, 8},
    {"building minimum", &ConfigValues::MinBuilding, -32768, 32767},
    {"building maximum", &ConfigValues::MaxBuilding, -32768, 32767},
    {"unit minimum", &ConfigValues::MinUnit, -32768, 32767},
    {"unit maximum", &ConfigValues::MaxUnit, -32768, 32767},
}};

bool IsSeparator(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == ',' || c == '\t';
}

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

std::string Item(std::int16_t value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<int>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace

ConfigReadResult ParseConfigText(std::string_view text, std::string_view fileName) {
  ConfigReadResult result;
  const std::string name(fileName);
  auto tokens = Tokens(text);
  if (tokens.size() < kFields.size()) {
    result.notes.push_back(name + " holds " + std::to_string(tokens.size()) +
                           " of 9 settings; the rest are defaults");
  }
  for (std::size_t i = 0; i < kFields.size() && i < tokens.size(); ++i) {
    const Field& field = kFields[i];
    std::string_view token = tokens[i];
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    bool ok = error == std::errc() && end == token.data() + token.size() && value >= field.min &&
              value <= field.max;
    if (ok) {
      result.values.*field.member = static_cast<std::int16_t>(value);
    } else {
      result.notes.push_back(name + ": " + field.label + " \"" + std::string(tokens[i]) +
                             "\" is not valid; the default " +
                             std::to_string(ConfigValues{}.*field.member) + " is used");
    }
  }
  return result;
}

std::string FormatConfigText(const ConfigValues& values) {
  std::string text;
  for (const Field& field : kFields) text += Item(values.*field.member) + "\r\n";
  return text;
}

}  // namespace tavrik
