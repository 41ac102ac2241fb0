#include "scenedit/file_picker.h"

#include <algorithm>
#include <utility>

#include "scenedit/help_editor.h"
#include "toolkit/dirsearch.h"
#include "toolkit/list_window.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace orvane {
namespace {

constexpr int kSearchMask = 7;  // normal, read-only, hidden and system files
constexpr int kPickerLeft = 70;
constexpr int kPickerWidth = 13;

// Drive, ":", the current directory (when not the root) and "\".
std::string BasePath(const toolkit::DirectorySearch& search) {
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
  if (console.CursorColumn() != 1) console.NewLine();
  console.PrintLine("No files");
  console.Print("Hit a key to go back to " + state.document.fileName);
  console.WaitAnyKey();
}

}  // namespace

std::optional<std::string> NextPattern(std::string_view pattern) {
  for (std::size_t i = 0; i < kPatternCycle.size(); ++i) {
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
    if (name.empty() || name.front() == '.') continue;
    ++list.matches;
    if (static_cast<int>(list.names.size()) < kMaxScenarioFiles)
      list.names.push_back(std::move(name));
  }
  // Ascending by bytes; for each position the first smallest remaining name.
  std::vector<std::string>& names = list.names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      if (names[j] < names[smallest]) smallest = j;
    }
    std::swap(names[i], names[smallest]);
  }
  return list;
}

PickResult PickScenarioFile(OrvaneState& state, bool atStartup) {
  toolkit::Console& console = state.console();
  ScenarioFileList list = BuildScenarioFileList(state, state.config.filePattern);
  if (list.names.empty()) {
    if (!atStartup) SayNoFiles(state);
    return {PickOutcome::kNoFiles, {}};
  }

  auto clampRow = [&](int row) { return std::clamp(row, 1, static_cast<int>(list.names.size())); };
  const int left = kPickerLeft + kPickerWidth > 78 ? 79 - kPickerWidth : kPickerLeft;
  bool noFiles = false;

  toolkit::ListWindowParams params;
  params.geometry = {2, kPickerLeft, kPickerWidth, 1, state.filePickerHeight};
  params.count = static_cast<int>(list.names.size());
  params.currentRow = clampRow(state.filePickerRow);
  params.foreground = 7;
  params.background = 9;
  params.graphicsMode = toolkit::IsGraphicsMode(state.VideoModeIndex);
  params.title = state.config.filePattern;
  params.titleColumn = left + 2;
  params.rowText = [&](int k) {
    return toolkit::FormatFileName(list.names[static_cast<std::size_t>(k - 1)]);
  };
  params.beforeFrame = [&] {
    if (list.matches > static_cast<int>(list.names.size())) {
      console.PutText(state.ScreenRows, 1,
                      "Only the first " + std::to_string(list.names.size()) + " of " +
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
    if (!next) return toolkit::ExtraKeyAction::kNotHandled;
    ScenarioFileList rebuilt = BuildScenarioFileList(state, *next);
    if (rebuilt.names.empty()) {
      // At start-up the program ends; with a document open the pattern that
      // matched nothing is not kept, so the picker can be opened again.
      if (atStartup) state.config.filePattern = *next;
      noFiles = true;
      return toolkit::ExtraKeyAction::kClose;
    }
    state.config.filePattern = *next;
    list = std::move(rebuilt);
    p.count = static_cast<int>(list.names.size());
    p.title = state.config.filePattern;
    p.currentRow = clampRow(state.filePickerRow);
    return toolkit::ExtraKeyAction::kRestart;
  };

  toolkit::ListWindowResult result = toolkit::ListWindow(console, params);
  if (noFiles) {
    if (!atStartup) SayNoFiles(state);
    return {PickOutcome::kNoFiles, {}};
  }
  if (!result.chosen) return {PickOutcome::kCancelled, {}};
  state.filePickerRow = result.index;
  return {PickOutcome::kChosen, list.names[static_cast<std::size_t>(result.index - 1)]};
}

}  // namespace orvane
