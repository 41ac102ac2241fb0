#include "scenedit/map/map_view.h"

#include <array>
#include <string_view>

#include "scenedit/map/terrain_view.h"
#include "scenedit/operations.h"

namespace orvane {
namespace {

constexpr int kPanelWidth = 23;  // columns 58..80
constexpr int kTextRows = 30;
constexpr std::uint8_t kCursorColour = 12;
constexpr std::uint8_t kEmptyColour = 7;
constexpr std::uint8_t kBarColour = 15;
constexpr int kTextColour = 15;

// The seven small images: cursor, empty cell, units of houses 1..5. They
// depend on nothing but the drawing below, so one copy serves the whole
// process (and every state a test creates).
struct MapSprites {
  toolkit::PixelBlock cursor;
  toolkit::PixelBlock empty;
  std::array<toolkit::PixelBlock, 6> unit;  // by HouseId 1..5
  bool made = false;
};
MapSprites& Sprites() {
  static MapSprites sprites;
  return sprites;
}

// One image: a 6 x 6 outline square in `colour` at the top left of a black
// 7 x 7 block, with both diagonals of the square when `cross` is set.
toolkit::PixelBlock MakeSprite(std::uint8_t colour, bool cross) {
  toolkit::PixelBlock block;
  block.width = kCellPixels;
  block.height = kCellPixels;
  block.pixels.assign(static_cast<std::size_t>(kCellPixels) * kCellPixels, 0);
  constexpr int kLast = kCellPixels - 2;  // the square's far side
  for (int y = 0; y <= kLast; ++y) {
    for (int x = 0; x <= kLast; ++x) {
      const bool outline = x == 0 || y == 0 || x == kLast || y == kLast;
      const bool diagonal = cross && (x == y || x + y == kLast);
      if (outline || diagonal) block.pixels[static_cast<std::size_t>(y) * kCellPixels + x] = colour;
    }
  }
  return block;
}

// The images, made the first time they are needed.
const MapSprites& ReadySprites() {
  MapSprites& sprites = Sprites();
  if (!sprites.made) {
    sprites.cursor = MakeSprite(kCursorColour, true);
    sprites.empty = MakeSprite(kEmptyColour, false);
    for (int house = 1; house <= 5; ++house) {
      sprites.unit[static_cast<std::size_t>(house)] = MakeSprite(kUnitColour[house], false);
    }
    sprites.made = true;
  }
  return sprites;
}

std::string LeftIn(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string_view HouseNameOf(int house) {
  return house >= 0 && house < kHouseNameCount ? HouseName[static_cast<std::size_t>(house)] : "";
}

std::string_view UnitNameOf(int item) {
  return item >= 0 && item < kUnitNameCount ? UnitName[static_cast<std::size_t>(item)] : "";
}

std::string SpaceText(const MapCell& cell) {
  switch (SpaceStateOf(cell)) {
    case SpaceState::kVacant:
      return " Vacant";
    case SpaceState::kInUse:
      return " IN USE  ";
    case SpaceState::kUnit:
      return " Unit    ";
    case SpaceState::kBuilding:
      return " Building";
    case SpaceState::kConcreteOrWall:
      return " Concrete/Wall";
    case SpaceState::kOther:
      break;
  }
  return " Unknown [" + std::to_string(cell.Ftype) + "]";
}

constexpr std::array<std::string_view, 15> kKeySummary = {
    "@B builds building",    "@U builds units",       "@H changes CurrHouse",  "@C adds Concrete",
    "@G adds Concrete4",     "@R adds Rocket Turret", "@T adds Cannon Turret", "@W adds Wall",
    "^H Cvt into CurrHouse", "[Delete]=Del Unit/Etc", "* = Redraw Map",        "M = Move Object",
    "Up/Down/Left/Right",    "Shift+Dir=Move+10",     "    @=Alt  ^=Ctrl",
};

}  // namespace

std::optional<MapCellPosition> MapCellAt(int x, int y) {
  constexpr int kMapPixels = kMapSide * kCellPixels;
  if (x < 0 || y < 0 || x >= kMapPixels || y >= kMapPixels) return std::nullopt;
  return MapCellPosition{y / kCellPixels + 1, x / kCellPixels + 1};
}

std::string PanelNumber(int value) {
  std::string digits = std::to_string(value);
  if (digits.size() > 3) return " %" + digits + " ";
  return " " + std::string(3 - digits.size(), ' ') + digits + " ";
}

void CreateMapSprites(OrvaneState& state) {
  state.console().ApplyVideoMode(kMapVideoMode, kTextColour, 0);
  ReadySprites();
}

namespace {

// The two squares a building or general entry paints (black, then the
// house's colour inside), as FilledBox corners.
struct EntrySquares {
  int x1, y1, x2, y2;      // black
  int ix1, iy1, ix2, iy2;  // coloured
};
EntrySquares SquaresOf(const MapCell& record, int x, int y) {
  // A building's black square reaches one pixel past its footprint to
  // the left and above; a general entry's stays inside it.
  const int inset = record.Ftype == kCellStructure ? 2 : 3;
  const int right = x + kCellPixels * record.Fsize1;
  const int bottom = y + kCellPixels * record.Fsize2;
  return {x + inset - 3, y + inset - 3, right - inset + 1, bottom - inset + 1,
          x + inset,     y + inset,     right - inset - 1, bottom - inset - 1};
}

// One cell's images. `emptyInPlace`: the empty image is already where it
// would be drawn first (DrawMap put them all in one piece).
void DrawSquare(OrvaneState& state, int row, int column, int cell, bool emptyInPlace) {
  if (!IsMapCell(cell)) return;
  toolkit::Display& display = state.console().display();
  const MapSprites& sprites = ReadySprites();
  const MapCell& record = state.grid.Record(cell);
  const int x = kCellPixels * (column - 1);
  const int y = kCellPixels * (row - 1);
  const bool terrain = state.showTerrain;
  switch (record.Ftype) {
    case kCellNone:
      if (record.Fpart <= 0 && !(terrain && PutTerrain(state, x, y, cell)) && !emptyInPlace) {
        display.PutBlock(x, y, sprites.empty);
      }
      break;
    case kCellUnit:
      if (!emptyInPlace) display.PutBlock(x, y, sprites.empty);
      if (record.Fwho >= 1 && record.Fwho <= 5) {
        display.PutBlock(x, y, sprites.unit[static_cast<std::size_t>(record.Fwho)]);
      }
      if (terrain) PutTerrainInUnit(state, x, y, cell);
      break;
    case kCellStructure:
    case kCellGeneral: {
      const EntrySquares squares = SquaresOf(record, x, y);
      display.FilledBox(squares.x1, squares.y1, squares.x2, squares.y2, 0);
      if (record.Fwho >= 1 && record.Fwho <= 5) {
        display.FilledBox(squares.ix1, squares.iy1, squares.ix2, squares.iy2,
                          kStructureColour[record.Fwho]);
      }
      break;
    }
    default:
      break;
  }
  if (terrain) PutViewFrame(state, row, column);
}

// Whether a cell's own images begin with the empty image.
bool DrawnOverEmpty(const MapCell& record) {
  return (record.Ftype == kCellNone && record.Fpart <= 0) || record.Ftype == kCellUnit;
}

// Every square of the map drawn empty, as one block.
const toolkit::PixelBlock& EmptyMap() {
  static const toolkit::PixelBlock map = [] {
    const toolkit::PixelBlock& empty = ReadySprites().empty;
    toolkit::PixelBlock block;
    block.width = block.height = kMapSide * kCellPixels;
    block.pixels.resize(static_cast<std::size_t>(block.width) * block.height);
    for (int y = 0; y < block.height; ++y) {
      for (int x = 0; x < block.width; ++x) {
        block.pixels[static_cast<std::size_t>(y) * block.width + x] =
            empty.pixels[static_cast<std::size_t>(y % kCellPixels) * kCellPixels + x % kCellPixels];
      }
    }
    return block;
  }();
  return map;
}

// The cells drawn in order on a cleared screen, as DrawCell draws them one
// by one, in far fewer steps: the empty images all at once, a black square
// over each cell whose images do not begin with one (the cleared screen
// they were drawn on), then each cell's own images in order, the empty
// image again only where an earlier entry's squares reached.
void DrawCellsOverEmpty(OrvaneState& state) {
  toolkit::Display& display = state.console().display();
  static const toolkit::PixelBlock black{kCellPixels, kCellPixels,
                                         std::vector<std::uint8_t>(kCellPixels * kCellPixels, 0)};
  display.OverwriteBlock(0, 0, EmptyMap());
  for (int cell = 1; cell <= kCellCount; ++cell) {
    if (!DrawnOverEmpty(state.grid.Record(cell))) {
      display.PutBlock(kCellPixels * (CellColumn(cell) - 1), kCellPixels * (CellRow(cell) - 1),
                       black);
    }
  }
  std::vector<std::uint8_t> reached(static_cast<std::size_t>(kCellCount) + 1, 0);
  const auto reach = [&reached](int xa, int ya, int xb, int yb) {
    const int last = kMapSide * kCellPixels - 1;
    const int x1 = std::max(std::min(xa, xb), 0), x2 = std::min(std::max(xa, xb), last);
    const int y1 = std::max(std::min(ya, yb), 0), y2 = std::min(std::max(ya, yb), last);
    for (int r = y1 / kCellPixels; r <= y2 / kCellPixels; ++r) {
      for (int c = x1 / kCellPixels; c <= x2 / kCellPixels; ++c) {
        reached[static_cast<std::size_t>(r * kMapSide + c + 1)] = 1;
      }
    }
  };
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const MapCell& record = state.grid.Record(cell);
    const int row = CellRow(cell);
    const int column = CellColumn(cell);
    if (record.Ftype == kCellStructure || record.Ftype == kCellGeneral) {
      const EntrySquares squares =
          SquaresOf(record, kCellPixels * (column - 1), kCellPixels * (row - 1));
      reach(squares.x1, squares.y1, squares.x2, squares.y2);
      if (record.Fwho >= 1 && record.Fwho <= 5) {
        reach(squares.ix1, squares.iy1, squares.ix2, squares.iy2);
      }
    } else if (!DrawnOverEmpty(record) || (record.Ftype == kCellNone && !reached[cell])) {
      continue;  // nothing to draw, or the empty image is in place
    }
    DrawSquare(state, row, column, cell, /*emptyInPlace=*/reached[cell] == 0);
  }
}

}  // namespace

void DrawCell(OrvaneState& state, int row, int column, int cell) {
  DrawSquare(state, row, column, cell, /*emptyInPlace=*/false);
}

void DrawMap(OrvaneState& state) {
  toolkit::Console& console = state.console();
  // Switching the mode repaints the whole terminal, so a redraw from the
  // map itself ("*", after a move) only clears the screen.
  if (console.VideoModeIndex() != kMapVideoMode ||
      console.display().Kind() != toolkit::ScreenKind::kGraphics || console.ScreenRows() != 30) {
    console.ApplyVideoMode(kMapVideoMode, kTextColour, 0);
  }
  console.Color(kTextColour);
  console.Cls();
  // The cells are a grid of 7 x 7 squares: a terminal that cannot show
  // the pixels shows each square on its own.
  console.display().SetPixelGrid(toolkit::PixelGrid{0, 0, kMapSide, kMapSide, kCellPixels});
  if (state.showTerrain) {
    RefreshTerrain(state);
    for (int cell = 1; cell <= kCellCount; ++cell) {
      DrawCell(state, CellRow(cell), CellColumn(cell), cell);
    }
  } else {
    DrawCellsOverEmpty(state);
  }
  toolkit::Display& display = console.display();
  display.FilledBox(450, 0, 455, 480, kBarColour);
  display.FilledBox(0, 450, 455, 455, kBarColour);
}

void ClearPanel(OrvaneState& state) {
  const std::string blanks(kPanelWidth, ' ');
  for (int row = 1; row <= kTextRows; ++row) {
    state.console().PutText(row, kPanelColumn, blanks, kTextColour, 0);
  }
}

void RedrawCursorAndPanel(OrvaneState& state, const MapCursor& cursor, HouseId currentHouse) {
  // 1. The cell left behind, and the whole structure it belonged to.
  const int previous = CellNumber(cursor.previousRow, cursor.previousColumn);
  DrawCell(state, cursor.previousRow, cursor.previousColumn, previous);
  const int anchor = state.grid.Record(previous).Fpart;
  if (anchor > 0) DrawCell(state, CellRow(anchor), CellColumn(anchor), anchor);

  // 2. The cursor.
  const int cell = cursor.Cell();
  if (state.showTerrain) {
    PutTerrainCursor(state, kCellPixels * (cursor.column - 1), kCellPixels * (cursor.row - 1));
  } else {
    state.console().display().PutBlock(kCellPixels * (cursor.column - 1),
                                       kCellPixels * (cursor.row - 1), ReadySprites().cursor);
  }

  // 3. The panel; fixed widths overwrite what the last key left there.
  const MapCell& own = state.grid.Record(cell);
  const MapCell& occupant = state.grid.Record(own.Fpart);
  auto put = [&state](int row, std::string_view text) {
    state.console().PutText(row, kPanelTextColumn, text, kTextColour, 0);
  };
  put(1, "Map Coordinate:" + LeftIn(std::to_string(cell), 4));
  if (own.Fpart != 0 && own.Fpart != cell) {
    put(2, "\xD3\xC4\xC4\xC4\xAFSubset of:" + LeftIn(std::to_string(own.Fpart), 4));
  } else {
    // The row is free here: it carries the note of a Ctrl-Z or Ctrl-Y.
    put(2, LeftIn(state.historyNote.substr(0, 21), 21));
  }
  put(3,
      "    House:" + LeftIn(occupant.Fwho == 0 ? "" : std::string(HouseNameOf(occupant.Fwho)), 10));
  put(4, "Structure:" + StructureLabel(occupant.Fstruct));
  put(5, "Equipment:" + LeftIn(std::string(UnitNameOf(own.Fitem)), 12));
  put(6, "Space is" + LeftIn(SpaceText(own), 14));
  put(7, "   Text #:" + PanelNumber(own.Fline));
  put(8, "  House #:" + PanelNumber(own.Fwho));
  put(9, "Bldg Type:" + PanelNumber(own.Fstruct));
  put(10, "Item Type:" + PanelNumber(own.Fitem));
  put(11, "   X Size:" + PanelNumber(own.Fsize1));
  put(12, "   Y Size:" + PanelNumber(own.Fsize2));
  put(13, "Part of #:" + PanelNumber(own.Fpart));
  put(14, "Building for House:");
  put(15, "[" + std::to_string(currentHouse) + "] " +
              LeftIn(std::string(HouseNameOf(currentHouse)), 10) + "{Alt-H}");
  // The key summary never changes: its rows are padded once.
  static const std::array<std::string, kKeySummary.size()> summary = [] {
    std::array<std::string, kKeySummary.size()> rows;
    for (std::size_t k = 0; k < kKeySummary.size(); ++k)
      rows[k] = LeftIn(std::string(kKeySummary[k]), 21);
    return rows;
  }();
  for (std::size_t k = 0; k < summary.size(); ++k) put(16 + static_cast<int>(k), summary[k]);
  // With the terrain on, its last two rows name the cursor cell's terrain.
  if (state.showTerrain) {
    const TerrainRows terrain = TerrainStatus(state, cell);
    put(kTerrainStatusRow, terrain.first);
    put(kTerrainStatusRow + 1, terrain.second);
  }
}

}  // namespace orvane
