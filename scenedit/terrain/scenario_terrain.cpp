/*
 * Builds the terrain a scenario has in the game. It reads the map scale, start view and cursor
 * cells, turns the Seed= text into a 16-bit value and generates the landscape from it. It then
 * lays the Bloom= cells and after them the Field= cells over a copy of the generated classes. A
 * missing piece leaves the terrain absent with a reason instead of failing, and ClassAt then
 * answers -1 for every cell.
 */
#include "scenedit/terrain/scenario_terrain.h"

#include <algorithm>
#include <cstdlib>

namespace orvane::terrain {
namespace {

bool InMap(int gameCell) {
  return gameCell >= 0 && gameCell < kCells;
}

// The cell numbers of a Bloom=/Field= list that lie on the map.
std::vector<int> CellList(const GameIni& ini, std::string_view key) {
  std::vector<int> cells;
  const IniEntry* entry = ini.Find("MAP", key);
  if (entry == nullptr) return cells;
  for (const std::string& field : SplitFields(entry->value)) {
    const std::optional<long> number = GameNumber(field);
    // Clamping first keeps any long within int before the map test: 5000 clamps to 4096 and -7 to
    // -1, both off the map, so such entries are dropped rather than wrapped.
    if (number && InMap(static_cast<int>(std::clamp(*number, -1L, 4096L)))) {
      cells.push_back(static_cast<int>(*number));
    }
  }
  return cells;
}

int CellOf(const GameIni& ini, std::string_view key) {
  const IniEntry* entry = ini.Find("BASIC", key);
  if (entry == nullptr) return -1;
  const std::optional<long> number = GameNumber(entry->value);
  // A value outside 0..4095 is treated like a missing key.
  if (!number || *number < 0 || *number >= kCells) return -1;
  return static_cast<int>(*number);
}

}  // namespace

bool PlayArea::Contains(int gameCell) const {
  if (!InMap(gameCell)) return false;
  const int row = gameCell / kSide, column = gameCell % kSide;
  // Example for MapScale 1 (16..47): cell 1040 is row 16, column 16, inside; cell 980 is row 15,
  // column 20, outside.
  return row >= first && row <= last && column >= first && column <= last;
}

std::optional<PlayArea> PlayAreaOf(long mapScale) {
  switch (mapScale) {
    case 0:
      return PlayArea{1, 62};
    case 1:
      return PlayArea{16, 47};
    case 2:
      return PlayArea{21, 41};
    default:
      return std::nullopt;
  }
}

int ScenarioTerrain::ClassAt(int gameCell) const {
  if (!present || !InMap(gameCell)) return -1;
  return landscape[static_cast<std::size_t>(gameCell)];
}

std::optional<std::uint16_t> SeedValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  unsigned value = 0;
  bool digits = false;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    digits = true;
    // Masking after every digit keeps the value modulo 65536 as it grows, so "70000" gives 4464.
    value = (value * 10 + static_cast<unsigned>(text[at] - '0')) & 0xFFFF;
  }
  if (!digits) return std::nullopt;
  // A minus sign takes the two's complement: "-1" gives 65535, "-0" gives 0.
  return static_cast<std::uint16_t>(negative ? (0x10000 - value) & 0xFFFF : value);
}

