// Undo and redo of the scenario editor. Each key of the main screen and of
// the map loop is one step: the document is snapshotted before the key is
// carried out, and when the key changed lines the snapshot goes onto the
// history. Ctrl-Z brings back the lines, their evaluation and the map grid
// as they were before the last step; Ctrl-Y brings the step back. Reading
// the file again (S, F1, Alt-E, a cancelled F5 or A) starts a new history.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scenedit/format/scenario_document.h"
#include "scenedit/map/map_grid.h"
#include "toolkit/keys.h"
#include "toolkit/undo_history.h"

namespace orvane {

struct OrvaneState;

// What one step restores: the document with everything its evaluation
// derived, and the map grid, which between evaluations may hold what an
// evaluation would not give (a converted house, a moved unit). The grid is
// kept as its non-blank records only.
struct DocumentSnapshot {
  ScenarioDocument document;
  std::vector<std::pair<std::int16_t, MapCell>> cells;
};
using DocumentHistory = toolkit::UndoHistory<DocumentSnapshot>;

DocumentSnapshot TakeSnapshot(const ScenarioDocument& document, const MapGrid& grid);
// Puts the snapshot back; the document keeps its file (and archive) name.
void RestoreSnapshot(const DocumentSnapshot& snapshot, ScenarioDocument& document, MapGrid& grid);
// Lines 1..lineCount of both documents are the same.
bool SameLines(const ScenarioDocument& a, const ScenarioDocument& b);

// The state before one key, and the history as it stood then.
struct StepMark {
  DocumentSnapshot before;
  std::uint64_t revision = 0;
};
StepMark BeginStep(const OrvaneState& state);
// Records the key as one step when it changed lines and nothing inside it
// touched the history already (a re-read started a new one, the map
// recorded its own steps, an undo ran).
void EndStep(OrvaneState& state, StepMark mark, std::string label);

// Ctrl-Z and Ctrl-Y.
inline constexpr toolkit::KeyCode kUndoKey = toolkit::keys::Ctrl('z');
inline constexpr toolkit::KeyCode kRedoKey = toolkit::keys::Ctrl('y');
constexpr bool IsHistoryKey(toolkit::KeyCode key) {
  return key == kUndoKey || key == kRedoKey;
}
// Undoes (Ctrl-Z) or redoes (Ctrl-Y) one step and sets state.historyNote to
// what was done ("Undone: Alt-D removal", "Nothing to undo"). True when the
// document changed.
bool UndoOrRedo(OrvaneState& state, toolkit::KeyCode key);

// Names of the changing keys for the note, at most 13 characters so that
// "Undone: " and the name fit the map panel's 21 columns; the map's use the
// panel's own "@" for Alt and "^" for Ctrl ("last change" for other keys).
std::string MainKeyLabel(toolkit::KeyCode key);
std::string MapKeyLabel(toolkit::KeyCode key);

}  // namespace orvane
