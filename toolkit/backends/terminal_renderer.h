// The terminal renderer: turns the Display into the bytes an xterm-like
// terminal needs to show it, sending only what changed since the last call.
//
// Code page 437 goes through the one table of cp437.h; the 16 PC colours
// become ANSI colours (red and blue swapped: ANSI counts red as 1), bright
// colours the 90-97 / 100-107 forms, or exact VGA RGB when the terminal has
// true colour; blink is SGR 5. The graphics kind shows its text grid; a
// blank cell with pixels drawn under it shows them as an upper half block
// ("▀") in the main colour of its upper and lower halves, or, when both
// halves have the same colour, as a blank on that colour. A terminal
// smaller than the screen shows the part that fits and a one-line note on
// its last row. A whole-screen scroll of the text kind scrolls the terminal
// too, and a cell is sent only when it differs from what the terminal
// shows. A graphics screen with a drawn grid (Display::Grid) is shown as
// the text map of terminal_text_map.h when the terminal is large enough;
// a smaller one gets the approximation above and a note naming the size
// that shows every cell. Pure: no file descriptors, so it is tested directly.
#pragma once

#include <string>
#include <vector>

#include "toolkit/backends/terminal_changes.h"
#include "toolkit/backends/terminal_text_map.h"
#include "toolkit/display.h"

namespace toolkit {

class TerminalRenderer {
 public:
  // Terminal size in cells; 0 means unknown (taken as the screen's size).
  void Resize(int columns, int rows);
  void SetTrueColor(bool on) {
    trueColor_ = on;
    Invalidate();
  }
  // The next Render repaints everything (after a shell command, a resume).
  void Invalidate() { fullRepaint_ = true; }
  // Lines a backend adds to the notes of a graphics screen with a grid
  // (why it shows no picture, say); shown where the screen leaves room.
  void SetGraphicsNote(std::vector<std::string> lines);

  // What a terminal cell shows of the display, after the last Render: the
  // screen's text cell and the pixel at the middle of what the terminal
  // cell stands for (in the text map, the middle of the upper grid cell).
  // False for a terminal cell that shows nothing of the display.
  struct Spot {
    int row = 0, column = 0;  // screen text cell, 1-based
    int x = 0, y = 0;         // pixel (graphics kind; else the cell's box)
  };
  bool SpotAt(int terminalRow, int terminalColumn, Spot& spot) const;
  // Whether the last Render showed the text map.
  bool ShowsTextMap() const { return textMap_.usable; }

  // The bytes that bring the terminal up to date with `display`; clears
  // the display's damage marks.
  std::string Render(Display& display);

  // SGR parameters of a PC colour (0..15) as foreground or background.
  std::string ColourParameters(int colour, bool background) const;
  // The colour (0..15) shown for the upper and lower half of a cell's
  // pixels; false when no pixel there is lit.
  static bool CellPixels(const Display& display, int row, int column, int& upper, int& lower);

 private:
  struct Shown {
    std::string glyph;
    int fg = -1, bg = -1;
    bool blink = false;
    bool operator==(const Shown&) const = default;
  };
  Shown CellLook(const Display& display, int row, int column) const;
  Shown MapLook(const Display& display, int row, int column) const;
  // Whether a screen cell under text map cell (row, column) is damaged.
  bool MapDamaged(const Display& display, int row, int column) const;
  // Whether a screen cell under any cell of text map row `row` is damaged.
  bool MapRowDamaged(const Display& display, int row) const;
  std::vector<std::string> Notes(const Display& display, bool tooSmall, bool oneLine) const;
  void PutNotes(std::string& out, const Display& display, bool tooSmall, int rows, int columns);
  void MoveTo(std::string& out, int row, int column);
  void SetLook(std::string& out, const Shown& look);
  std::string Note(const Display& display) const;

  int termColumns_ = 0, termRows_ = 0;
  bool trueColor_ = false;
  bool fullRepaint_ = true;
  unsigned generation_ = ~0u;
  int shownColumns_ = 0, shownRows_ = 0;
  // The terminal's state as we left it; -1 / unknown forces a resend.
  int cursorRow_ = -1, cursorColumn_ = -1;
  int fg_ = -1, bg_ = -1;
  bool blink_ = false;
  int cursorShown_ = -1;
  // What the terminal shows in the visible part, row-major; an empty glyph
  // means unknown (always sent).
  std::vector<Shown> shadow_;
  std::vector<std::string> graphicsNote_;
  ChangedCells changes_;   // the damaged cells that differ from the last frame
  TextMapLayout textMap_;  // the layout of the last Render (usable: text map shown)
  PixelGrid shownGrid_;
  int gridX_ = 0, gridY_ = 0, gridCellPixels_ = 1;
  int screenColumns_ = 0, screenRows_ = 0, screenCellWidth_ = 8, screenCellHeight_ = 16;
  bool screenGraphics_ = false;
};

}  // namespace toolkit
