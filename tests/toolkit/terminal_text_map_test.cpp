// The text map: a graphics screen with a drawn grid shown one half
// character per grid cell when the terminal is large enough, the
// approximation and a note naming that size when it is not, and the screen
// spot a terminal cell stands for.
#include "toolkit/backends/terminal_text_map.h"

#include <gtest/gtest.h>

#include "toolkit/backends/terminal_renderer.h"
#include "vt_screen.h"

namespace toolkit {
namespace {

using testing::VtScreen;

// A 64 x 64 grid of 7 x 7 squares at the top left of an 80 x 30 graphics
// screen, a white bar right of it and a text in the columns beyond, as a
// map view draws them.
Display GridScreen() {
  Display display;
  display.SetMode(ScreenKind::kGraphics, 80, 30);
  display.SetPixelGrid(PixelGrid{0, 0, 64, 64, 7});
  for (int r = 0; r < 64; ++r) {
    for (int c = 0; c < 64; ++c) display.Box(7 * c, 7 * r, 7 * c + 5, 7 * r + 5, 7);
  }
  display.FilledBox(450, 0, 455, 479, 15);
  Cell text;
  text.fg = 15;
  for (int i = 0; i < 5; ++i) {
    text.ch = static_cast<std::uint8_t>("Panel"[i]);
    display.Put(1, 59 + i, text);
  }
  return display;
}

// The glyphs of terminal row `row` from column `first` on.
std::string RowFrom(const VtScreen& vt, int row, int first, int columns) {
  std::string text;
  for (int c = first; c <= columns; ++c) text += vt.At(row, c).glyph;
  return text;
}

TEST(TextMapTest, EveryGridCellShowsInTheColourOfWhatIsDrawnThere) {
  Display display = GridScreen();
  // A unit outline, a 2 x 2 filled square inside a black border, a single
  // dot on black, a cross: each keeps its colour in its own cells only.
  display.Box(7 * 3, 7 * 5, 7 * 3 + 5, 7 * 5 + 5, 13);
  display.FilledBox(7 * 10 - 1, 7 * 20 - 1, 7 * 12 - 1, 7 * 22 - 1, 0);
  display.FilledBox(7 * 10 + 2, 7 * 20 + 2, 7 * 12 - 3, 7 * 22 - 3, 10);
  display.FilledBox(7 * 40, 7 * 41, 7 * 40 + 5, 7 * 41 + 5, 0);
  display.PutPixel(7 * 40 + 3, 7 * 41 + 3, 14);
  display.FilledBox(7 * 63, 7 * 63, 7 * 63 + 6, 7 * 63 + 6, 0);
  display.Line(7 * 63, 7 * 63, 7 * 63 + 5, 7 * 63 + 5, 12);
  display.Line(7 * 63 + 5, 7 * 63, 7 * 63, 7 * 63 + 5, 12);

  TerminalRenderer renderer;
  renderer.Resize(88, 32);
  VtScreen vt(88, 32);
  vt.Feed(renderer.Render(display));
  ASSERT_TRUE(renderer.ShowsTextMap());

  struct Case {
    int column, row;
    const char* colour;  // the SGR number of its colour as a foreground
  };
  const Case special[] = {{3, 5, "95"},   {10, 20, "92"}, {11, 20, "92"}, {10, 21, "92"},
                          {11, 21, "92"}, {40, 41, "93"}, {63, 63, "91"}};
  for (int row = 0; row < 64; ++row) {
    for (int column = 0; column < 64; ++column) {
      std::string want = "37";  // grey outline
      for (const Case& c : special) {
        if (c.column == column && c.row == row) want = c.colour;
      }
      const VtScreen::Cell& cell = vt.At(row / 2 + 1, column + 1);
      ASSERT_EQ(cell.glyph, "▀") << column << "," << row;
      // The background of a lower half is the colour's background form.
      const std::string got = row % 2 == 0 ? cell.fg : std::to_string(std::stoi(cell.bg) - 10);
      EXPECT_EQ(got, want) << "grid cell " << column << "," << row;
    }
  }
  // The text columns right of the grid: the bar's column, then the panel.
  EXPECT_EQ(RowFrom(vt, 1, 65, 71), "  Panel");
  EXPECT_EQ(vt.At(1, 65).bg, "107");
  EXPECT_EQ(vt.At(1, 67).glyph, "P");
  EXPECT_EQ(vt.At(31, 67).glyph, " ");

  // One cell changing colour sends one character.
  display.Box(7 * 30, 7 * 30, 7 * 30 + 5, 7 * 30 + 5, 9);
  const std::string update = renderer.Render(display);
  vt.Feed(update);
  EXPECT_EQ(vt.At(16, 31).fg, "94");
  EXPECT_LT(update.size(), 30u);
  EXPECT_EQ(renderer.Render(display), "");
}

TEST(TextMapTest, TheLayoutFollowsTheGridAndTheScreen) {
  struct Case {
    PixelGrid grid;
    int columns, rows, firstTextColumn;
  };
  const Case cases[] = {
      {{0, 0, 64, 64, 7}, 88, 32, 57},   // 448 pixels: column 57 is wholly right of it
      {{0, 0, 10, 10, 12}, 75, 30, 16},  // 120 pixels: column 16 is wholly right of it
      {{0, 0, 10, 10, 11}, 77, 30, 14},  // 110 pixels: column 14 holds its right edge
      {{0, 0, 64, 80, 7}, 88, 40, 57},   // the grid is taller than the screen's rows
  };
  for (const Case& c : cases) {
    Display display;
    display.SetMode(ScreenKind::kGraphics, 80, 30);
    display.SetPixelGrid(c.grid);
    const TextMapLayout layout = PlanTextMap(display);
    ASSERT_TRUE(layout.usable);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.firstTextColumn, c.firstTextColumn);
  }
  Display text;
  text.SetPixelGrid(PixelGrid{0, 0, 64, 64, 7});
  EXPECT_FALSE(PlanTextMap(text).usable);  // text kind
  Display graphics;
  graphics.SetMode(ScreenKind::kGraphics, 80, 30);
  EXPECT_FALSE(PlanTextMap(graphics).usable);  // no grid
  graphics.SetPixelGrid(PixelGrid{0, 0, 64, 64, 7});
  graphics.SetMode(ScreenKind::kGraphics, 80, 30);
  EXPECT_FALSE(PlanTextMap(graphics).usable);  // a new mode forgets the grid
}

TEST(TextMapTest, ASmallerTerminalShowsTheApproximationAndTheSizeNeeded) {
  for (int rows : {30, 31}) {
    Display display = GridScreen();
    TerminalRenderer renderer;
    renderer.Resize(87, rows);
    VtScreen vt(87, rows);
    vt.Feed(renderer.Render(display));
    EXPECT_FALSE(renderer.ShowsTextMap());
    EXPECT_EQ(vt.At(1, 59).glyph, "P");  // the screen as it is
    const std::string note = "Enlarge to 88x32 to see every cell";
    EXPECT_EQ(vt.Row(rows).substr(0, note.size()), note) << rows;
    EXPECT_TRUE(vt.At(rows, 1).reverse);
    // The note stays while keys change the screen elsewhere.
    display.Box(0, 0, 5, 5, 12);
    vt.Feed(renderer.Render(display));
    EXPECT_EQ(vt.Row(rows).substr(0, note.size()), note);
  }
  // Growing the terminal shows the text map, without the note.
  Display display = GridScreen();
  TerminalRenderer renderer;
  renderer.Resize(80, 30);
  renderer.Render(display);
  renderer.Resize(88, 32);
  VtScreen vt(88, 32);
  vt.Feed(renderer.Render(display));
  EXPECT_TRUE(renderer.ShowsTextMap());
  EXPECT_EQ(vt.Row(32).find("Enlarge"), std::string::npos);
}

TEST(TextMapTest, ABackendNoteStandsBelowThePanel) {
  Display display = GridScreen();
  TerminalRenderer renderer;
  renderer.Resize(88, 32);
  renderer.SetGraphicsNote({"Picture needs 80x31", "cells of 8x16"});
  VtScreen vt(88, 32);
  vt.Feed(renderer.Render(display));
  EXPECT_EQ(RowFrom(vt, 31, 65, 88), "Picture needs 80x31     ");
  EXPECT_EQ(RowFrom(vt, 32, 65, 88), "cells of 8x16           ");
  EXPECT_EQ(vt.At(31, 1).glyph, "▀");

  // Without room for the text map both notes share the blank start of the
  // screen's last row.
  renderer.Resize(80, 30);
  VtScreen small(80, 30);
  small.Feed(renderer.Render(display));
  const std::string both = "Picture needs 80x31 cells of 8x16; 88x32: every cell";
  EXPECT_EQ(small.Row(30).substr(0, both.size()), both);
}

TEST(TextMapTest, ATerminalCellTellsWhichScreenSpotItShows) {
  Display display = GridScreen();
  TerminalRenderer renderer;
  renderer.Resize(88, 32);
  renderer.Render(display);
  struct Case {
    int terminalRow, terminalColumn;
    bool shows;
    int row, column, x, y;
  };
  const Case cases[] = {
      {1, 1, true, 1, 1, 3, 3},          // grid cell 0,0
      {2, 3, true, 2, 3, 17, 17},        // grid cell 2,2 (the upper of rows 2 and 3)
      {32, 64, true, 28, 56, 444, 437},  // grid cell 63,62
      {1, 67, true, 1, 59, 468, 8},      // the panel's first text column
      {30, 88, true, 30, 80, 636, 472}, {31, 67, false, 0, 0, 0, 0},  // below the panel
      {33, 1, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TerminalRenderer::Spot spot;
    ASSERT_EQ(renderer.SpotAt(c.terminalRow, c.terminalColumn, spot), c.shows)
        << c.terminalRow << "," << c.terminalColumn;
    if (!c.shows) continue;
    EXPECT_EQ(spot.row, c.row);
    EXPECT_EQ(spot.column, c.column);
    EXPECT_EQ(spot.x, c.x);
    EXPECT_EQ(spot.y, c.y);
  }
  // Without the text map a terminal cell is the screen cell.
  renderer.Resize(80, 30);
  renderer.Render(display);
  TerminalRenderer::Spot spot;
  ASSERT_TRUE(renderer.SpotAt(2, 3, spot));
  EXPECT_EQ(spot.row, 2);
  EXPECT_EQ(spot.column, 3);
  EXPECT_EQ(spot.x, 20);
  EXPECT_EQ(spot.y, 24);
}

}  // namespace
}  // namespace toolkit
