/*
 * The main-menu command loop: RunMainMenu redraws the menu, reads one key, clears the status note
 * and passes the key to HandleMainMenuKey. HandleMainMenuKey snapshots both sections' EditCopy,
 * runs MenuCommand, and turns any change into one undo step. Commands that change a section's
 * layout selector reload the save game, and on a refused load they restore the old selector.
 * Editors and examine views are looped on the value they leave in state.EditorResult. Reload shows
 * a refusal and goes on; StartUpLoad throws it instead.
 */
#include "saveedit/main_menu.h"

#include "saveedit/file_picker.h"
#include "saveedit/help.h"
#include "saveedit/load_save.h"
#include "saveedit/operations.h"
#include "saveedit/screens.h"
#include "saveedit/startup.h"
#include "toolkit/fatal.h"

namespace tavrik {

namespace {

using namespace toolkit::keys;

// Loads the save game again from the menu. A refused load changes nothing
// in memory; the refusal is shown and false returned.
bool Reload(TavrikState& state) {
  if (auto refusal = LoadSaveGame(state)) {
    toolkit::Console& con = state.console();
    // The refusal starts on a fresh line when the cursor is partway along a row, so the message
    // always begins at column 1.
    if (con.CursorColumn() != 1) con.NewLine();
    con.PrintLine(*refusal + ", hit a key");
    con.WaitAnyKey();
    return false;
  }
  return true;
}

// Sets a section's selector and loads again when it changes; on a refused
// load the selector goes back and false is returned.
bool SwitchLayout(TavrikState& state, Layout& selector, Layout wanted) {
  if (selector == wanted) return true;
  // The load reads into the copies the selector names, so the selector must be set before Reload
  // runs. Because a refused load leaves memory untouched, restoring the old selector keeps it
  // matching the data still loaded.
  Layout previous = selector;
  selector = wanted;
  if (Reload(state)) return true;
  selector = previous;
  return false;
}

// Everything again, as after start-up (an editor or view handed back 0).
void FullReload(TavrikState& state) {
  LoadDescriptionLists(state);
  Reload(state);
  // Resets the result so the 0 that asked for this reload is not seen again by a caller's loop.
  state.EditorResult = -1;
}

// E / R: the editor, then the result protocol (2 reopens it on fresh data).
void RunEditor(TavrikState& state, Layout& selector, void (*editor)(TavrikState&)) {
  // The editors work on the edit layout; if switching to it is refused, the editor is not opened.
  if (!SwitchLayout(state, selector, Layout::kEdit)) return;
  // Result 0 reloads everything and leaves; 2 reloads the save game and reopens the editor; any
  // other value goes back to the menu. A refused reload also goes back to the menu rather than
  // reopening on the old data.
  for (;;) {
    editor(state);
    if (state.EditorResult == 0) {
      FullReload(state);
      return;
    }
    if (state.EditorResult != 2) return;
    if (!Reload(state)) return;
  }
}

void HouseHits(TavrikState& state, HouseHitsTarget which) {
  SetHouseHits(state, which);
  toolkit::Console& con = state.console();
  // SetHouseHits has printed its report; waiting for a key keeps it on screen until the menu is
  // redrawn.
  con.Print("Hit a key");
  con.NewLine();
  con.WaitAnyKey();
}

MenuOutcome QuitDialogue(TavrikState& state) {
  toolkit::Console& con = state.console();
  // The dialogue always switches to video mode 1, and that index stays in memory when the user
  // goes back to the menu; it is not written to the settings file here.
  state.VideoModeIndex = 1;
  ApplyVideoMode(state);
  con.Cls();
  con.PrintLine("(Y/Q)=Quit, This will Quit out of any changes made.  Anything else aborts.");
  // UpperKeyChar makes y and q count as well; any other key, including Esc, returns to the menu.
  char answer = toolkit::UpperKeyChar(con.GetKey());
  return (answer == 'Y' || answer == 'Q') ? MenuOutcome::kQuit : MenuOutcome::kContinue;
}

}  // namespace

void StartUpLoad(TavrikState& state) {
  LoadDescriptionLists(state);
  // At start-up there is no earlier game to fall back on, so a refused load ends the program
  // instead of being shown.
  if (auto refusal = LoadSaveGame(state)) throw toolkit::FatalError(*refusal);
  state.EditorResult = -1;
}

namespace {

MenuOutcome MenuCommand(TavrikState& state, toolkit::KeyCode key) {
  // Read once before dispatch: the examine letters D and X do nothing unless debug mode was
  // already on when the key arrived.
  const bool debug = state.DebugMode != 0;
  switch (key) {
    case kCtrlS:
      SaveConfiguration(state);
      return MenuOutcome::kContinue;
    case kChar255:
      // Toggle negates every bit, so the flag moves between 0 and -1.
      if (debug) state.ExternalViewer = Toggle(state.ExternalViewer);
      return MenuOutcome::kContinue;
    case kF12:
      EditLimits(state);
      return MenuOutcome::kContinue;
    case kWindowClose:
      return QuitDialogue(state);
    case kF9:
      HouseHits(state, HouseHitsTarget::kMaxUnit);
      return MenuOutcome::kContinue;
    case kShiftF9:
      HouseHits(state, HouseHitsTarget::kMinUnit);
      return MenuOutcome::kContinue;
    case kF10:
      HouseHits(state, HouseHitsTarget::kMaxBuilding);
      return MenuOutcome::kContinue;
    case kShiftF10:
      HouseHits(state, HouseHitsTarget::kMinBuilding);
      return MenuOutcome::kContinue;
    case kAltW:
      state.ExtraDataWindow = Toggle(state.ExtraDataWindow);
      return MenuOutcome::kContinue;
    case kAlt1:
      // Cycles 0..8, with 8 wrapping to 0 (a negative value steps up by one). The new mode is kept
      // in memory only until Ctrl-S saves the settings.
      state.UnitSortMode = state.UnitSortMode < 8 ? state.UnitSortMode + 1 : 0;
      return MenuOutcome::kContinue;
    case kAlt2:
      state.BuildingSortMode = state.BuildingSortMode < 8 ? state.BuildingSortMode + 1 : 0;
      return MenuOutcome::kContinue;
    case kAltV:
      // Cycles 1 → 3 → 4 → 1; any other index, such as 2 or 5, goes back to 1. The settings are
      // saved before the mode is applied.
      switch (state.VideoModeIndex) {
        case 1:
          state.VideoModeIndex = 3;
          break;
        case 3:
          state.VideoModeIndex = 4;
          break;
        default:
          state.VideoModeIndex = 1;
          break;
      }
      SaveConfiguration(state);
      ApplyVideoMode(state);
      return MenuOutcome::kContinue;
    case kAltH:
      // Cycles 0..4: 4, or any value outside 0..4, becomes 0; for example 2 becomes 3.
      state.SelectedHouse = state.SelectedHouse >= 4 || state.SelectedHouse < 0
                                ? 0
                                : static_cast<std::int16_t>(state.SelectedHouse + 1);
      SaveConfiguration(state);
      return MenuOutcome::kContinue;
    case kF3:
      RunEditor(state, state.BuildingLayout, BuildingEditor);
      return MenuOutcome::kContinue;
    case kF2:
      RunEditor(state, state.UnitLayout, UnitEditor);
      return MenuOutcome::kContinue;
    case kF1:
      break;  // as "L", below
    default:
      // Any key code with bits in its high byte that was not handled above stops here; only
      // single-byte codes reach the letter switch.
      if (key & 0xFF00) return MenuOutcome::kContinue;
      break;
  }

  // F1 is treated as L, and letters are uppercased so that either case selects the same command.
  switch (key == kF1 ? 'L' : toolkit::UpperKeyChar(key)) {
    case '!':
      state.DebugMode = Toggle(state.DebugMode);
      break;
    case '?':
      ShowHelp(state, "MAINMENU");
      break;
    case 'D':
      // D needs debug mode and a successful switch to the examine layout. The description lists
      // are read fresh before the view opens, and a result of 0 reloads everything.
      if (!debug || !SwitchLayout(state, state.BuildingLayout, Layout::kExamine)) break;
      LoadDescriptionLists(state);
      ExamineBuildings(state);
      if (state.EditorResult == 0) FullReload(state);
      break;
    case 'X':
      if (!debug) break;
      // The building examine view repeats until it hands back 0. A refused layout switch leaves
      // the loop at once.
      do {
        if (!SwitchLayout(state, state.UnitLayout, Layout::kExamine)) break;
        LoadDescriptionLists(state);
        ExamineUnits(state);
      } while (state.EditorResult != 0);
      break;
    case 'R':
      RunEditor(state, state.BuildingLayout, BuildingEditor);
      break;
    case 'E':
      RunEditor(state, state.UnitLayout, UnitEditor);
      break;
    case 'S':
      WriteSaveGame(state);
      break;
    case 'L': {
      // PickSaveFile may change SaveFileName. If the load that follows is refused, the previous
      // name is put back so that it matches the game still in memory.
      std::string previous = state.SaveFileName;
      // Esc reloads the current file; "No files" keeps everything as it is.
      if (PickSaveFile(state) != PickOutcome::kNoFiles && !Reload(state)) {
        state.SaveFileName = previous;
      }
      break;
    }
    case 'Q':
      return QuitDialogue(state);
    default:
      break;
  }
  return MenuOutcome::kContinue;
}

}  // namespace

MenuOutcome HandleMainMenuKey(TavrikState& state, toolkit::KeyCode key) {
  // The house hit points change records outside the editors: they become
  // a step of the section's history, undone from its list editor.
  auto units = BeginRecordStep(state.game.units, state.UnitHistory);
  auto buildings = BeginRecordStep(state.game.buildings, state.BuildingHistory);
  const MenuOutcome outcome = MenuCommand(state, key);
  EndRecordStep(state.game.units, state.UnitHistory, std::move(units), MenuKeyLabel(key));
  EndRecordStep(state.game.buildings, state.BuildingHistory, std::move(buildings),
                MenuKeyLabel(key));
  return outcome;
}

void RunMainMenu(TavrikState& state) {
  for (;;) {
    DrawMainMenu(state);
    toolkit::KeyCode key = state.console().GetKey();
    // The note is cleared after the key is read and before it is handled. It therefore shows for
    // one drawing only, while a note set by this key's command (such as a failed settings write)
    // appears on the next draw.
    state.StatusNote.clear();
    if (HandleMainMenuKey(state, key) == MenuOutcome::kQuit) return;
  }
}

}  // namespace tavrik
