// Shared by the parts of the scenario check: the entries of [UNITS] and
// [STRUCTURES] as the game reads them, and the tables of known names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenedit/check/scenario_check.h"
#include "scenedit/format/game_ini.h"
#include "scenedit/terrain/scenario_terrain.h"

namespace orvane::check {

enum class EntryKind { kUnit, kStructure, kGeneral };

// One unit, structure or general (GENnnnn) entry.
struct Entry {
  int line = 0;
  EntryKind kind = EntryKind::kUnit;
  std::string house;  // as written, trimmed
  std::string type;   // as written, trimmed
  int fieldCount = 0;
  std::optional<long> position;  // nullopt: not a number (or missing)
  std::string positionText;
  int structure = 0;  // StructureType index 1..19 of a known structure type, else 0
  int unit = -1;      // index into KnownUnits() of a known unit type, else -1
  bool houseKnown = false;
};

// A unit type the game knows and how it moves.
struct KnownUnit {
  std::string_view name;
  terrain::Movement movement;
};
const std::vector<KnownUnit>& KnownUnits();
std::vector<std::string_view> KnownUnitNames();
std::vector<std::string_view> KnownHouseNames();
std::vector<std::string_view> KnownStructureNames();
int FindKnownUnit(std::string_view name);  // -1 when unknown
bool IsKnownHouse(std::string_view name);
int FindStructureType(std::string_view name);  // 1..19, 0 when unknown

std::vector<Entry> ReadEntries(const GameIni& ini);

// The parts of the check; each appends its findings.
void CheckNames(const GameIni& ini, const std::vector<Entry>& entries,
                std::vector<Finding>& findings);
void CheckHouseSections(const GameIni& ini, const std::vector<std::string>& lines,
                        std::vector<Finding>& findings);
void CheckDuplicates(const GameIni& ini, std::vector<Finding>& findings);
void CheckPlacement(const std::vector<Entry>& entries, const terrain::ScenarioTerrain& terrain,
                    int scenarioNumber, std::vector<Finding>& findings);
void CheckMapKeys(const GameIni& ini, const terrain::ScenarioTerrain& terrain,
                  std::vector<Finding>& findings);

void Warn(std::vector<Finding>& findings, int line, std::string text);
void Note(std::vector<Finding>& findings, int line, std::string text);

}  // namespace orvane::check
