// Start-up of the scenario editor: defaults, VORN2EDB.CFG, the banner, the
// choice of the scenario file (command line or picker), the map images,
// then the main screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scenedit/orvane_state.h"
#include "toolkit/machine.h"

namespace orvane {

// The banner's lines, top to bottom (code page 437).
std::vector<std::string> BannerLines();

// Clears the screen and prints the banner, then `note` (when not empty)
// below it, wrapped to stay left of the picker window.
void ShowBanner(OrvaneState& state, const std::string& note);

// The whole program on `machine`. `commandTail` is the command line after
// the program's name; trimmed and not empty, it names the scenario file and
// the picker is not shown. "SCENARIO.PAK SCENA001.INI" names a member of
// an archive (PlaceFromCommandLine). Returns the exit status: 0 after the session
// ended or the start-up picker was left with Esc. A pattern that matches no
// file at start-up ends the program with FatalError "No files".
int RunOrvane(toolkit::Machine& machine, std::string_view commandTail);

}  // namespace orvane
