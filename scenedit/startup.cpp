/*
 * Runs the editor session from start to finish. It reads the editor configuration and shows the
 * banner with the configuration's note. It then settles which scenario file to open, from the
 * command tail or else from the start-up picker, switches the video mode and hands control to the
 * main screen, whose result is the exit status. The document's file and archive names are set
 * before the map sprites are made and the main screen runs.
 */
#include "scenedit/startup.h"

#include "scenedit/file_picker.h"
#include "scenedit/main_screen.h"
#include "scenedit/operations.h"
#include "scenedit/scenario_source.h"
#include "toolkit/fatal.h"
#include "toolkit/text.h"

namespace orvane {

std::vector<std::string> BannerLines() {
  return {
      "orvane - the scenario editor of Vorn ][",
      "",
      "Version 2.0 --- LOOK MA!  NO BETA!",
      "",
      "Houses, CHOAM stock, units, structures and the map",
      "a NOT profit organization",
      "",
      "Hit tab to switch between",
      "*.*, *.ini, scen*.ini, scena*.ini, sceno*.ini, scenh*.ini",
  };
}

void ShowBanner(OrvaneState& state, const std::string& note) {
  toolkit::Console& console = state.console();
  console.Cls();
  for (const std::string& line : BannerLines()) console.PrintLine(line);
  // The note is wrapped at word ends to stay clear of the picker window,
  // which starts in column 66.
  constexpr std::size_t kNoteWidth = 64;
  std::string row;
  std::size_t start = 0;
  // Splits the note at single spaces and adds words to the row until the next one would pass 64
  // columns; a word longer than that still gets a row of its own, unbroken.
  while (start < note.size()) {
    std::size_t end = note.find(' ', start);
    if (end == std::string::npos) end = note.size();
    std::string word = note.substr(start, end - start);
    // Example: a 60-character row and a 5-letter word need 60 + 1 + 5 = 66 > 64, so the row is
    // printed and the word starts the next one.
    if (!row.empty() && row.size() + 1 + word.size() > kNoteWidth) {
      console.PrintLine(row);
      row.clear();
    }
    row += (row.empty() ? "" : " ") + word;
    // After the last word, end is the note's size, so start moves past it and the loop ends.
    start = end + 1;
  }
  if (!row.empty()) console.PrintLine(row);
}

int RunOrvane(toolkit::Machine& machine, std::string_view commandTail) {
  OrvaneState state(machine);
  toolkit::Console& console = state.console();

  EditorConfigRead config = ReadEditorConfig(state.files());
  state.config = config.config;
  ShowBanner(state, config.note);

  const ScenarioPlace named = PlaceFromCommandLine(state.files(), commandTail);
  if (!named.name.empty()) {
    state.document.fileName = named.name;
    state.document.archiveName = named.archive;
    // With a named file the picker is skipped and the screen is cleared further down, so this key
    // wait is what gives time to read the note.
    if (!config.note.empty()) {
      console.Print("Hit a key to go on");
      console.WaitAnyKey();
    }
  } else {
    PickResult picked = PickScenarioFile(state, /*atStartup=*/true);
    if (picked.outcome == PickOutcome::kNoFiles) throw toolkit::FatalError("No files");
    if (picked.outcome == PickOutcome::kCancelled) return 0;
    state.document.fileName = picked.fileName;
    state.document.archiveName = picked.archiveName;
  }

  CreateMapSprites(state);

  console.ApplyVideoMode(1, 7, 9);
  state.VideoModeIndex = 1;
  state.ScreenRows = static_cast<std::int16_t>(console.ScreenRows());
  console.Cls();
  return RunMainScreen(state);
}

}  // namespace orvane
