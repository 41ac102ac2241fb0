#include "scenedit/removals.h"

#include <string>

#include "scenedit/format/scenario_text.h"
#include "scenedit/operations.h"

namespace orvane {

int RemoveLinesContaining(ScenarioDocument& document,
                          std::initializer_list<std::string_view> words) {
  int removed = 0;
  // From the end backwards, so the lines still to be tested keep their
  // numbers while the lines after them move up.
  for (int n = document.lineCount; n >= 1; --n) {
    const DocumentLine& line = document.Line(n);
    for (std::string_view word : words) {
      if (ContainsIgnoringCase(line, word)) {
        DeleteLine(document, n);
        ++removed;
        break;
      }
    }
  }
  return removed;
}

// Alt-D asks for the word (an empty `word`); Shift-F1 gives "TURRET". The
// word is matched as typed; only a word of blanks alone stops the command.
void RemoveWordLines(OrvaneState& state, const std::string& word) {
  toolkit::Console& console = state.console();
  std::string search = word;
  if (search.empty()) {
    console.NewLine();
    search = console.InputText("Search for What word to remove from file:", false);
  }
  if (IsBlankLine(search)) return;
  RemoveLinesContaining(state.document, {search});
  console.PrintLine("DONE");
}

void RemoveWallsAndConcrete(OrvaneState& state) {
  toolkit::Console& console = state.console();
  console.PrintLine("Removing walls and concrete");
  RemoveLinesContaining(state.document, {"WALL", "CONCRETE"});
  console.PrintLine("DONE");
}

}  // namespace orvane
