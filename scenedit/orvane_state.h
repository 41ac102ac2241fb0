// Program-wide state of the scenario editor: the settings of VORN2EDB.CFG,
// the view state of the main screen, the scenario document with its map
// grid, and the window settings of the pick lists and viewers. One
// OrvaneState is created at start-up and passed by reference to every
// screen and command; nothing else is global, so a test can run the whole
// program in-process.
//
// Numbers are 16-bit as the editor keeps them; flags hold 0 (false) or -1
// (true) and a toggle negates all bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scenedit/document_history.h"
#include "scenedit/editor_config.h"
#include "scenedit/format/scenario_document.h"
#include "scenedit/map/map_grid.h"
#include "scenedit/terrain/scenario_terrain.h"
#include "toolkit/machine.h"
#include "toolkit/viewer.h"

namespace orvane {

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;
inline constexpr std::int16_t Toggle(std::int16_t flag) {
  return static_cast<std::int16_t>(~flag);
}

// Room of the main list: line numbers of at most this many listed lines.
inline constexpr int kMaxListedLines = 300;

struct OrvaneState {
  explicit OrvaneState(toolkit::Machine& machine) : machine(machine) {}

  toolkit::Machine& machine;
  toolkit::Console& console() { return machine.console; }
  const toolkit::FileSystem& files() const { return machine.files; }

  // --- Settings kept in VORN2EDB.CFG ---
  EditorConfig config;

  // --- The scenario (document.fileName is the file being edited) ---
  ScenarioDocument document;
  MapGrid grid;
  // The terrain under the map view (T in the map switches it on and off;
  // read again from the lines each time the whole map is drawn).
  bool showTerrain = false;
  terrain::ScenarioTerrain terrain;

  // --- View state of the main screen ---
  std::int16_t currentSection = kSectionUnits;  // SectionId whose lines are listed
  std::int16_t houseFilter = kHouseAll;         // HouseId 0..4; 0 lists every line
  std::int16_t VideoModeIndex = 1;              // row 1..5 of toolkit::VideoModes
  std::int16_t ScreenRows = 25;                 // rows of the current video mode
  std::int16_t pausesOff = kTrue;               // the list stops after one page
  std::int16_t cursorSelect = kTrue;            // F9 picks a listed line with the cursor keys
  // Line numbers of the listed lines in display order, 1..listCount.
  std::array<std::int16_t, kMaxListedLines + 1> ListedLines{};
  std::int16_t listCount = 0;
  int listTotal = 0;  // lines the filter took; more than listCount when the list was cut

  // --- Windows (their heights follow the video mode: ScreenRows - 2) ---
  int filePickerRow = 1;  // remembered row of the scenario file picker
  int filePickerHeight = 23;
  int documentViewerRow = 1;  // F2 and F4 share it
  int documentViewerHeight = 23;
  int whatPickerRow = 1;  // the "what" unit picker (F5 first choice, A, F9)
  int intoPickerRow = 1;  // the "into" unit picker (F5 second choice)
  int mapPickerRow = 1;   // the map's structure and unit list (Alt-B, Alt-U)
  toolkit::ViewerSettings helpViewer{3, 1, 79, 1, 24, 7, 9};

  // --- Values of the type-change commands ---
  std::string searchText;
  std::string replaceText;
  std::int16_t chosenLine = 0;

  // --- Undo and redo of changes to the document's lines ---
  DocumentHistory history;
  std::string historyNote;  // what the last Ctrl-Z or Ctrl-Y did; shown until the next key
};

}  // namespace orvane
