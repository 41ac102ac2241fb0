/*
 * Draws the scenario's terrain into the map view and its panel. RefreshTerrain rereads
 * state.terrain from the document's lines, and every other function here only reads it. Each
 * function maps editor cell n to the game cell with the same number. TerrainPixel supplies every
 * colour, for a free cell (PutTerrain) and for a unit's middle (PutTerrainInUnit).
 */
#include "scenedit/map/terrain_view.h"

#include "scenedit/map/map_view.h"

namespace orvane {
namespace {

using namespace terrain;

constexpr std::size_t kStatusWidth = 21;

// The terrain's game cell under editor cell `cell` (the same number), or -1.
int GameCellOf(const OrvaneState& state, int cell) {
  // A negative class means the editor cell has no game cell; otherwise the number is used
  // unchanged.
  return state.terrain.ClassOfEditorCell(cell) < 0 ? -1 : cell;
}

bool Outside(const OrvaneState& state, int gameCell) {
  return state.terrain.mapScaleKnown && !state.terrain.area.Contains(gameCell);
}

// Whether the start view's edge runs along the right (or bottom) grid line
// of the game cell at (row, column), counted from 0.
bool ViewEdgeRight(const ScenarioTerrain& terrain, int row, int column) {
  if (terrain.tacticalPos < 0) return false;
  // tacticalPos is a game cell index split into row and column; a negative one means no start view
  // and no frame.
  const int top = terrain.tacticalPos / kSide, left = terrain.tacticalPos % kSide;
  if (row < top || row >= top + kViewRows) return false;
  // The left edge is drawn as the right line of the column before the view, and the right edge as
  // the right line of its last column.
  return column == left - 1 || column == left + kViewColumns - 1;
}
bool ViewEdgeBottom(const ScenarioTerrain& terrain, int row, int column) {
  if (terrain.tacticalPos < 0) return false;
  const int top = terrain.tacticalPos / kSide, left = terrain.tacticalPos % kSide;
  if (column < left || column >= left + kViewColumns) return false;
  return row == top - 1 || row == top + kViewRows - 1;
}

}  // namespace

void RefreshTerrain(OrvaneState& state) {
  std::vector<std::string> lines;
  // Lines are numbered 1..lineCount; the result replaces the previous terrain wholesale.
  for (int n = 1; n <= state.document.lineCount; ++n) lines.push_back(state.document.Line(n));
  state.terrain = ReadScenarioTerrain(GameIni(lines));
}

std::uint8_t TerrainPixel(int landscapeClass, bool possibleSpice, bool outside, int dx, int dy) {
  // Outside the playable area every other pixel is black: a hatch.
  if (outside && (dx + dy) % 2 == 1) return 0;
  // Brown sand is the default for both colours. One-colour classes set both, two-colour classes
  // set them differently, and an unknown class is black.
  std::uint8_t first = 6, second = 6;
  switch (landscapeClass) {
    case kClassSand:
      break;
    case kClassPartialRock:
      first = 8;
      break;
    case kClassEntireDunes:
      first = second = 14;
      break;
    case kClassPartialDunes:
      first = 14;
      break;
    case kClassEntireRock:
    case kClassMostlyRock:
      first = second = 8;
      break;
    case kClassEntireMountain:
      first = second = 7;
      break;
    case kClassPartialMountain:
      first = 7;
      second = 8;
      break;
    case kClassSpice:
      first = second = 12;
      break;
    case kClassThickSpice:
      first = 12;
      second = 4;
      break;
    case kClassBloom:
      first = second = 5;
      break;
    default:
      first = second = 0;
      break;
  }
  // Possible spice replaces only the first colour, so even a one-colour class becomes a light red
  // checker over its own colour.
  if (possibleSpice) first = 12;
  // Two-colour classes alternate in a checker of 2 x 2 pixel squares... of
  // single pixels when outside, so the hatch keeps both.
  const bool odd = outside ? (dx / 2 + dy / 2) % 2 == 1 : (dx + dy) % 2 == 1;
  // Inside the area, thick spice at (0, 0) gives light red 12 and at (1, 0) red 4. Outside, (1, 0)
  // is already hatch black and (2, 0) takes the second colour.
  return odd ? second : first;
}

bool PutTerrain(OrvaneState& state, int x, int y, int cell) {
  const int gameCell = GameCellOf(state, cell);
  if (gameCell < 0) return false;
  toolkit::Display& display = state.console().display();
  const int landscape = state.terrain.ClassAt(gameCell);
  const bool possible = state.terrain.possibleSpice[static_cast<std::size_t>(gameCell)];
  const bool outside = Outside(state, gameCell);
  // The whole 7 x 7 square goes black first and only pixels 0..5 are painted, so the right column
  // and bottom row stay as the black grid line.
  display.FilledBox(x, y, x + kCellPixels - 1, y + kCellPixels - 1, 0);
  for (int dy = 0; dy < kCellPixels - 1; ++dy) {
    for (int dx = 0; dx < kCellPixels - 1; ++dx) {
      display.PutPixel(x + dx, y + dy, TerrainPixel(landscape, possible, outside, dx, dy));
    }
  }
  return true;
}

void PutTerrainInUnit(OrvaneState& state, int x, int y, int cell) {
  const int gameCell = GameCellOf(state, cell);
  if (gameCell < 0) return;
  const int landscape = state.terrain.ClassAt(gameCell);
  const bool possible = state.terrain.possibleSpice[static_cast<std::size_t>(gameCell)];
  const bool outside = Outside(state, gameCell);
  // Pixels 2..3 each way are the unit image's middle; passing the same dx and dy keeps the checker
  // in step with PutTerrain.
  for (int dy = 2; dy <= 3; ++dy) {
    for (int dx = 2; dx <= 3; ++dx) {
      state.console().display().PutPixel(x + dx, y + dy,
                                         TerrainPixel(landscape, possible, outside, dx, dy));
    }
  }
}

void PutViewFrame(OrvaneState& state, int row, int column) {
  // The editor's cell n stands on the game's cell n: the game's row and
  // column of this editor cell.
  const int cell = CellNumber(row, column);
  // Cells at or past kCells have no game cell; the others are split by kSide into the game's
  // 0-based row and column.
  if (cell >= kCells) return;
  const int gameRow = cell / kSide, gameColumn = cell % kSide;
  toolkit::Display& display = state.console().display();
  const int x = kCellPixels * (column - 1), y = kCellPixels * (row - 1);
  if (ViewEdgeRight(state.terrain, gameRow, gameColumn)) {
    display.Line(x + kCellPixels - 1, y - 1, x + kCellPixels - 1, y + kCellPixels - 1,
                 kViewFrameColour);
  }
  if (ViewEdgeBottom(state.terrain, gameRow, gameColumn)) {
    display.Line(x - 1, y + kCellPixels - 1, x + kCellPixels - 1, y + kCellPixels - 1,
                 kViewFrameColour);
  }
}

void PutTerrainCursor(OrvaneState& state, int x, int y) {
  toolkit::Display& display = state.console().display();
  display.FilledBox(x, y, x + kCellPixels - 1, y + kCellPixels - 1, 0);
  display.Box(x, y, x + 5, y + 5, kTerrainCursorColour);
  display.Line(x, y, x + 5, y + 5, kTerrainCursorColour);
  display.Line(x + 5, y, x, y + 5, kTerrainCursorColour);
}

TerrainRows TerrainStatus(const OrvaneState& state, int cell) {
  TerrainRows rows{"Terrain {T}", ""};
  const int gameCell = GameCellOf(state, cell);
  if (!state.terrain.present) {
    // The reasons of ReadScenarioTerrain, cut to the panel's width.
    const std::string& why = state.terrain.absentReason;
    // The reason is matched on substrings. [MAP] without Seed means no map section, a leading "no
    // Seed" means no Seed key, and anything else means Seed has no number.
    rows.second = why.find("[MAP]") != std::string::npos && why.find("Seed") == std::string::npos
                      ? "none: no [MAP]"
                  : why.starts_with("no Seed") ? "none: no Seed="
                                               : "none: Seed= no number";
  } else if (gameCell < 0) {
    rows.second = "none (no game cell)";
  } else {
    rows.second = std::string(ClassName(state.terrain.ClassAt(gameCell)));
    if (state.terrain.possibleSpice[static_cast<std::size_t>(gameCell)]) rows.second += " +spice?";
    if (Outside(state, gameCell)) rows.first += " outside";
  }
  // resize pads short rows and cuts long ones to 21 columns, so each put fully overwrites the
  // previous cell's text.
  for (std::string* row : {&rows.first, &rows.second}) {
    row->resize(kStatusWidth, ' ');
  }
  return rows;
}

}  // namespace orvane
