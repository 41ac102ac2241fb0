// Help documents of the save editor: each screen has a context word that
// names its document ("MAINMENU" -> "Menu.Hlp", "FILEWIN" -> "SaveEdit.Doc",
// "EDITUNIT" -> "Unit.Hlp", "EDITBLDG" -> "Building.Hlp").
#pragma once

#include <string>
#include <string_view>

#include "saveedit/tavrik_state.h"

namespace tavrik {

// The document of a context word; empty for an unknown word.
std::string HelpDocumentFor(std::string_view context);

// Shows the document of `context` in the viewer, or hands it to the
// external editor "ED" when state.ExternalViewer is on. A missing document
// shows "File not found" in the viewer (an unreadable one the reason). The
// caller redraws its screen.
void ShowHelp(TavrikState& state, std::string_view context);

}  // namespace tavrik
