// Alt-E on a scenario that is a member of an archive: the external editor
// works on a copy, which goes back into the archive when it has changed.
#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "archive/pak_index.h"
#include "scenedit/help_editor.h"
#include "scenedit/main_screen.h"
#include "scenedit/scenario_source.h"
#include "toolkit/fatal.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

void ShowProblem(OrvaneState& state, const std::string& message) {
  toolkit::Console& console = state.console();
  if (console.CursorColumn() != 1) console.NewLine();
  console.PrintLine(message);
  console.Print("Hit a key to go back to the editor");
  console.WaitAnyKey();
}

// A new private folder under the system's temporary folder, or an empty
// path when none can be made.
fs::path MakeTemporaryFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (base / "orvane-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return fs::path(pattern);
}

}  // namespace

void EditMemberInExternalEditor(OrvaneState& state) {
  const ScenarioPlace place = state.document.Place();
  std::vector<std::uint8_t> before;
  if (std::optional<std::string> failure = ReadScenarioBytes(state.files(), place, before)) {
    ShowProblem(state, *failure + " - the editor was not started");
    return;
  }
  // The copy has the member's name, so the editor shows it; a name that
  // is not a plain file name (never one the game uses) gets a plain one.
  const std::string copyName = archive::IsPlainMemberName(place.name) ? place.name : "MEMBER.INI";
  const fs::path folder = MakeTemporaryFolder();
  const toolkit::FileSystem temporary(folder);
  const fs::path copy = folder / copyName;
  try {
    if (folder.empty()) throw toolkit::FatalError("Path not found");
    temporary.WriteAllAtomic(copyName, before);
  } catch (const toolkit::FatalError& error) {
    ShowProblem(state, "A copy of " + place.Label() + " could not be written: " + error.what());
    if (!folder.empty()) fs::remove_all(folder);
    return;
  }

  RunExternalEditor(state, copy.string());

  bool keepCopy = false;
  try {
    const std::vector<std::uint8_t> after = temporary.ReadAll(copyName);
    if (after != before) {
      const std::string_view bytes(reinterpret_cast<const char*>(after.data()), after.size());
      if (std::optional<std::string> failure = WriteScenarioBytes(state.files(), place, bytes)) {
        keepCopy = true;
        ShowProblem(state, *failure + " - the edited copy is kept as " + copy.string());
      }
    }
  } catch (const toolkit::FatalError& error) {
    ShowProblem(state,
                copy.string() + ": " + error.what() + " - " + place.Label() + " was not changed");
  }
  if (!keepCopy) {
    std::error_code error;
    fs::remove_all(folder, error);
  }
  ReRead(state);
}

}  // namespace orvane
