// The editor's settings file ("VORN2ED.CFG") as text: nine signed whole
// numbers in a fixed order. Written one per line as an item (sign position,
// digits, one blank) with CR LF; read as nine numbers separated by blanks,
// line ends or commas, so a hand-written file of bare numbers reads the
// same. A missing, short or out-of-range value falls back to its default
// and leaves a one-line note for the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

// Defaults of the bulk hit-point values: a low minimum and a high maximum
// that fit the game's signed 16-bit hit points.
inline constexpr std::int16_t kDefaultMinHits = 1;
inline constexpr std::int16_t kDefaultMaxHits = 32000;

struct ConfigValues {
  std::int16_t SelectedHouse = 1;     // 0..4
  std::int16_t VideoModeIndex = 1;    // 1..5
  std::int16_t ExtraDataWindow = 0;   // 0 or -1
  std::int16_t UnitSortMode = 0;      // 0..8
  std::int16_t BuildingSortMode = 0;  // 0..8
  std::int16_t MinBuilding = kDefaultMinHits;
  std::int16_t MaxBuilding = kDefaultMaxHits;
  std::int16_t MinUnit = kDefaultMinHits;
  std::int16_t MaxUnit = kDefaultMaxHits;
  friend bool operator==(const ConfigValues&, const ConfigValues&) = default;
};

struct ConfigReadResult {
  ConfigValues values;
  std::vector<std::string> notes;  // one line per value that was replaced
};

// Reads the text of the file; `fileName` names it in the notes.
ConfigReadResult ParseConfigText(std::string_view text, std::string_view fileName);

// The text of the file: nine lines " 3 \r\n", "-1 \r\n" ...
std::string FormatConfigText(const ConfigValues& values);

}  // namespace tavrik
