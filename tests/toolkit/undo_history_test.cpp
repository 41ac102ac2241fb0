// The bounded undo and redo history: steps, their labels, the redo side
// dropped by a new change, the depth limit and the revision counter.
#include "toolkit/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit {
namespace {

// A live value with the history beside it, changed the way an editor does:
// record the state before, then change it.
struct Editor {
  int value = 0;
  UndoHistory<int> history;
  explicit Editor(std::size_t depth = UndoHistory<int>::kDefaultDepth) : history(depth) {}
  void Change(int to, std::string label) {
    history.Record(value, std::move(label));
    value = to;
  }
  std::string Undo() {
    auto step = history.Undo(value);
    if (!step) return "";
    value = step->state;
    return step->label;
  }
  std::string Redo() {
    auto step = history.Redo(value);
    if (!step) return "";
    value = step->state;
    return step->label;
  }
};

TEST(UndoHistory, StepsGoBackAndForwardInOrder) {
  Editor editor;
  editor.Change(1, "one");
  editor.Change(2, "two");
  editor.Change(3, "three");
  struct Case {
    char action;  // 'u' undo, 'r' redo
    std::string label;
    int value;
    std::size_t undoSteps, redoSteps;
  };
  const Case cases[] = {
      {'u', "three", 2, 2, 1}, {'u', "two", 1, 1, 2}, {'r', "two", 2, 2, 1}, {'u', "two", 1, 1, 2},
      {'u', "one", 0, 0, 3},   {'u', "", 0, 0, 3},    {'r', "one", 1, 1, 2}, {'r', "two", 2, 2, 1},
      {'r', "three", 3, 3, 0}, {'r', "", 3, 3, 0},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string label = c.action == 'u' ? editor.Undo() : editor.Redo();
    EXPECT_EQ(label, c.label) << "step " << index;
    EXPECT_EQ(editor.value, c.value) << "step " << index;
    EXPECT_EQ(editor.history.UndoSteps(), c.undoSteps) << "step " << index;
    EXPECT_EQ(editor.history.RedoSteps(), c.redoSteps) << "step " << index;
    ++index;
  }
}

TEST(UndoHistory, ANewChangeAfterAnUndoDropsTheRedoSteps) {
  Editor editor;
  editor.Change(1, "one");
  editor.Change(2, "two");
  editor.Undo();
  editor.Undo();
  ASSERT_TRUE(editor.history.CanRedo());
  editor.Change(7, "seven");
  EXPECT_FALSE(editor.history.CanRedo());
  EXPECT_EQ(editor.Redo(), "");
  EXPECT_EQ(editor.value, 7);
  EXPECT_EQ(editor.Undo(), "seven");
  EXPECT_EQ(editor.value, 0);
  EXPECT_FALSE(editor.history.CanUndo());
}

TEST(UndoHistory, KeepsOnlyTheNewestStepsUpToItsDepth) {
  for (const std::size_t depth : {std::size_t{1}, std::size_t{3}, std::size_t{100}}) {
    Editor editor(depth);
    const int changes = static_cast<int>(depth) + 5;
    for (int i = 1; i <= changes; ++i) editor.Change(i, std::to_string(i));
    EXPECT_EQ(editor.history.UndoSteps(), depth);
    std::size_t undone = 0;
    while (!editor.Undo().empty()) ++undone;
    EXPECT_EQ(undone, depth);
    // The oldest steps are gone: the value stops at the state before the
    // oldest step that was kept.
    EXPECT_EQ(editor.value, changes - static_cast<int>(depth));
    EXPECT_EQ(editor.history.RedoSteps(), depth);
  }
  EXPECT_EQ(UndoHistory<int>().Depth(), 100u);
  EXPECT_EQ(UndoHistory<int>(0).Depth(), 1u);  // a history holds at least one step
}

TEST(UndoHistory, RevisionMovesWithEveryChangeOfTheHistoryOnly) {
  Editor editor;
  std::vector<std::uint64_t> seen = {editor.history.Revision()};
  editor.Change(1, "one");
  seen.push_back(editor.history.Revision());
  editor.Undo();
  seen.push_back(editor.history.Revision());
  editor.Redo();
  seen.push_back(editor.history.Revision());
  editor.history.Clear();
  seen.push_back(editor.history.Revision());
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
  // Nothing to undo or redo leaves the revision alone.
  const std::uint64_t now = editor.history.Revision();
  EXPECT_FALSE(editor.history.Undo(5).has_value());
  EXPECT_FALSE(editor.history.Redo(5).has_value());
  EXPECT_EQ(editor.history.Revision(), now);
  EXPECT_FALSE(editor.history.CanUndo());
  EXPECT_FALSE(editor.history.CanRedo());
}

}  // namespace
}  // namespace toolkit
