/*
 * Reads a scenario's UNITS and STRUCTURES lines into Entry records, matches their type and house
 * names against fixed name lists, and runs the individual checks to produce findings tied to line
 * numbers. CheckScenario parses the lines once into a GameIni and derives the entries and the map
 * terrain from it. It hands these to each check in turn; every check appends to one shared
 * findings vector, which is then sorted by line. The name lists also feed NearestName, which picks
 * the closest known name by edit distance. FormatFinding and FindingSummary turn findings into
 * printable text.
 */
#include "scenedit/check/scenario_check.h"

#include <algorithm>
#include <filesystem>

#include "scenedit/check/check_internal.h"
#include "scenedit/format/scenario_document.h"
#include "scenedit/format/scenario_text.h"

namespace orvane {
namespace check {

using terrain::Movement;

// Built once on the first call and returned by reference, so the indexes FindKnownUnit hands out
// stay stable. Alternate spellings ('Thopter and Thopter, Trooper and Troopers) are separate
// entries, each with its own index.
const std::vector<KnownUnit>& KnownUnits() {
  // The unit names of both editors, and the Frigate of the starport.
  static const std::vector<KnownUnit> units = {
      {"Devastator", Movement::kTracked},  {"Deviator", Movement::kTracked},
      {"Harvester", Movement::kHarvester}, {"Infantry", Movement::kFoot},
      {"Launcher", Movement::kTracked},    {"MCV", Movement::kTracked},
      {"Quad", Movement::kWheeled},        {"Raider Trike", Movement::kWheeled},
      {"Saboteur", Movement::kFoot},       {"Siege Tank", Movement::kTracked},
      {"Soldier", Movement::kFoot},        {"Sonic Tank", Movement::kTracked},
      {"Tank", Movement::kTracked},        {"Trike", Movement::kWheeled},
      {"Trooper", Movement::kFoot},        {"Troopers", Movement::kFoot},
      {"Sandworm", Movement::kWorm},       {"'Thopter", Movement::kAir},
      {"Thopter", Movement::kAir},         {"Carryall", Movement::kAir},
      {"Frigate", Movement::kAir},
  };
  return units;
}

// Same order as KnownUnits, so a position in this list is also a unit index.
std::vector<std::string_view> KnownUnitNames() {
  std::vector<std::string_view> names;
  for (const KnownUnit& unit : KnownUnits()) names.push_back(unit.name);
  return names;
}

std::vector<std::string_view> KnownHouseNames() {
  // Starts at kHouseAtreides, so the HouseName entries before it are never offered or accepted as
  // houses.
  return {HouseName.begin() + kHouseAtreides, HouseName.end()};
}

std::vector<std::string_view> KnownStructureNames() {
  std::vector<std::string_view> names;
  // Index 0 is skipped, so it never appears among the names; FindStructureType uses 0 to mean no
  // match.
  for (int i = 1; i < kStructureTypeCount; ++i) {
    names.push_back(StructureType[static_cast<std::size_t>(i)].name);
  }
  return names;
}

int FindKnownUnit(std::string_view name) {
  const std::vector<KnownUnit>& units = KnownUnits();
  // Linear search in list order: the first name SameName accepts wins, and -1 means none does.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (SameName(units[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

bool IsKnownHouse(std::string_view name) {
  const std::vector<std::string_view> houses = KnownHouseNames();
  return std::any_of(houses.begin(), houses.end(),
                     [name](std::string_view house) { return SameName(house, name); });
}

int FindStructureType(std::string_view name) {
  for (int i = 1; i < kStructureTypeCount; ++i) {
    if (SameName(StructureType[static_cast<std::size_t>(i)].name, name)) return i;
  }
  // 0 means no match, which works because the loop above never returns index 0.
  return 0;
}

std::vector<Entry> ReadEntries(const GameIni& ini) {
  std::vector<Entry> entries;
  // A missing field reads as an empty string, so a short line still yields an Entry; fieldCount
  // records how many fields it really had.
  auto field = [](const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? std::string(TrimBlanks(fields[i])) : std::string();
  };
  // All units come before all structures in the result, each group in file order.
  if (const IniSection* units = ini.Section("UNITS"); units != nullptr) {
    for (const IniEntry& line : units->entries) {
      const std::vector<std::string> fields = SplitFields(line.value);
      Entry entry;
      entry.line = line.line;
      entry.kind = EntryKind::kUnit;
      entry.fieldCount = static_cast<int>(fields.size());
      entry.house = field(fields, 0);
      entry.type = field(fields, 1);
      // The position comes from the fourth field (index 3); the third field is not kept.
      entry.positionText = field(fields, 3);
      entry.position = GameNumber(entry.positionText);
      entry.unit = FindKnownUnit(entry.type);
      entry.houseKnown = IsKnownHouse(entry.house);
      entries.push_back(entry);
    }
  }
  if (const IniSection* structures = ini.Section("STRUCTURES"); structures != nullptr) {
    for (const IniEntry& line : structures->entries) {
      const std::vector<std::string> fields = SplitFields(line.value);
      Entry entry;
      entry.line = line.line;
      entry.fieldCount = static_cast<int>(fields.size());
      entry.house = field(fields, 0);
      entry.type = field(fields, 1);
      // Keys beginning with GEN, in any letter case, are general entries whose position is the
      // rest of the key, so key GEN1234 gives positionText "1234". Other structure keys take the
      // position from the fourth field, as units do.
      if (UpperAscii(line.key).starts_with("GEN")) {
        entry.kind = EntryKind::kGeneral;
        entry.positionText = line.key.substr(3);
      } else {
        entry.kind = EntryKind::kStructure;
        entry.positionText = field(fields, 3);
      }
      entry.position = GameNumber(entry.positionText);
      // General entries are looked up as structures too; entry.unit is left unset for everything
      // read from this section.
      entry.structure = FindStructureType(entry.type);
      entry.houseKnown = IsKnownHouse(entry.house);
      entries.push_back(entry);
    }
  }
  return entries;
}

void Warn(std::vector<Finding>& findings, int line, std::string text) {
  findings.push_back({line, Severity::kWarning, std::move(text)});
}

void Note(std::vector<Finding>& findings, int line, std::string text) {
  findings.push_back({line, Severity::kNotice, std::move(text)});
}

namespace {

// The number of a SCENx008.INI name (8), or 0 when the name has none.
int ScenarioNumber(std::string_view fileName) {
  // Only the last path component counts, upper-cased, so scena008.ini and dir/SCENA008.INI both
  // give 8. Character 4 may be anything; characters 5 to 7 must all be digits.
  const std::string name = UpperAscii(std::filesystem::path(fileName).filename().string());
  if (name.size() < 8 || !name.starts_with("SCEN")) return 0;
  int number = 0;
  // Example: SCENH012.INI reads '0', '1', '2', so number goes 0, 1, 12.
  for (std::size_t i = 5; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

// Levenshtein distance kept in one row: row[j] holds the cost of a's first i characters against
// b's first j. diagonal carries the previous row's row[j-1] before it is overwritten. Example:
// TANK against TANKS gives 1, one insertion.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The cheapest of a deletion, an insertion, or a match or substitution.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace
}  // namespace check

std::string_view NearestName(std::string_view name, const std::vector<std::string_view>& known) {
  // Both sides are upper-cased and trimmed before comparing, so differences in case or outer
  // blanks cost nothing.
  const std::string wanted = UpperTrimmed(name);
  std::string_view best;
  std::size_t bestDistance = 0;
  for (std::string_view candidate : known) {
    const std::size_t distance = check::Distance(wanted, UpperTrimmed(candidate));
    // Strict < keeps the first of equally close names; an empty known list returns an empty view.
    if (best.empty() || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<Finding> CheckScenario(const std::vector<std::string>& lines,
                                   std::string_view fileName) {
  std::vector<Finding> findings;
  const GameIni ini(lines);
  // Entries and terrain are derived once and shared by the checks that need them.
  const std::vector<check::Entry> entries = check::ReadEntries(ini);
  const terrain::ScenarioTerrain terrain = terrain::ReadScenarioTerrain(ini);
  check::CheckHouseSections(ini, lines, findings);
  check::CheckDuplicates(ini, findings);
  check::CheckNames(ini, entries, findings);
  check::CheckMapKeys(ini, terrain, findings);
  check::CheckPlacement(entries, terrain, check::ScenarioNumber(fileName), findings);
  // stable_sort keeps findings on the same line in the order the checks added them, which is the
  // call order above.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

std::string FormatFinding(std::string_view fileName, const Finding& finding) {
  return std::string(fileName) + ":" + std::to_string(finding.line) + ": " +
         (finding.severity == Severity::kWarning ? "warning: " : "notice: ") + finding.text;
}

std::string FindingSummary(std::string_view fileName, const std::vector<Finding>& findings) {
  const auto warnings = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
    return f.severity == Severity::kWarning;
  });
  // Every finding that is not a warning is a notice.
  const auto notices = static_cast<long>(findings.size()) - warnings;
  if (findings.empty()) return std::string(fileName) + ": no findings";
  // The plural s is added for any count but 1, so zero reads "0 notices" and a non-empty summary
  // always names both kinds.
  auto count = [](long n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
  };
  return std::string(fileName) + ": " + count(warnings, "warning") + ", " +
         count(notices, "notice");
}

}  // namespace orvane
