/*
 * Builds the list of scenario files and archive members that match the configured pattern, sorted
 * by name, and runs it in a list window. BuildScenarioFileList gathers directory entries, then
 * archive members, up to the list's room while counting every match. PickScenarioFile shows that
 * list and remembers the chosen row in state.filePickerRow. In the window, Tab rebuilds the list
 * for the next pattern in the cycle and "?" shows help. When a pattern finds nothing, a flag set
 * inside the key handler makes the picker return kNoFiles.
 */
#include "scenedit/file_picker.h"

#include <algorithm>
#include <utility>

#include "scenedit/help_editor.h"
#include "scenedit/scenario_source.h"
#include "toolkit/dirsearch.h"
#include "toolkit/list_window.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace orvane {
namespace {

constexpr int kSearchMask = 7;  // normal, read-only, hidden and system files
constexpr int kPickerLeft = 70;
constexpr int kPickerWidth = 13;
// Wide enough for "SCENARIO:SCENA001.INI".
constexpr int kMemberPickerWidth = 22;

// Drive, ":", the current directory (when not the root) and "\".
std::string BasePath(const toolkit::DirectorySearch& search) {
  // CurrentDirectory fills a 64-byte buffer and returns a length (a negative one is taken as 0);
  // NULs inside are blanked and trimmed off, so the root gives "C:\" and directory GAMES gives
  // "C:\GAMES\".
  std::string buffer(64, '\0');
  const int length = search.CurrentDirectory(buffer);
  std::string directory = buffer.substr(0, static_cast<std::size_t>(std::max(length, 0)));
  std::replace(directory.begin(), directory.end(), '\0', ' ');
  directory = toolkit::TrimSpaces(directory);
  std::string base = search.CurrentDriveLetter() + ":";
  if (!directory.empty()) base += "\\" + directory;
  return base + "\\";
}

// Says "No files" with a document open and waits for a key.
void SayNoFiles(OrvaneState& state) {
  toolkit::Console& console = state.console();
  // Starts a fresh line unless the cursor is already at column 1.
  if (console.CursorColumn() != 1) console.NewLine();
  console.PrintLine("No files");
  console.Print("Hit a key to go back to " + state.document.Place().Label());
  console.WaitAnyKey();
}

}  // namespace

std::optional<std::string> NextPattern(std::string_view pattern) {
  for (std::size_t i = 0; i < kPatternCycle.size(); ++i) {
    // The modulo wraps "*.*" back to "*.ini"; matching is exact, so "SCEN*.INI" gives nullopt.
    if (kPatternCycle[i] == pattern)
      return std::string(kPatternCycle[(i + 1) % kPatternCycle.size()]);
  }
  return std::nullopt;
}

ScenarioFileList BuildScenarioFileList(OrvaneState& state, std::string_view pattern) {
  ScenarioFileList list;
  toolkit::DirectorySearch search(state.files());
  int status = search.FindFirstEntry(BasePath(search) + std::string(pattern), kSearchMask);
  for (; status == toolkit::kFindOk; status = search.FindNextEntry()) {
    std::string name = search.EntryName();
    // Names beginning with "." are skipped and not counted.
    if (name.empty() || name.front() == '.') continue;
    // matches counts every name, including those beyond the room, for the notice under the window.
    ++list.matches;
    if (static_cast<int>(list.names.size()) < kMaxScenarioFiles)
      list.names.push_back(std::move(name));
  }
  // Ascending by bytes; for each position the first smallest remaining name.
  std::vector<std::string>& names = list.names;
  // A selection sort in std::string's byte order, over the kept names only.
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      if (names[j] < names[smallest]) smallest = j;
    }
    std::swap(names[i], names[smallest]);
  }
  for (ScenarioPlace& member : ListArchiveScenarios(state.files(), pattern)) {
    ++list.matches;
    // Members keep the order ListArchiveScenarios gives and fill only the room the files leave.
    if (static_cast<int>(names.size() + list.members.size()) < kMaxScenarioFiles)
      list.members.push_back(std::move(member));
  }
  return list;
}

