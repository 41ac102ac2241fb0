// The one framed, paged pick list of both editors: a frame in one of three
// styles, a scroll column with a marker, a page of row texts with the
// highlighted entry in swapped colours. Every pick list (file pickers, type
// pickers ...) is a ListWindow with its own geometry, colours, title, row
// texts and extra keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/console.h"
#include "toolkit/keys.h"

namespace toolkit {

// Placement and frame of a list window. Rows of entries run from top + 1 to
// top + height - 1; the frame's right edge is column left + width, the
// scroll column left + width + 1. style: 0 blanks, 1 single lines, 2 double
// lines with a scroll track and marker.
struct WindowGeometry {
  int style = 2;
  int left = 1;
  int width = 20;
  int top = 1;
  int height = 10;
};

// What a caller's extra key asks the window to do next.
enum class ExtraKeyAction {
  kNotHandled,  // not one of the caller's keys: the window ignores it
  kRedraw,      // show the rows again
  kRestart,     // start again from the frame (the highlight goes back to currentRow)
  kClose,       // clear the screen and return, no entry chosen
};

struct ListWindowParams {
  WindowGeometry geometry;
  int count = 0;       // entries 1..count
  int currentRow = 1;  // highlighted on opening; becomes the index chosen with Enter
  int foreground = 15;
  int background = 9;
  bool graphicsMode = false;  // foreground colours only (video modes 2 and 5)
  std::string title;          // code page 437; empty: none
  int titleColumn = 0;        // 0: two columns right of the (placed) left edge
  // Text of entry k (1..count); cut or padded to width - 1 by the window.
  std::function<std::string(int)> rowText;
  // Runs before the frame at every (re)start, e.g. to draw a banner behind.
  std::function<void()> beforeFrame;
  // The caller's keys. It may change count, title and currentRow (then
  // return kRestart). `highlighted` is the entry under the bar.
  std::function<ExtraKeyAction(KeyCode key, int highlighted, ListWindowParams& params)> extraKey;
};

struct ListWindowResult {
  bool chosen = false;
  int index = 0;  // 1..count when chosen
};

// Runs the window until Enter (an entry is chosen, currentRow becomes it)
// or Esc (none; currentRow stays). Clears the screen before returning.
// Moves the window left when left + width is more than 78.
ListWindowResult ListWindow(Console& console, ListWindowParams& params);

// The 12-character display form of a file name: the part before the first
// dot in 8 columns, ".", the part after it in 3 (cut or padded), upper case.
std::string FormatFileName(std::string_view name);

}  // namespace toolkit
