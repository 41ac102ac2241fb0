// Start-up of the save editor: the settings file and the whole run.
#pragma once

#include <string_view>

#include "saveedit/tavrik_state.h"
#include "toolkit/machine.h"

namespace tavrik {

// Reads the settings file into the state. A missing or short file, or a
// value out of range, leaves defaults (house 1, video mode 1, flags off,
// sort modes 0, hit-point limits 1 and 32000) and a one-line note in
// state.StatusNote; the file is written by the next SaveConfiguration.
void LoadConfiguration(TavrikState& state);

// Rewrites the settings file with the nine current settings. A write that
// fails leaves a note in state.StatusNote and the program goes on.
void SaveConfiguration(TavrikState& state);

// The whole program: settings, screen, choice of the save file (the
// command-line tail, or the picker), first load, then the main menu until
// the user quits. Returns the exit status.
int RunTavrik(toolkit::Machine& machine, std::string_view commandTail);

}  // namespace tavrik
