/*
 * Connects the editor's keys to the undo history. BeginStep snapshots the document and grid and
 * remembers the history revision before a key runs. EndStep records that snapshot as one step only
 * if the lines changed and nothing else touched the history in the meantime. UndoOrRedo exchanges
 * the current state for the stored one and restores it, keeping the document's file and archive
 * names. The label functions name each step for the note shown after an undo or redo.
 */
#include "scenedit/document_history.h"

#include "scenedit/orvane_state.h"

namespace orvane {

namespace k = toolkit::keys;

DocumentSnapshot TakeSnapshot(const ScenarioDocument& document, const MapGrid& grid) {
  DocumentSnapshot snapshot{document, {}};
  // Cells are numbered 1..kCellCount. Only cells that differ from a default MapCell are kept, each
  // with its number, so a mostly blank map gives a small snapshot.
  for (int n = 1; n <= kCellCount; ++n) {
    const MapCell& cell = grid.Record(n);
    if (cell != MapCell{}) snapshot.cells.emplace_back(static_cast<std::int16_t>(n), cell);
  }
  return snapshot;
}

void RestoreSnapshot(const DocumentSnapshot& snapshot, ScenarioDocument& document, MapGrid& grid) {
  // File and archive names are moved out before the assignment and put back after it, so restoring
  // never renames the document.
  std::string fileName = std::move(document.fileName);
  std::string archiveName = std::move(document.archiveName);
  document = snapshot.document;
  document.fileName = std::move(fileName);
  document.archiveName = std::move(archiveName);
  // Clearing first makes cells that were blank at snapshot time blank again, since blank cells are
  // not stored.
  grid.Clear();
  for (const auto& [n, cell] : snapshot.cells) grid.Cell(n) = cell;
}

bool SameLines(const ScenarioDocument& a, const ScenarioDocument& b) {
  if (a.lineCount != b.lineCount) return false;
  for (int n = 1; n <= a.lineCount; ++n) {
    if (a.Line(n) != b.Line(n)) return false;
  }
  return true;
}

StepMark BeginStep(const OrvaneState& state) {
  return StepMark{TakeSnapshot(state.document, state.grid), state.history.Revision()};
}

void EndStep(OrvaneState& state, StepMark mark, std::string label) {
  // A changed revision means something inside the key already recorded or reset the history;
  // recording here as well would add a second step on top of it.
  if (state.history.Revision() != mark.revision) return;
  // Only lines are compared, so a key that changes only the grid is not recorded as a step.
  if (SameLines(mark.before.document, state.document)) return;
  state.history.Record(std::move(mark.before), std::move(label));
}

bool UndoOrRedo(OrvaneState& state, toolkit::KeyCode key) {
  const bool undo = key == kUndoKey;
  // Checked before any snapshot is taken, so an empty history costs nothing but the note.
  if (undo ? !state.history.CanUndo() : !state.history.CanRedo()) {
    state.historyNote = undo ? "Nothing to undo" : "Nothing to redo";
    return false;
  }
  // The current state goes into the history so that the opposite command can return to it.
  DocumentSnapshot current = TakeSnapshot(state.document, state.grid);
  auto step =
      undo ? state.history.Undo(std::move(current)) : state.history.Redo(std::move(current));
  RestoreSnapshot(step->state, state.document, state.grid);
  state.historyNote = (undo ? "Undone: " : "Redone: ") + step->label;
  return true;
}

std::string MainKeyLabel(toolkit::KeyCode key) {
  switch (key) {
    case k::kAltA:
      return "Alt-A add";
    case k::kAltG:
      return "Alt-G add";
    case k::kAltD:
      return "Alt-D removal";
    case k::kAltW:
      return "Alt-W removal";
    case k::kF3:
      return "F3 settings";
    case k::kF4:
      return "F4 sort";
    case k::kF5:
      return "F5 change";
    case k::kF9:
      return "F9 change";
    case k::kF10:
      return "F10 change";
    case k::kShiftF1:
      return "sF1 sequence";
    case k::kF12:
      return "F12 sequence";
    default:
      break;
  }
  // Other keys are matched on their upper-cased character, so 'c' and 'C' both give "C credits".
  switch (toolkit::UpperKeyChar(key)) {
    case 'A':
      return "A change all";
    case 'C':
      return "C credits";
    case 'U':
      return "U max units";
    case 'X':
      return "X CHOAM";
    default:
      return "last change";
  }
}

std::string MapKeyLabel(toolkit::KeyCode key) {
  switch (key) {
    case k::kDel:
      return "Del";
    case k::kBackspace:
      return "^H convert";
    case k::kAltC:
      return "@C concrete";
    case k::kAltG:
      return "@G concrete4";
    case k::kAltW:
      return "@W wall";
    case k::kAltB:
      return "@B building";
    case k::kAltU:
      return "@U unit";
    case k::kAltT:
      return "@T turret";
    case k::kAltR:
      return "@R turret";
    // Map letters are compared as they come rather than upper-cased, so both cases are listed.
    case 'M':
    case 'm':
      return "M move";
    default:
      return "last change";
  }
}

}  // namespace orvane