PickResult PickScenarioFile(OrvaneState& state, bool atStartup) {
  toolkit::Console& console = state.console();
  ScenarioFileList list = BuildScenarioFileList(state, state.config.filePattern);
  // entries and width are lambdas because a Tab may replace list while the window is open.
  const auto entries = [&list] {
    return static_cast<int>(list.names.size() + list.members.size());
  };
  const auto width = [&list] { return list.members.empty() ? kPickerWidth : kMemberPickerWidth; };
  if (entries() == 0) {
    if (!atStartup) SayNoFiles(state);
    return {PickOutcome::kNoFiles, {}, {}};
  }

  // A remembered row 12 with 5 entries gives row 5.
  auto clampRow = [&](int row) { return std::clamp(row, 1, entries()); };
  // Moves the start left when the window would pass column 78: width 13 gives 66, width 22 gives
  // 57.
  const auto left = [&] { return kPickerLeft + width() > 78 ? 79 - width() : kPickerLeft; };
  bool noFiles = false;

  toolkit::ListWindowParams params;
  params.geometry = {2, kPickerLeft, width(), 1, state.filePickerHeight};
  params.count = entries();
  params.currentRow = clampRow(state.filePickerRow);
  params.foreground = 7;
  params.background = 9;
  params.graphicsMode = toolkit::IsGraphicsMode(state.VideoModeIndex);
  params.title = state.config.filePattern;
  params.titleColumn = left() + 2;
  // k is 1-based; files come first, then members, each labelled in one column less than the wide
  // window.
  params.rowText = [&](int k) {
    const auto index = static_cast<std::size_t>(k - 1);
    if (index < list.names.size()) return toolkit::FormatFileName(list.names[index]);
    return toolkit::UpperCase(
        list.members[index - list.names.size()].Label(kMemberPickerWidth - 1));
  };
  params.beforeFrame = [&] {
    if (list.matches > entries()) {
      console.PutText(state.ScreenRows, 1,
                      "Only the first " + std::to_string(entries()) + " of " +
                          std::to_string(list.matches) + " files are listed");
    }
  };
  params.extraKey = [&](toolkit::KeyCode key, int, toolkit::ListWindowParams& p) {
    if (key == '?') {
      ShowHelp(state, "FILEHELP");
      return toolkit::ExtraKeyAction::kRestart;
    }
    if (key != toolkit::keys::kTab) return toolkit::ExtraKeyAction::kNotHandled;
    std::optional<std::string> next = NextPattern(state.config.filePattern);
    // A pattern outside the cycle, as may be read from VORN2EDB.CFG, leaves Tab to the window.
    if (!next) return toolkit::ExtraKeyAction::kNotHandled;
    ScenarioFileList rebuilt = BuildScenarioFileList(state, *next);
    if (rebuilt.names.empty() && rebuilt.members.empty()) {
      // At start-up the program ends; with a document open the pattern that
      // matched nothing is not kept, so the picker can be opened again.
      if (atStartup) state.config.filePattern = *next;
      noFiles = true;
      return toolkit::ExtraKeyAction::kClose;
    }
    state.config.filePattern = *next;
    list = std::move(rebuilt);
    p.count = entries();
    p.geometry.width = width();
    p.titleColumn = left() + 2;
    p.title = state.config.filePattern;
    // The row is clamped again from the remembered row, not from the row the window was on.
    p.currentRow = clampRow(state.filePickerRow);
    return toolkit::ExtraKeyAction::kRestart;
  };

  toolkit::ListWindowResult result = toolkit::ListWindow(console, params);
  // noFiles is tested before chosen because the Tab handler, not a choice, closed the window.
  if (noFiles) {
    if (!atStartup) SayNoFiles(state);
    return {PickOutcome::kNoFiles, {}, {}};
  }
  if (!result.chosen) return {PickOutcome::kCancelled, {}, {}};
  // The chosen 1-based row is remembered for the next opening.
  state.filePickerRow = result.index;
  const auto index = static_cast<std::size_t>(result.index - 1);
  if (index < list.names.size()) return {PickOutcome::kChosen, list.names[index], {}};
  const ScenarioPlace& member = list.members[index - list.names.size()];
  return {PickOutcome::kChosen, member.name, member.archive};
}

}  // namespace orvane
