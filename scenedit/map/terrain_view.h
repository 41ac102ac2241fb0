// The terrain under the map view, switched on and off with T in the map.
// Each free cell shows the landscape class of the game's cell with the
// same number in a colour of its own; units keep their outline on a black
// ring with the terrain in the middle, structures are drawn as without the
// terrain, the cursor turns white so that it shows on every colour. Cells
// outside the playable area are hatched, the start view is framed in light
// cyan, and the panel's last two rows (the key summary's "Shift+Dir" and
// "@=Alt" rows while the terrain is off) name the class under the cursor.
//
// Colours (PC colours): sand brown (6); dunes yellow (14), partial dunes
// yellow and brown; rock dark grey (8), partial rock dark grey and brown;
// mountain light grey (7), partial mountain light and dark grey; spice
// light red (12), thick spice light red and red (4), possible spice (the
// ragged rim of a field) light red and the colour beneath; bloom magenta (5).
#pragma once

#include <cstdint>
#include <string>

#include "scenedit/orvane_state.h"

namespace orvane {

inline constexpr std::uint8_t kViewFrameColour = 11;
inline constexpr std::uint8_t kTerrainCursorColour = 15;
inline constexpr int kTerrainStatusRow = 29;  // and the row below it

// Reads the terrain of the document in memory into `state.terrain`.
void RefreshTerrain(OrvaneState& state);

// The colour of pixel (dx, dy) of a cell (0..5 each) for its class.
std::uint8_t TerrainPixel(int landscapeClass, bool possibleSpice, bool outside, int dx, int dy);

// Fills the 6 x 6 inside of editor cell `cell` at (x, y) with its terrain
// and blanks its grid line; false, drawing nothing, when it has no terrain.
bool PutTerrain(OrvaneState& state, int x, int y, int cell);
// After a unit image: the terrain shows again in the unit's middle.
void PutTerrainInUnit(OrvaneState& state, int x, int y, int cell);
// The frame of the start view on the grid lines of cell (row, column).
void PutViewFrame(OrvaneState& state, int row, int column);
// The cursor image for the terrain view, white on black.
void PutTerrainCursor(OrvaneState& state, int x, int y);
// The panel's two terrain rows for the cursor cell, 21 columns each:
// "Terrain {T}" (and "outside" beyond the playable area), then the class
// ("entire rock"; "+spice?" on a field's ragged rim; "none" and why).
struct TerrainRows {
  std::string first;
  std::string second;
};
TerrainRows TerrainStatus(const OrvaneState& state, int cell);

}  // namespace orvane
