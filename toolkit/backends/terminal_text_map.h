// The text map: a graphics screen whose pixels hold a drawn grid of cells
// (Display::Grid) shown on a text terminal with every grid cell on its own.
// Each character shows two grid cells, one above the other, as an upper
// half block: the upper cell in the foreground colour, the lower one in the
// background colour. The grid's columns come first; to their right stand
// the screen's text columns that lie wholly right of the grid (their rows
// 1..screen rows). Pure: everything is read from the Display.
#pragma once

#include "toolkit/display.h"

namespace toolkit {

struct TextMapLayout {
  bool usable = false;      // the screen has a grid that can be laid out
  int gridColumns = 0;      // terminal columns 1..gridColumns show the grid
  int gridRows = 0;         // terminal rows 1..gridRows (two grid rows each)
  int firstTextColumn = 0;  // screen column shown at terminal column gridColumns + 1
  int textColumns = 0;      // screen columns firstTextColumn..Columns()
  int columns = 0;          // terminal size the layout needs
  int rows = 0;
};

// The layout for `display`; not usable for the text kind, a screen without
// a grid, or a grid that leaves no whole text column to its right.
TextMapLayout PlanTextMap(const Display& display);

// The colour a grid cell (0-based column and row) is shown in: the colour of
// its centre pixel when that is lit, else its most common lit colour, black
// when nothing in it is lit. So an outline shows in its colour, a cross or a
// filled square in theirs, a single dot in its own.
int GridCellColour(const Display& display, const PixelGrid& grid, int column, int row);

}  // namespace toolkit
