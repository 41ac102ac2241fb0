// The console: the teletype the programs print through, with the semantics
// their screens are written in. It owns the cursor and the current colours,
// prints with wrap and scroll, prints at positions, reads keys and typed
// lines. Every text is a byte string of code page 437.
//
// Printing interprets CR and LF (CR LF or LF alone start a new line); every
// other byte, codes 0..31 included, is shown as its glyph. A print past
// column 80 wraps to the next row; a new line past the last row scrolls the
// whole screen up by one. PutText writes cells directly and never scrolls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/backend.h"
#include "toolkit/display.h"
#include "toolkit/keys.h"

namespace toolkit {

class Console {
 public:
  Console(Display& display, Backend& backend);

  Display& display() { return display_; }
  Backend& backend() { return backend_; }

  // Video modes (1..5 of VideoModes). ApplyVideoMode switches the display,
  // clears it, puts the cursor at 1,1 and sets the colours: foreground and
  // background in the text modes, the foreground alone (background black)
  // in the graphics modes 2 and 5. An index outside 1..5 throws FatalError
  // ("Illegal function call").
  void ApplyVideoMode(int index, int foreground, int background);
  int ScreenRows() const { return display_.Rows(); }
  int ScreenColumns() const { return display_.Columns(); }
  int VideoModeIndex() const { return modeIndex_; }

  // Colours 0..15; 16 added to a foreground makes it blink.
  void Color(int foreground);
  void Color(int foreground, int background);
  int Foreground() const { return foreground_; }  // includes +16 for blink
  int Background() const { return background_; }

  // Clears the whole screen in the current background, cursor to 1,1.
  void Cls();

  // Cursor position (1-based) for the next print. Moving the cursor also
  // hides the hardware cursor. A position off the screen is brought to its
  // nearest edge rather than ending the program. After a print that filled
  // column 80 the cursor rests at column 81 until the next character wraps
  // (or a line end takes it to the next row without an empty line).
  void Locate(int row, int column);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }

  // Teletype printing at the cursor in the current colours.
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});  // text, then a new line
  void NewLine();
  // Number as an item: sign position, digits, trailing blank.
  void PrintNumber(std::int64_t value);
  // Moves to the start of the next 14-column print zone (columns 1, 15,
  // 29, ...); a new line when no zone is left on the row.
  void NextZone();

  // Writes cells directly at (row, column) in the current colours, without
  // moving the cursor, wrapping or scrolling; text past column 80 is cut.
  void PutText(int row, int column, std::string_view text);
  void PutText(int row, int column, std::string_view text, int foreground, int background);

  // Keys. Both show the screen first (Present) and never echo. A Shift-arrow
  // comes as its plain arrow, or as its keypad digit when asked for.
  enum class ShiftedArrows { kAsArrows, kAsDigits };
  KeyCode GetKey(ShiftedArrows shifted = ShiftedArrows::kAsArrows);
  void WaitAnyKey();
  // One-key question: the key's character (0 for an extended key).
  char GetChar();

  // Line input at the cursor: prints `prompt`, then "? " when
  // `questionMark` is set; the user types with the cursor shown, Backspace
  // erases, Enter ends; Esc is taken as a character like the rest.
  // The text typed is returned without its line end; the cursor moves to
  // the next line.
  std::string InputText(std::string_view prompt, bool questionMark);
  // Number prompts: as InputText, but until the answer is a whole number
  // within range the console prints "Redo from start" on its own line and
  // asks again. An empty answer is 0.
  std::int16_t InputInt16(std::string_view prompt, bool questionMark);
  std::int32_t InputInt32(std::string_view prompt, bool questionMark);

  // Runs a command line through the shell: the screen is handed over and
  // taken back, then repainted in full.
  int RunCommand(const std::string& commandLine);

  // Shows the current screen now (GetKey does this itself).
  void Present();

 private:
  void PutByte(std::uint8_t byte);
  Cell CurrentCell(std::uint8_t ch) const;

  Display& display_;
  Backend& backend_;
  int modeIndex_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace toolkit
