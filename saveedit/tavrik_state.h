// Program-wide state of the save-game editor: the settings, the reference
// tables, the loaded save game and the window settings of its screens. One
// TavrikState is created at start-up and passed by reference to every
// screen and command; nothing else is global, so a test can run the whole
// program in-process.
//
// Numbers are 16-bit as the editor stores them; flags hold 0 (false) or -1
// (true) and a toggle negates all bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "saveedit/format/save_game.h"
#include "saveedit/record_history.h"
#include "toolkit/list_window.h"
#include "toolkit/machine.h"
#include "toolkit/viewer.h"

namespace tavrik {

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;
inline constexpr std::int16_t Toggle(std::int16_t flag) {
  return static_cast<std::int16_t>(~flag);
}

// Code page 437 character 255 (a no-break blank) followed by "-=Unknown=-":
// the name of a unit type without a known name.
inline const std::string kUnnamedTypeLabel = std::string("\xFF") + "-=Unknown=-";

struct TavrikState {
  explicit TavrikState(toolkit::Machine& machine) : machine(machine) {}

  toolkit::Machine& machine;
  toolkit::Console& console() { return machine.console; }
  const toolkit::FileSystem& files() const { return machine.files; }

  // --- Settings (the first nine are kept in the configuration file) ---
  std::int16_t SelectedHouse = 1;     // game house 0..4 of the bulk commands
  std::int16_t VideoModeIndex = 1;    // row 1..5 of toolkit::VideoModes
  std::int16_t ExtraDataWindow = 0;   // flag
  std::int16_t UnitSortMode = 0;      // 0..8
  std::int16_t BuildingSortMode = 0;  // 0..8
  std::int16_t MinBuilding = 1;
  std::int16_t MaxBuilding = 32000;
  std::int16_t MinUnit = 1;
  std::int16_t MaxUnit = 32000;

  std::int16_t ScreenRows = 25;  // set by ApplyVideoMode
  std::int16_t ScreenForeground = 15;
  std::int16_t ScreenBackground = 9;
  std::int16_t DebugMode = kFalse;       // examine commands offered
  std::int16_t ExternalViewer = kFalse;  // help documents go to "ED"
  Layout UnitLayout = Layout::kEdit;
  Layout BuildingLayout = Layout::kEdit;
  std::string SaveFileName;
  std::string GameComment;
  std::int16_t EditorResult = -1;  // handed back by an editor or examine view

  std::string ConfigFileName = "VORN2ED.CFG";
  // A one-line note for the user (a settings value that was replaced ...),
  // shown in the main menu's status line until the next key.
  std::string StatusNote;

  // --- Reference tables (code page 437 texts), never changed ---
  std::array<std::string, 6> HouseNames = {"ALL",       "Atreides",  "Ordos",
                                           "Harkonnen", "Sardaukar", "Fremen"};
  // Game house number 0..4 -> row of HouseNames; 5 -> "ALL".
  std::array<std::int16_t, 6> HouseNameIndex = {3, 1, 2, 5, 4, 0};
  std::array<std::int16_t, 5> HouseColours = {12, 9, 10, 14, 13};
  // Game house number 0..6 -> list colour (5 and 6 black).
  std::array<std::int16_t, 7> HouseListColours = {4, 9, 2, 14, 13, 0, 0};
  std::array<std::string, 19> BuildingNames = {
      "Concrete", "Concrete4",  "Palace",   "Light Fctry", "Heavy Fctry", "Hi-Tech",  "IX",
      "WOR",      "Const Yard", "Windtrap", "Barracks",    "Starport",    "Refinery", "Repair",
      "Wall",     "Turret",     "R-Turret", "Spice Silo",  "Outpost"};
  std::array<std::string, 19> BuildingTypeNames = BuildingNames;
  std::array<std::string, 31> UnitTypeNames = {"Carryall",        "Thopter",
                                               "Infantry",        "Troopers",
                                               "Soldier",         "Trooper",
                                               "Saboteur",        "Launcher",
                                               "Deviator",        "Tank",
                                               "Siege Tank",      "Devastator",
                                               "Sonic Tank",      "Trike",
                                               "Raider Trike",    "Quad",
                                               "Harvester",       "MCV",
                                               kUnnamedTypeLabel, kUnnamedTypeLabel,
                                               kUnnamedTypeLabel, kUnnamedTypeLabel,
                                               kUnnamedTypeLabel, kUnnamedTypeLabel,
                                               kUnnamedTypeLabel, "Sandworm(?)",
                                               kUnnamedTypeLabel, kUnnamedTypeLabel,
                                               kUnnamedTypeLabel, kUnnamedTypeLabel,
                                               kUnnamedTypeLabel};
  std::string UnnamedTypeLabel = kUnnamedTypeLabel;

  // --- Examine views and description lists ---
  // Shown instead of a byte value 0: "·∙·" or blank, blank, "0".
  std::string ZeroPlaceholder = "\xFA\xF9\xFA";
  std::array<std::int16_t, 14> ExamineColumns = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  std::array<std::string, 131> UnitDescriptions{};      // from "descfl01.lst"
  std::array<std::string, 131> BuildingDescriptions{};  // from "descfl02.lst"

  // --- The loaded save game ---
  SaveGame game;
  // Undo and redo of the edits to each section's EditCopy (a load clears both).
  RecordHistory<UnitRecord> UnitHistory;
  RecordHistory<BuildingRecord> BuildingHistory;

  // --- Windows ---
  toolkit::WindowGeometry FilePickerWindow{2, 30, 50, 1, 24};
  toolkit::WindowGeometry UnitTypePickerWindow{2, 60, 20, 1, 19};
  toolkit::WindowGeometry BuildingTypePickerWindow{2, 60, 20, 1, 20};
  toolkit::ViewerSettings HelpViewer{};  // style 3, 1, 79, 1, 24
  std::string FilePattern = "_*.dat";    // Tab switches to "*.*" and back
  std::int16_t FileListRow = 1;          // highlighted when the picker opens
  // Remembered selections of the type pickers (start at item 1).
  std::int16_t UnitTypePickerRow = 1;
  std::int16_t BuildingTypePickerRow = 1;
};

// Name of a game house number as the lists show it ("" without a name).
inline std::string HouseName(const TavrikState& state, int house) {
  if (house < 0 || house > 5) return "";
  return state.HouseNames[state.HouseNameIndex[house]];
}
// List colour of a game house number (0 where the table has none).
inline int HouseListColour(const TavrikState& state, int house) {
  if (house < 0 || house > 6) return 0;
  return state.HouseListColours[house];
}

}  // namespace tavrik
