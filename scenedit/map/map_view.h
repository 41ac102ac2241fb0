// The map view: the 64 x 64 cells drawn as 7 x 7 pixel squares on the
// 640 x 480 graphics screen, and the text panel at its right that describes
// the cell under the cursor. CreateMapSprites, DrawMap (operations.h) and
// the operations below draw; the key loop that uses them is RunMap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scenedit/orvane_state.h"
#include "toolkit/display.h"

namespace orvane {

// Pixel size of one map cell; the cell in row r, column c starts at
// (7 * (c - 1), 7 * (r - 1)).
inline constexpr int kCellPixels = 7;
// The panel's first column, and the column its texts start in.
inline constexpr int kPanelColumn = 58;
inline constexpr int kPanelTextColumn = 59;
// Video mode of the map: 640 x 480 graphics with an 80 x 30 text grid.
inline constexpr int kMapVideoMode = 2;

// Structure colours by HouseId 1..5 (index 0 unused).
inline constexpr std::uint8_t kStructureColour[6] = {0, 9, 10, 12, 13, 14};
// Unit image colours by HouseId 1..5 (index 0 unused).
inline constexpr std::uint8_t kUnitColour[6] = {0, 9, 2, 4, 13, 14};

// A map cell by row and column (1..64 each).
struct MapCellPosition {
  int row = 1;
  int column = 1;
  bool operator==(const MapCellPosition&) const = default;
};
// The map cell under pixel (x, y) of the graphics screen; nullopt off the
// map (the panel, the rows below it).
std::optional<MapCellPosition> MapCellAt(int x, int y);

// Where the cursor is and where it was before the last key.
struct MapCursor {
  int row = 1;
  int column = 1;
  int previousRow = 1;
  int previousColumn = 1;
  std::int16_t Cell() const { return CellNumber(row, column); }
  // The cell being left is the one repainted next.
  void MarkLeft() {
    previousRow = row;
    previousColumn = column;
  }
};

// Draws one cell from its grid record (the anchor of a structure draws the
// whole footprint).
void DrawCell(OrvaneState& state, int row, int column, int cell);
// Repaints the cell the cursor left (and the whole structure it belonged
// to), places the cursor image and rewrites the panel.
void RedrawCursorAndPanel(OrvaneState& state, const MapCursor& cursor, HouseId currentHouse);
// Blanks columns 58..80 of every text row.
void ClearPanel(OrvaneState& state);

// A panel number of rows 7..13: a blank, the number right-aligned in three
// columns, a blank; a number too wide for three columns gets a "%" before it.
std::string PanelNumber(int value);

}  // namespace orvane
