// The terrain of one scenario as the game builds it: the landscape of its
// `[MAP] Seed=`, then its `Bloom=` and `Field=` cells, and the parts of the
// map `[BASIC]` names: the playable area of `MapScale`, the start view of
// `TacticalPos` and the selected cell of `CursorPos`. Cells are the game's
// (0..4095, row = n / 64, column = n % 64); the editor's cell n stands on
// the game's cell n (see TerrainClassOfEditorCell).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scenedit/format/game_ini.h"
#include "scenedit/terrain/terrain_generator.h"
#include "scenedit/terrain/terrain_tables.h"

namespace orvane::terrain {

// The playable square of a MapScale: rows and columns first..last.
struct PlayArea {
  int first = 0;
  int last = kSide - 1;
  bool Contains(int gameCell) const;
};
// The area of MapScale 0, 1 or 2; nullopt for any other value.
std::optional<PlayArea> PlayAreaOf(long mapScale);

// The start view: 15 columns by 10 rows from its top-left cell.
inline constexpr int kViewColumns = 15;
inline constexpr int kViewRows = 10;

struct ScenarioTerrain {
  // A readable Seed= was found in [MAP]; without it there is no terrain and
  // `landscape` stays all sand (never used).
  bool present = false;
  std::string absentReason;  // why there is no terrain
  std::uint16_t seed = 0;
  GeneratedTerrain generated;
  // Classes after the blooms and the fields (a bloom is kClassBloom).
  CellBytes landscape{};
  // Sand or entire dunes on the ragged rim of a field: spice or not by a
  // coin flip of the game's random numbers, so left as it was.
  std::array<bool, kCells> possibleSpice{};

  long mapScale = 0;          // as written (0 when missing)
  bool mapScaleKnown = true;  // 0, 1 or 2
  PlayArea area;              // the area of mapScale (the whole map when unknown)
  int tacticalPos = -1;       // game cell of the start view's top-left corner, -1 when none
  int cursorPos = -1;         // game cell selected at the start, -1 when none

  // Class of a game cell (0..4095), -1 without terrain or outside the map.
  int ClassAt(int gameCell) const;
  bool IsBloom(int gameCell) const { return ClassAt(gameCell) == kClassBloom; }
  // The terrain under the editor's cell n (1..4096): the game's cell n; the
  // editor's cell 4096 has none (-1).
  int ClassOfEditorCell(int editorCell) const { return ClassAt(editorCell); }
};

// Reads Seed=, Bloom= and Field= of [MAP] and MapScale, TacticalPos and
// CursorPos of [BASIC]. A missing or unreadable [MAP] or Seed= gives no
// terrain, never a failure.
ScenarioTerrain ReadScenarioTerrain(const GameIni& ini);

// Applies one Field= cell to `terrain` (rim cells become possible spice).
void ApplyField(ScenarioTerrain& terrain, int gameCell);

// The 16-bit seed value of a Seed= text, as the game converts it (digits
// taken modulo 65536, a minus sign negating); nullopt without digits.
std::optional<std::uint16_t> SeedValue(std::string_view text);

// The class names shown to a modder, by class number ("sand", "entire rock" ...).
std::string_view ClassName(int landscapeClass);

}  // namespace orvane::terrain
