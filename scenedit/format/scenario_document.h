// The scenario editor's document: the lines of one INI-style scenario file
// and everything derived from them.
//
// The lines are the only primary data. `EvaluateDocument` derives the
// section table, the house settings, the human house, the CHOAM presence and
// the map grid from them; every command changes the document only by
// replacing, inserting or deleting lines, and evaluates again after adding,
// removing or moving lines. Nothing derived is ever written to the file.
//
// Pure code over lines: nothing here prints, reads keys or touches files.
// Results and messages are returned; the program layer shows them and does
// the file input and output (whole-file reads, atomic writes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenedit/format/scenario_place.h"
#include "scenedit/map/map_grid.h"

namespace orvane {

// ---------------------------------------------------------------------------
// Fixed tables

inline constexpr int kMaxLines = 500;  // capacity of the line store

// Known sections, in heading-matching and cycling order.
using SectionId = std::int16_t;
inline constexpr SectionId kSectionAtreides = 1;
inline constexpr SectionId kSectionOrdos = 2;
inline constexpr SectionId kSectionHarkonnen = 3;
inline constexpr SectionId kSectionSardaukar = 4;
inline constexpr SectionId kSectionBasic = 5;
inline constexpr SectionId kSectionMap = 6;
inline constexpr SectionId kSectionChoam = 7;
inline constexpr SectionId kSectionUnits = 8;
inline constexpr SectionId kSectionStructures = 9;
inline constexpr SectionId kSectionTeams = 10;
inline constexpr SectionId kSectionReinforcements = 11;
inline constexpr int kSectionCount = 11;
// Index 1..11 by SectionId; index 0 unused.
inline constexpr std::array<std::string_view, kSectionCount + 1> SectionName = {
    "",    "Atreides", "Ordos", "Harkonnen",  "Sardaukar", "BASIC",
    "MAP", "CHOAM",    "UNITS", "STRUCTURES", "TEAMS",     "REINFORCEMENTS"};

// Houses. 0 "ALL" stands for every house in the list filter; 1..4 are also
// the SectionIds of the four house sections; 5 Fremen has no section but may
// own unit and structure entries.
using HouseId = std::int16_t;
inline constexpr HouseId kHouseAll = 0;
inline constexpr HouseId kHouseAtreides = 1;
inline constexpr HouseId kHouseOrdos = 2;
inline constexpr HouseId kHouseHarkonnen = 3;
inline constexpr HouseId kHouseSardaukar = 4;
inline constexpr HouseId kHouseFremen = 5;
inline constexpr int kHouseNameCount = 6;
inline constexpr std::array<std::string_view, kHouseNameCount> HouseName = {
    "ALL", "Atreides", "Ordos", "Harkonnen", "Sardaukar", "Fremen"};

// Unit names, index 0..18. Evaluation recognises 1..17.
inline constexpr int kUnitNameCount = 19;
inline constexpr int kLastPlaceableUnit = 17;
inline constexpr std::array<std::string_view, kUnitNameCount> UnitName = {
    " - - - - - ", "Devastator",   "Deviator", "Harvester",  "Infantry", "Launcher",   "MCV",
    "Quad",        "Raider Trike", "Saboteur", "Siege Tank", "Soldier",  "Sonic Tank", "Tank",
    "Trike",       "Trooper",      "Troopers", "Sandworm",   "'Thopter"};

// A structure type: its name and its footprint in map cells.
struct StructureTypeInfo {
  std::string_view name;
  std::int16_t xSize = 0;
  std::int16_t ySize = 0;
};
inline constexpr int kStructureTypeCount = 20;  // index 0..19
inline constexpr std::array<StructureTypeInfo, kStructureTypeCount> StructureType = {{
    {" - - - - - ", 0, 0}, {"Barracks", 2, 2},   {"Concrete", 1, 1}, {"Const Yard", 2, 2},
    {"Heavy Fctry", 3, 2}, {"Hi-Tech", 3, 2},    {"IX", 2, 2},       {"Light Fctry", 2, 2},
    {"Outpost", 2, 2},     {"Palace", 3, 3},     {"R-Turret", 1, 1}, {"Refinery", 3, 2},
    {"Repair", 3, 2},      {"Spice Silo", 2, 2}, {"Starport", 3, 3}, {"Turret", 1, 1},
    {"Wall", 1, 1},        {"Windtrap", 2, 2},   {"WOR", 2, 2},      {"Concrete4", 2, 2},
}};
// The structure name as the screens hold it: 11 characters, padded with blanks.
std::string StructureLabel(int index);

// House keys of the house sections, in matching order.
inline constexpr std::array<std::string_view, 4> HouseKey = {"QUOTA", "CREDITS", "BRAIN",
                                                             "MAXUNIT"};

// ---------------------------------------------------------------------------
// The document

using DocumentLine = std::string;  // code page 437 bytes, without the line end

// Where one known section lies.
struct SectionInfo {
  std::string name;             // section name padded with blanks to 14 characters
  std::int16_t headerLine = 0;  // line of the heading, 0 when absent
  std::int16_t lastLine = 0;    // last non-blank line of the section, 0 when absent
  bool present = false;         // a heading was found
  std::int16_t entryCount = 0;  // lastLine - headerLine; 0 when absent or empty
};

// Values of one house section. A line field of 0 means "not in file".
struct HouseSettings {
  std::int16_t quota = 0;
  std::int16_t quotaLine = 0;
  std::int16_t credits = 0;
  std::int16_t creditsLine = 0;
  std::string brain = "     ";  // exactly 5 characters
  std::int16_t brainLine = 0;
  std::int16_t maxUnit = 0;
  std::int16_t maxUnitLine = 0;
};

// The editor's in-memory scenario file. Invariants: `lineCount` is 0..500;
// lines above `lineCount` are empty; line 0 is a scratch slot that is never
// loaded, saved or listed. After `EvaluateDocument`: every present section
// has 1 <= headerLine <= lastLine <= lineCount, present sections never
// overlap, and every line field of `houses` is 0 or inside that house's
// section.
struct ScenarioDocument {
  ScenarioDocument();

