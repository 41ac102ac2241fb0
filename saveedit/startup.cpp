#include "saveedit/startup.h"

#include "saveedit/file_picker.h"
#include "saveedit/format/config_file.h"
#include "saveedit/main_menu.h"
#include "saveedit/screens.h"
#include "toolkit/fatal.h"
#include "toolkit/text.h"

namespace tavrik {

void LoadConfiguration(TavrikState& state) {
  ConfigReadResult read;
  if (state.files().Exists(state.ConfigFileName)) {
    std::vector<std::uint8_t> bytes = state.files().ReadAll(state.ConfigFileName);
    read = ParseConfigText(std::string(bytes.begin(), bytes.end()), state.ConfigFileName);
  } else {
    read.notes.push_back(state.ConfigFileName + " not found; default settings in use");
  }
  const ConfigValues& v = read.values;
  state.SelectedHouse = v.SelectedHouse;
  state.VideoModeIndex = v.VideoModeIndex;
  state.ExtraDataWindow = v.ExtraDataWindow;
  state.UnitSortMode = v.UnitSortMode;
  state.BuildingSortMode = v.BuildingSortMode;
  state.MinBuilding = v.MinBuilding;
  state.MaxBuilding = v.MaxBuilding;
  state.MinUnit = v.MinUnit;
  state.MaxUnit = v.MaxUnit;
  state.StatusNote = read.notes.empty() ? "" : read.notes.front();
}

void SaveConfiguration(TavrikState& state) {
  ConfigValues v;
  v.SelectedHouse = state.SelectedHouse;
  v.VideoModeIndex = state.VideoModeIndex;
  v.ExtraDataWindow = state.ExtraDataWindow;
  v.UnitSortMode = state.UnitSortMode;
  v.BuildingSortMode = state.BuildingSortMode;
  v.MinBuilding = state.MinBuilding;
  v.MaxBuilding = state.MaxBuilding;
  v.MinUnit = state.MinUnit;
  v.MaxUnit = state.MaxUnit;
  // A settings file that cannot be written (read-only, full disk) must not
  // end the run and take the unsaved edits of the save game with it: the
  // settings stay in memory and the menu's status line says what happened.
  try {
    state.files().WriteAllAtomic(state.ConfigFileName, FormatConfigText(v));
  } catch (const toolkit::FatalError& error) {
    state.StatusNote = state.ConfigFileName + " not written: " + error.what();
  }
}

int RunTavrik(toolkit::Machine& machine, std::string_view commandTail) {
  TavrikState state(machine);
  LoadConfiguration(state);
  ApplyVideoMode(state);
  // Leading blanks are not part of the name (trailing ones cannot name a file either).
  std::string name = toolkit::TrimSpaces(commandTail);
  if (!name.empty()) {
    state.SaveFileName = name;
  } else if (!PickSaveFileAtStart(state)) {
    return 0;
  }
  state.console().Cls();
  StartUpLoad(state);
  RunMainMenu(state);
  return 0;
}

}  // namespace tavrik
