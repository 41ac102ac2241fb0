// The fixed screens of the save editor: the main menu, the banner of the
// start-up picker and the key-help panel of the list editors, and the line
// builder they all draw their headings with.
#pragma once

#include <string>
#include <string_view>

#include "saveedit/help.h"  // the screens' "?" keys open help documents
#include "saveedit/tavrik_state.h"

namespace tavrik {

// A line of exactly `width` characters: the first character of `fill`
// repeated, with `text` (cut to the width) written over its middle. The
// text starts at position ceil(width / 2) - floor(n / 2), at least 1.
std::string CentreInFill(int width, std::string_view text, std::string_view fill);

// Sort labels as the menu and the list editors show them (" Original" ...);
// empty for a mode outside 0..8.
std::string UnitSortLabel(int mode);
std::string BuildingSortLabel(int mode);

// Switches the screen to state.VideoModeIndex in the screen colours and
// sets state.ScreenRows.
void ApplyVideoMode(TavrikState& state);

// The whole main menu (applies the video mode itself).
void DrawMainMenu(TavrikState& state);
// Six lines naming the program, from row 1, column 1, in the current colours.
void DrawBanner(TavrikState& state);
// The key-help panel of the list editors in columns 56 to 80.
void DrawEditorHelp(TavrikState& state);

}  // namespace tavrik