  std::array<DocumentLine, kMaxLines + 1> lines{};
  std::int16_t lineCount = 0;
  std::array<SectionInfo, kSectionCount + 1> sections{};  // by SectionId 1..11
  std::array<HouseSettings, 5> houses{};                  // by HouseId 0..4; 0 stays zero
  HouseId humanHouse = 0;  // house whose Brain is HUMAN, 0 until one is found
  bool choamPresent = false;
  std::string fileName;
  // The PAK archive that holds `fileName` as a member; empty when
  // `fileName` is a plain file.
  std::string archiveName;

  ScenarioPlace Place() const { return {archiveName, fileName}; }

  // Text of line n (0..500); "" outside that range.
  const DocumentLine& Line(int n) const;
  // Replaces the text of line n (0..lineCount; line 0 is the scratch slot).
  // Returns false and changes nothing for other n.
  bool SetLine(int n, std::string_view text);
};

// ---------------------------------------------------------------------------
// Operations

// Outcome of a load or a line operation; `message` says why it was refused.
struct DocumentResult {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
};

// Replaces the lines with the file's contents (lines end with CR LF or with
// LF alone; a last line without an end is kept). Lines above the new
// `lineCount` are emptied. Does not evaluate. A file of more than 500 lines
// is refused with a message naming `document.fileName` and the line count,
// and the document is left as it was.
DocumentResult LoadDocument(ScenarioDocument& document, std::string_view bytes);
DocumentResult LoadDocument(ScenarioDocument& document, const std::vector<std::uint8_t>& bytes);
// The same from lines already split (without their ends).
DocumentResult LoadDocument(ScenarioDocument& document, const std::vector<std::string>& lines);

// What an evaluation found besides the document's own fields.
struct EvaluationResult {
  // A house section held a non-blank line with none of the four keys. The
  // editor must then end without saving, showing `messages`: "that ALSO was
  // strange..." and the offending line upper-cased and trimmed. The
  // evaluation stopped there (steps after the house sections were not done).
  bool strange = false;
  std::vector<std::string> messages;
  // A human house was found (and `houseFilter` was set to it).
  bool humanFound = false;
  // Entry lines in the scanned range that could not be placed on the map
  // (unknown house or type, position outside 1..4096); they stay unchanged.
  std::vector<std::int16_t> unplacedLines;
};

// Recomputes sections, houses 1..4, humanHouse, choamPresent and `grid` from
// the lines, and sets `houseFilter` to the human house when one is found.
EvaluationResult EvaluateDocument(ScenarioDocument& document, MapGrid& grid,
                                  std::int16_t& houseFilter);

// The file's bytes: lines 1..lineCount, each followed by CR LF. The program
// layer writes them (atomically) under `document.fileName` and says "Saved".
std::string SaveDocument(const ScenarioDocument& document);

// Room check for commands that add lines: nullopt when `addedLines` more
// lines fit in the store, else the message to show (nothing may change).
std::optional<std::string> CheckRoom(const ScenarioDocument& document, int addedLines);

// Opens `count` lines at `position` (1..lineCount+1): lines position.. move
// down by `count` and the opened lines read "<position>/<count>" (for example
// "12/18") until the caller overwrites them. Refused, changing nothing, when
// the document would grow past 500 lines or the position is out of range.
DocumentResult InsertLines(ScenarioDocument& document, int position, int count);

// Removes line `position` (1..lineCount): the lines after it move up by one,
// the old last line is emptied. Refused, changing nothing, for any other
// position (line 0 names no line of the file).
DocumentResult DeleteLine(ScenarioDocument& document, int position);

}  // namespace orvane
