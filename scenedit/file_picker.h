// The scenario file picker: the files of the current directory that match
// the configured pattern, sorted by name, in a narrow list window at the
// right edge of the screen. Tab walks the pattern through a fixed cycle,
// "?" shows the picker's help.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenedit/orvane_state.h"

namespace orvane {

// Room of the file list.
inline constexpr int kMaxScenarioFiles = 500;

// The pattern cycle of the Tab key, in order; after the last comes the first.
inline constexpr std::array<std::string_view, 6> kPatternCycle = {
    "*.ini", "scen*.ini", "scena*.ini", "sceno*.ini", "scenh*.ini", "*.*"};

// The pattern after `pattern` in the cycle, or nullopt when `pattern` is not
// one of the cycle (compared exactly).
std::optional<std::string> NextPattern(std::string_view pattern);

struct ScenarioFileList {
  std::vector<std::string> names;  // at most kMaxScenarioFiles, ascending
  // Scenario members of the archives of the current directory, listed
  // after the files; names and members together fit kMaxScenarioFiles.
  std::vector<ScenarioPlace> members;
  int matches = 0;  // every name and member found, also those beyond the room
};

// Searches the current directory for `pattern` (normal, read-only, hidden
// and system files), leaves out names beginning with ".", keeps the first
// kMaxScenarioFiles in the order the search returns them and sorts those
// ascending by their bytes (selection sort; a prefix sorts first). Then
// come the scen*.ini members of the *.pak files that also match `pattern`
// (ListArchiveScenarios), as far as the room allows.
ScenarioFileList BuildScenarioFileList(OrvaneState& state, std::string_view pattern);

// How the picker ended.
enum class PickOutcome {
  kChosen,     // a file was chosen with Enter
  kCancelled,  // Esc
  kNoFiles,    // the pattern matched nothing; "No files" has been said
};

struct PickResult {
  PickOutcome outcome = PickOutcome::kCancelled;
  std::string fileName;     // the chosen name when kChosen (never empty then)
  std::string archiveName;  // the archive holding it, when a member was chosen

  ScenarioPlace Place() const { return {archiveName, fileName}; }
};

// Runs the picker with `config.filePattern`. Archive members are shown as
// "SCENARIO:SCENA001.INI" (the archive without its ".PAK", then the
// member) in a window made wide enough for them. The remembered row is used
// (the last row when the list has become shorter) and becomes the chosen
// row. When the pattern (also one reached with Tab) matches nothing,
// kNoFiles is returned: at start-up silently (the caller ends the program
// with "No files"); with a document open after "No files" was shown until a
// key was pressed, and a Tab that led there puts the pattern back to the
// one before, so the picker can be opened again.
PickResult PickScenarioFile(OrvaneState& state, bool atStartup);

}  // namespace orvane
