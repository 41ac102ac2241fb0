// A bounded undo and redo history of whole snapshots, shared by the editors.
//
// The owner keeps the live state and hands the history snapshots of it: the
// state before each change is recorded as one step. Undo gives back the
// state to restore and keeps the current one for redo; redo does the
// opposite. Invariants: the undo side holds at most `depth` steps (the
// oldest goes first); recording a new step empties the redo side, so undo
// and redo together never hold more than `depth` steps. Every step carries
// a short label that names the change for the user's note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace toolkit {

template <typename Snapshot>
class UndoHistory {
 public:
  static constexpr std::size_t kDefaultDepth = 100;

  struct Step {
    Snapshot state;
    std::string label;
  };

  explicit UndoHistory(std::size_t depth = kDefaultDepth) : depth_(depth == 0 ? 1 : depth) {}

  // Records the state before a change as one step.
  void Record(Snapshot before, std::string label) {
    redo_.clear();
    undo_.push_back(Step{std::move(before), std::move(label)});
    while (undo_.size() > depth_) undo_.pop_front();
    ++revision_;
  }

  // The state to go back to and its label; `current` is kept for Redo.
  // Nothing (and `current` is dropped) when there is nothing to undo.
  std::optional<Step> Undo(Snapshot current) { return Move(undo_, redo_, std::move(current)); }
  // The state the last undo left, and its label; `current` is kept for Undo.
  std::optional<Step> Redo(Snapshot current) { return Move(redo_, undo_, std::move(current)); }

  // Forgets every step (a fresh copy of the file was read).
  void Clear() {
    undo_.clear();
    redo_.clear();
    ++revision_;
  }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }
  std::size_t Depth() const { return depth_; }
  // Changes with every Record, Undo, Redo and Clear, so a caller can tell
  // whether anything inside a command already touched the history.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::optional<Step> Move(std::deque<Step>& from, std::deque<Step>& to, Snapshot current) {
    if (from.empty()) return std::nullopt;
    Step step = std::move(from.back());
    from.pop_back();
    to.push_back(Step{std::move(current), step.label});
    ++revision_;
    return step;
  }

  std::size_t depth_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  std::uint64_t revision_ = 0;
};

}  // namespace toolkit
