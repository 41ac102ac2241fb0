// The text kind of the display as a VGA shows it, as one picture, and the
// picture of any display (text or graphics) for backends that show pixels.
//
// Text modes of up to 30 rows use 9 x 16 cells with the 8 x 16 font; the
// ninth pixel column repeats the eighth for the line-drawing characters
// 0xC0..0xDF, so their lines join, and is blank for every other character.
// Taller modes (43, 50, 60 rows) use 8 x 8 cells with the 8 x 8 font. So
// 80 x 25 is 720 x 400, 80 x 43 is 640 x 344 and 80 x 50 is 640 x 400.
#pragma once

#include "toolkit/display.h"
#include "toolkit/picture.h"

namespace toolkit {

// The phases of what blinks: the text of blinking cells is shown while
// `blinkOn`, the cursor (when the display shows one) while `cursorOn`.
struct BlinkPhase {
  bool blinkOn = true;
  bool cursorOn = true;
};

// Blinking text turns every 16 VGA frames (70 per second), the cursor
// every 8.
inline constexpr int kBlinkToggleMs = 229;
inline constexpr int kCursorToggleMs = 114;

// Cell size in pixels of a text mode with `rows` rows.
int TextCellWidth(int rows);
int TextCellHeight(int rows);

// The text-kind display as a picture: each cell's background, its glyph in
// the foreground colour (hidden for a blinking cell while the blink is
// off), and the cursor as the underline the BIOS sets (scan lines 13 and 14
// of a 16-line cell, 6 and 7 of an 8-line one) in the cell's foreground
// colour. Throws
// FontError when a font file is missing. A graphics-kind display gives a
// black picture of its text-mode size.
Picture ComposeTextScreen(const Display& display, BlinkPhase phase);

// The picture a window shows: ComposeGraphicsScreen for the graphics kind,
// ComposeTextScreen for the text kind.
Picture ComposeScreen(const Display& display, BlinkPhase phase);

// Whether the picture of `display` changes with the blink phases (a
// blinking cell, or a cursor shown in the text kind).
bool ScreenBlinks(const Display& display);

}  // namespace toolkit
