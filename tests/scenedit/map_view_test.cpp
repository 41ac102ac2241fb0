// The map view's pictures and panel: sprites, cell drawing, bars, cursor
// placement and the panel's fields, read back from the headless display.
#include "scenedit/map/map_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scenedit/operations.h"
#include "tests/scenedit/app_fixture.h"
#include "toolkit/cp437.h"

namespace orvane::testing {
namespace {

// Atreides (human) and Ordos; units on 200 (Atreides) and 700 (Ordos); a
// Wall on 1000, a Windtrap on 1500, a Palace on 2000 and Concrete4 on 3000.
const std::vector<std::string> kMapLines = {
    "[Atreides]",                            // 1
    "Credits=1000",                          // 2
    "Brain=Human",                           // 3
    "[Ordos]",                               // 4
    "Credits=500",                           // 5
    "Brain=CPU",                             // 6
    "[UNITS]",                               // 7
    "ID001=Atreides,Tank,256,200,64,Guard",  // 8
    "ID007=Ordos,Quad,256,700,64,Normal",    // 9
    "[STRUCTURES]",                          // 10
    "GEN1000=Atreides,Wall",                 // 11
    "GEN3000=Ordos,Concrete4",               // 12
    "ID002=Ordos,Windtrap,256,1500",         // 13
    "ID003=Atreides,Palace,256,2000",        // 14
};

class MapViewTest : public AppTest {
 protected:
  // Each call writes kMapLines to SCENA001.INI again and loads a fresh state, and it draws the
  // whole map before returning, so pixel checks always start from the complete picture.
  OrvaneState& Drawn() {
    WriteFile("SCENA001.INI", JoinLines(kMapLines));
    OrvaneState& state = LoadedState();
    DrawMap(state);
    return state;
  }
  std::uint8_t Pixel(int x, int y) const { return machine_->display.GetPixel(x, y); }
  // Panel text from column 59 without trailing blanks (columns 1..57 hold
  // only blanks over the map).
  std::string Panel(int row) const {
    // kPanelTextColumn counts from 1 and substr counts from 0, hence the minus one.
    std::string text = machine_->display.TextRow(row).substr(kPanelTextColumn - 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Expected panel strings can then be written as code page 437 bytes and compared with the
  // display's text, as the Windtrap test does for row 2.
  static std::string Utf8(std::string_view cp437) { return toolkit::Cp437ToUtf8(cp437); }
  // Current and previous position are both set to the cell, unlike the MarkLeft-then-move sequence
  // used in LeavingAPalaceRepaintsAllOfIt; the house argument is what panel row 15 reports, for
  // example "[1] Atreides".
  void CursorOn(OrvaneState& state, int cell, HouseId house = 1) {
    MapCursor cursor;
    cursor.row = cursor.previousRow = CellRow(cell);
    cursor.column = cursor.previousColumn = CellColumn(cell);
    RedrawCursorAndPanel(state, cursor, house);
  }
};

TEST(MapViewFormat, PanelNumbers) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "   0 "}, {7, "   7 "}, {500, " 500 "}, {-5, "  -5 "}, {1500, " %1500 "}};
  for (const auto& c : cases) EXPECT_EQ(PanelNumber(c.value), c.text) << c.value;
}

// Cell n lies at x = 7 * (column - 1), y = 7 * (row - 1) with 64 cells to a row. DrawMap is called
// again after the sprites so the sprite area is painted over by the real map.
TEST_F(MapViewTest, SpritesAreSevenSquareWithBlackEdges) {
  OrvaneState& state = Drawn();
  CreateMapSprites(state);  // drawn at the top left of a cleared screen
  EXPECT_EQ(machine_->display.Kind(), toolkit::ScreenKind::kGraphics);
  DrawMap(state);
  // Empty cell 2 at x 7: outline in 7, the inside and the seventh column black.
  EXPECT_EQ(Pixel(7, 0), 7);
  EXPECT_EQ(Pixel(12, 5), 7);
  EXPECT_EQ(Pixel(9, 2), 0);
  EXPECT_EQ(Pixel(13, 0), 0);
  EXPECT_EQ(Pixel(7, 6), 0);
}

// Cell 200: (200 - 1) / 64 = 3 gives row 4, and 199 mod 64 = 7 gives column 8, so x = 49 and y =
// 21. The outline covers offsets 0..5 and leaves the inside and offset 6 black.
TEST_F(MapViewTest, UnitsShowTheirHouseOutline) {
  Drawn();
  // Atreides unit on 200: row 4, column 8 -> (49, 21), colour 9.
  EXPECT_EQ(Pixel(49, 21), 9);
  EXPECT_EQ(Pixel(54, 26), 9);
  EXPECT_EQ(Pixel(51, 23), 0);
  EXPECT_EQ(Pixel(55, 21), 0);
  // Ordos unit on 700: row 11, column 60 -> (413, 70), the darker colour 2.
  EXPECT_EQ(Pixel(413, 70), 2);
  EXPECT_EQ(Pixel(418, 75), 2);
}

// The Windtrap is 2 by 2 cells (14 pixels), and its colour fills offsets 2..11 of that span. The
// Wall is a single pixel at offset 3, and Concrete4 covers offsets 3..10.
TEST_F(MapViewTest, BuildingAndGeneralBoxes) {
  Drawn();
  // Windtrap (Ordos) on 1500: row 24, column 28 -> (189, 161). Coloured
  // (191,163)-(200,172) in 10, black around it up to (202,174).
  EXPECT_EQ(Pixel(191, 163), 10);
  EXPECT_EQ(Pixel(200, 172), 10);
  EXPECT_EQ(Pixel(190, 163), 0);
  EXPECT_EQ(Pixel(201, 172), 0);
  EXPECT_EQ(Pixel(189, 161), 0);  // no empty-cell outline under the building
  EXPECT_EQ(Pixel(202, 174), 0);
  // Wall (Atreides) on 1000: row 16, column 40 -> (273, 105): one pixel of
  // colour at (276, 108) in a black square.
  EXPECT_EQ(Pixel(276, 108), 9);
  // The four neighbours of the Wall pixel and its cell corner are all black, so no empty-cell
  // outline is drawn under it.
  for (auto [x, y] : {std::pair{275, 108}, {277, 108}, {276, 107}, {276, 109}, {273, 105}}) {
    EXPECT_EQ(Pixel(x, y), 0) << x << "," << y;
  }
  // Concrete4 (Ordos) on 3000: row 47, column 56 -> (385, 322): an 8 by 8
  // coloured square from (388, 325) to (395, 332).
  EXPECT_EQ(Pixel(388, 325), 10);
  EXPECT_EQ(Pixel(395, 332), 10);
  EXPECT_EQ(Pixel(387, 325), 0);
  EXPECT_EQ(Pixel(396, 332), 0);
  EXPECT_EQ(Pixel(395, 333), 0);
}

// The bars lie at x 450..455 over the full height and at y 450..455 from x 0 to 455. The 64 cells
// end at x 447 (64 * 7 = 448), so x 449 and y 449 stay black.
TEST_F(MapViewTest, WhiteBarsFrameTheMap) {
  Drawn();
  EXPECT_EQ(Pixel(450, 0), 15);
  EXPECT_EQ(Pixel(455, 479), 15);
  EXPECT_EQ(Pixel(0, 450), 15);
  EXPECT_EQ(Pixel(455, 455), 15);
  EXPECT_EQ(Pixel(449, 0), 0);
  EXPECT_EQ(Pixel(0, 449), 0);
  EXPECT_EQ(Pixel(0, 456), 0);
}

// The cursor draws in 12: an outline at offsets 0..5 plus a diagonal, with offset 6 left as the
// grid gap. Cell 4096 is row 64, column 64, at (441, 441). ForegroundRow gives one hex digit per
// column, and F stands for colour 15.
TEST_F(MapViewTest, CursorOnTheCornerCells) {
  OrvaneState& state = Drawn();
  CursorOn(state, 1);
  EXPECT_EQ(Pixel(0, 0), 12);
  EXPECT_EQ(Pixel(3, 3), 12);  // diagonal
  EXPECT_EQ(Pixel(5, 0), 12);
  EXPECT_EQ(Pixel(6, 6), 0);
  CursorOn(state, 4096);
  EXPECT_EQ(Pixel(441, 441), 12);
  EXPECT_EQ(Pixel(446, 446), 12);
  EXPECT_EQ(Pixel(447, 447), 0);
  EXPECT_EQ(Panel(1), "Map Coordinate:4096");
  EXPECT_EQ(machine_->display.ForegroundRow(1).substr(kPanelTextColumn - 1, 3), "FFF");
}

TEST_F(MapViewTest, PanelOfAVacantCell) {
  OrvaneState& state = Drawn();
  // Cell 1502 sits two cells right of the Windtrap, which covers 1500, 1501, 1564 and 1565. Panel
  // rows left out of the table are not checked.
  CursorOn(state, 1502);
  const struct {
    int row;
    const char* text;
  } rows[] = {{1, "Map Coordinate:1502"},  {2, ""},
              {3, "    House:"},           {4, "Structure: - - - - -"},
              {5, "Equipment: - - - - -"}, {6, "Space is Vacant"},
              {7, "   Text #:   0"},       {8, "  House #:   0"},
              {12, "   Y Size:   0"},      {13, "Part of #:   0"},
              {14, "Building for House:"}, {15, "[1] Atreides  {Alt-H}"},
              {16, "@B builds building"},  {24, "^H Cvt into CurrHouse"},
              {30, "    @=Alt  ^=Ctrl"}};
  for (const auto& r : rows) EXPECT_EQ(Panel(r.row), r.text) << "row " << r.row;
}

TEST_F(MapViewTest, PanelOnAndBesideAWindtrap) {
  OrvaneState& state = Drawn();
  // Cell 1565 is the Windtrap's lower right cell (1500 + 64 + 1), so the panel names its owner
  // cell 1500 on rows 2 and 13.
  CursorOn(state, 1565);
  EXPECT_EQ(Panel(2), Utf8("\xD3\xC4\xC4\xC4\xAFSubset of:1500"));
  EXPECT_EQ(Panel(3), "    House:Ordos");
  EXPECT_EQ(Panel(4), "Structure:Windtrap");
  EXPECT_EQ(Panel(6), "Space is IN USE");
  EXPECT_EQ(Panel(13), "Part of #: %1500");

  CursorOn(state, 1500);
  EXPECT_EQ(Panel(2), "");
  EXPECT_EQ(Panel(6), "Space is Building");
  // 13 is the Windtrap's line in kMapLines, and 2 is Ordos, the second house section.
  EXPECT_EQ(Panel(7), "   Text #:  13");
  EXPECT_EQ(Panel(8), "  House #:   2");
  EXPECT_EQ(Panel(9), "Bldg Type:  17");
  EXPECT_EQ(Panel(11), "   X Size:   2");

  CursorOn(state, 1502);  // fixed widths overwrite the building's fields
  EXPECT_EQ(Panel(4), "Structure: - - - - -");
  EXPECT_EQ(Panel(6), "Space is Vacant");
  EXPECT_EQ(Panel(9), "Bldg Type:   0");

  CursorOn(state, 700);
  EXPECT_EQ(Panel(5), "Equipment:Quad");
  EXPECT_EQ(Panel(6), "Space is Unit");
  CursorOn(state, 1000);
  EXPECT_EQ(Panel(6), "Space is Concrete/Wall");
}

// House 0 makes row 15 read ALL in place of a house name.
TEST_F(MapViewTest, HouseZeroShowsAll) {
  OrvaneState& state = Drawn();
  CursorOn(state, 1, 0);
  EXPECT_EQ(Panel(15), "[0] ALL       {Alt-H}");
}

// The Palace at 2000 is row 32, column 16, and its 3 by 3 cells (21 pixels) start at (105, 217).
// After MarkLeft and a move to column 30, no pixel of the Palace may keep cursor colour 12, and
// the middle cell's corner is back to Atreides 9. So the whole footprint is redrawn, not only the
// cell that was left.
TEST_F(MapViewTest, LeavingAPalaceRepaintsAllOfIt) {
  OrvaneState& state = Drawn();
  // Palace (Atreides) on 2000: row 32, column 16 -> (105, 217), 21 x 21.
  MapCursor cursor;
  cursor.row = cursor.previousRow = 33;  // the middle cell, 2065
  cursor.column = cursor.previousColumn = 17;
  RedrawCursorAndPanel(state, cursor, 1);
  EXPECT_EQ(Pixel(112, 224), 12);
  cursor.MarkLeft();
  cursor.column = 30;
  RedrawCursorAndPanel(state, cursor, 1);
  for (int y = 217; y < 217 + 21; ++y) {
    for (int x = 105; x < 105 + 21; ++x) ASSERT_NE(Pixel(x, y), 12) << x << "," << y;
  }
  EXPECT_EQ(Pixel(112, 224), 9);
}

// The whole map drawn at once is, pixel for pixel, the map drawn one cell
// at a time in order on a cleared screen, also where entries reach over
// each other, past the right edge, or hold odd values.
TEST_F(MapViewTest, TheMapAtOnceIsTheMapCellByCell) {
  using Edit = std::function<void(MapGrid&)>;
  // The arguments go to Ftype, Fwho and Fsize1/Fsize2, in the same order as the names type, who, w
  // and h.
  const auto entry = [](std::int16_t type, std::int16_t who, std::int16_t w, std::int16_t h) {
    MapCell record;
    record.Ftype = type;
    record.Fwho = who;
    record.Fsize1 = w;
    record.Fsize2 = h;
    return record;
  };
  const struct {
    const char* name;
    Edit edit;
  } cases[] = {
      {"the loaded entries", [](MapGrid&) {}},
      {"a building over a unit drawn before it, a unit inside a building drawn after it",
       [&](MapGrid& grid) {
         // The 3 by 3 structure on 65 covers rows 2..4, columns 1..3. Unit 130 (row 3, column 2)
         // is placed before it and unit 131 after it, and Fpart ties 131 to the structure's cell.
         grid.Place(130, entry(kCellUnit, 2, 1, 1));
         grid.Place(65, entry(kCellStructure, 3, 3, 3));
         grid.Place(131, entry(kCellUnit, 4, 1, 1));
         grid.Cell(131).Fpart = 65;
       }},
      {"entries past the right edge, at the bottom, and over each other",
       [&](MapGrid& grid) {
         // Cell 63 is column 63, so a width of 3 runs past column 64, and 4095 at row 64 runs past
         // the bottom. The general on 300 covers rows 5..8, columns 44..47, which includes 366
         // (row 6, column 46).
         grid.Place(63, entry(kCellStructure, 1, 3, 2));
         grid.Place(4095, entry(kCellGeneral, 5, 2, 2));
         grid.Place(300, entry(kCellGeneral, 2, 4, 4));
         grid.Place(366, entry(kCellStructure, 4, 2, 2));
       }},
      {"odd values: no house, house 7, empty and backward sizes, unknown types, Fpart < 0",
       [&](MapGrid& grid) {
         grid.Place(500, entry(kCellStructure, 0, 2, 2));
         grid.Place(600, entry(kCellStructure, 7, 1, 1));
         grid.Place(700, entry(kCellGeneral, 3, 0, 0));
         grid.Place(800, entry(kCellStructure, 2, -2, -1));
         grid.Cell(900).Ftype = 9;
         grid.Cell(901).Fpart = -4;
         grid.Cell(902) = entry(kCellUnit, 0, 1, 1);
       }},
      {"entries written without their footprints, so that later cells draw over them",
       [&](MapGrid& grid) {
         grid.Cell(1200) = entry(kCellStructure, 2, 3, 2);
         grid.Cell(1202) = entry(kCellUnit, 5, 1, 1);
         grid.Cell(1300) = entry(kCellGeneral, 4, 2, 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("SCENA001.INI", JoinLines(kMapLines));
    OrvaneState& state = LoadedState();
    c.edit(state.grid);
    DrawMap(state);
    const toolkit::Display& display = machine_->display;
    std::vector<std::uint8_t> atOnce;
    for (int y = 0; y < toolkit::Display::kPixelHeight; ++y) {
      for (int x = 0; x < toolkit::Display::kPixelWidth; ++x) {
        // 0x10 is ORed in where text covers the pixel, so a difference in text coverage also fails
        // the comparison, not only a difference in colour.
        atOnce.push_back(static_cast<std::uint8_t>(display.GetPixel(x, y) |
                                                   (display.ShowsText(x, y) ? 0x10 : 0)));
      }
    }
    // The screen is cleared, then every cell is drawn in order, then the same two white bars are
    // added, so both pictures are built from the same parts.
    state.console().Cls();
    for (int cell = 1; cell <= kCellCount; ++cell) DrawCell(state, CellRow(cell), CellColumn(cell), cell);
    machine_->display.FilledBox(450, 0, 455, 480, 15);
    machine_->display.FilledBox(0, 450, 455, 455, 15);
    for (int y = 0, i = 0; y < toolkit::Display::kPixelHeight; ++y) {
      for (int x = 0; x < toolkit::Display::kPixelWidth; ++x, ++i) {
        const auto one = static_cast<std::uint8_t>(display.GetPixel(x, y) |
                                                   (display.ShowsText(x, y) ? 0x10 : 0));
        // ASSERT stops at the first pixel that differs and reports its coordinates, which avoids
        // thousands of repeated failures.
        ASSERT_EQ(atOnce[static_cast<std::size_t>(i)], one) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace orvane::testing