void ApplyField(ScenarioTerrain& terrain, int gameCell) {
  const int row = gameCell / kSide, column = gameCell % kSide;
  for (int dy = -5; dy <= 5; ++dy) {
    for (int dx = -5; dx <= 5; ++dx) {
      const int r = row + dy, c = column + dx;
      if (r < 0 || r >= kSide || c < 0 || c >= kSide) continue;
      const int ax = std::abs(dx), ay = std::abs(dy);
      // An octagonal distance: dx 4, dy 2 gives 4 + 1 = 5, the rim; dx 3, dy 3 gives 3 + 1 = 4,
      // inside. Cells off the map were skipped above, never wrapped.
      const int dist = std::max(ax, ay) + std::min(ax, ay) / 2;
      if (dist > 5) continue;
      const auto cell = static_cast<std::size_t>(kSide * r + c);
      std::uint8_t& landscape = terrain.landscape[cell];
      // Only sand and entire dunes take spice; everything else stays.
      const bool takesSpice = landscape == kClassSand || landscape == kClassEntireDunes;
      if (dist == 5) {
        if (takesSpice) terrain.possibleSpice[cell] = true;
        continue;
      }
      if (takesSpice) {
        landscape = kClassSpice;
        // An inner cell that an earlier field left on its rim is now certain spice, so its
        // possible flag is cleared.
        terrain.possibleSpice[cell] = false;
      }
    }
  }
  std::uint8_t& centre = terrain.landscape[static_cast<std::size_t>(gameCell)];
  // Only a centre that is spice after the loop thickens: freshly converted sand or dunes, or
  // generated spice. A rock centre stays rock.
  if (centre == kClassSpice) centre = kClassThickSpice;
}

ScenarioTerrain ReadScenarioTerrain(const GameIni& ini) {
  ScenarioTerrain terrain;
  if (const IniEntry* scale = ini.Find("BASIC", "MapScale"); scale != nullptr) {
    // An unreadable MapScale counts as 0.
    terrain.mapScale = GameNumber(scale->value).value_or(0);
  }
  const std::optional<PlayArea> area = PlayAreaOf(terrain.mapScale);
  terrain.mapScaleKnown = area.has_value();
  // An unknown scale keeps the whole map as the play area and only clears mapScaleKnown.
  terrain.area = area.value_or(PlayArea{});
  terrain.tacticalPos = CellOf(ini, "TacticalPos");
  terrain.cursorPos = CellOf(ini, "CursorPos");

  // The [BASIC] values read above are kept even when the terrain turns out absent.
  if (ini.Section("MAP") == nullptr) {
    terrain.absentReason = "no [MAP] section";
    return terrain;
  }
  const IniEntry* seed = ini.Find("MAP", "Seed");
  if (seed == nullptr) {
    terrain.absentReason = "no Seed= in [MAP]";
    return terrain;
  }
  const std::optional<std::uint16_t> value = SeedValue(seed->value);
  if (!value) {
    terrain.absentReason = "Seed= holds no number";
    return terrain;
  }
  terrain.present = true;
  terrain.seed = *value;
  terrain.generated = GenerateTerrain(*value);
  // The overlays go on this copy, so generated keeps the generator's own classes.
  terrain.landscape = terrain.generated.landscape;
  // The game lays all blooms first, then all fields, each list in order.
  for (int cell : CellList(ini, "Bloom")) {
    terrain.landscape[static_cast<std::size_t>(cell)] = kClassBloom;
    // A bloom is no longer sand or dunes, so a later field neither spices it nor marks it as a rim
    // cell.
    terrain.possibleSpice[static_cast<std::size_t>(cell)] = false;
  }
  for (int cell : CellList(ini, "Field")) ApplyField(terrain, cell);
  return terrain;
}

std::string_view ClassName(int landscapeClass) {
  switch (landscapeClass) {
    case kClassSand:
      return "sand";
    case kClassPartialRock:
      return "partial rock";
    case kClassEntireDunes:
      return "entire dunes";
    case kClassPartialDunes:
      return "partial dunes";
    case kClassEntireRock:
      return "entire rock";
    case kClassMostlyRock:
      return "mostly rock";
    case kClassEntireMountain:
      return "entire mountain";
    case kClassPartialMountain:
      return "partial mountain";
    case kClassSpice:
      return "spice";
    case kClassThickSpice:
      return "thick spice";
    case kClassConcrete:
      return "concrete slab";
    case kClassWall:
      return "wall";
    case kClassStructure:
      return "structure";
    case kClassDestroyedWall:
      return "destroyed wall";
    case kClassBloom:
      return "spice bloom";
    default:
      // This also covers -1, the class of a cell without terrain.
      return "no terrain";
  }
}

}  // namespace orvane::terrain
