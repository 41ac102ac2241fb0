// Reading the save file into the SaveGame and writing the edited slots back
// in place.
#pragma once

#include <optional>
#include <string>

#include "saveedit/tavrik_state.h"

namespace tavrik {

// Reads state.SaveFileName into the copies that state.UnitLayout and
// state.BuildingLayout name and sets state.GameComment. A file without
// "BLDG" or "MAP " ends the program (FatalError with the message); a file
// that does not exist counts as empty and is not created. A section of more
// than 100 slots, or a file that cannot be read, refuses the load: nothing
// in memory changes and the message (naming the file) is returned.
std::optional<std::string> LoadSaveGame(TavrikState& state);

// Writes every slot of the section copies back to the positions the last
// load read them from, re-reads the comment and reports "Saved, hit a key".
// Only the changed bytes are written, in one piece. Refuses (and says so,
// keeping every edit in memory) when the file is not byte for byte the one
// the last load read or the last save left ("has changed since it was
// loaded"), is gone, or cannot be opened for writing; a write that fails
// (full disk) is reported the same way and may be tried again.
void WriteSaveGame(TavrikState& state);

}  // namespace tavrik
