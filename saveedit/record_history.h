// Undo and redo of record edits in the list editors. Each section (units,
// buildings) has its own history of whole EditCopy snapshots: every key that
// changes records (type, house, hit points, one record or the tagged ones,
// and the main menu's house hit points) is one step. Tags, sort order and
// the view are not part of a step. A load starts a new history.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "saveedit/format/save_game.h"
#include "toolkit/keys.h"
#include "toolkit/undo_history.h"

namespace tavrik {

template <typename Record>
using SectionRecords = std::array<Record, kMaxSlots + 1>;
template <typename Record>
using RecordHistory = toolkit::UndoHistory<SectionRecords<Record>>;

// Ctrl-Z and Ctrl-Y; no other key of the list editors uses them.
inline constexpr toolkit::KeyCode kUndoKey = toolkit::keys::Ctrl('z');
inline constexpr toolkit::KeyCode kRedoKey = toolkit::keys::Ctrl('y');
constexpr bool IsHistoryKey(toolkit::KeyCode key) {
  return key == kUndoKey || key == kRedoKey;
}

// The records before one key, and the history as it stood then.
template <typename Record>
struct RecordMark {
  SectionRecords<Record> before;
  std::uint64_t revision = 0;
};

template <typename Record>
RecordMark<Record> BeginRecordStep(const Section<Record>& section,
                                   const RecordHistory<Record>& history) {
  return RecordMark<Record>{section.EditCopy, history.Revision()};
}

// Records the key as one step when it changed records and nothing inside it
// touched the history already (an editor recorded its own steps, a load
// started a new history, an undo ran).
template <typename Record>
void EndRecordStep(const Section<Record>& section, RecordHistory<Record>& history,
                   RecordMark<Record>&& mark, std::string label) {
  if (history.Revision() != mark.revision || section.EditCopy == mark.before) return;
  history.Record(std::move(mark.before), std::move(label));
}

// Undoes (Ctrl-Z) or redoes (Ctrl-Y) one step of the section; returns the
// note that says what was done ("Undone: Alt-H house", "Nothing to undo").
template <typename Record>
std::string UndoOrRedoRecords(Section<Record>& section, RecordHistory<Record>& history,
                              toolkit::KeyCode key) {
  const bool undo = key == kUndoKey;
  auto step = undo ? history.Undo(section.EditCopy) : history.Redo(section.EditCopy);
  if (!step) return undo ? "Nothing to undo" : "Nothing to redo";
  section.EditCopy = step->state;
  return (undo ? "Undone: " : "Redone: ") + step->label;
}

// Short names of the changing keys for the note, at most 15 characters
// ("last change" for any other key).
std::string EditorKeyLabel(toolkit::KeyCode key);
std::string MenuKeyLabel(toolkit::KeyCode key);

}  // namespace tavrik
