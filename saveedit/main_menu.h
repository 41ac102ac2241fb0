// The main command loop of the save editor: draw the menu, read one key,
// dispatch it, until the quit dialogue ends the run.
#pragma once

#include "saveedit/tavrik_state.h"
#include "toolkit/keys.h"

namespace tavrik {

// The first full load after the save file is chosen: description lists,
// then the save game. A load that is refused ends the program.
void StartUpLoad(TavrikState& state);

enum class MenuOutcome { kContinue, kQuit };

// Dispatches one main-menu key (letters in either case); a key without a
// command does nothing.
MenuOutcome HandleMainMenuKey(TavrikState& state, toolkit::KeyCode key);

// Draws the menu and handles keys until the user quits.
void RunMainMenu(TavrikState& state);

}  // namespace tavrik
