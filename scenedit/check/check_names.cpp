// The parts of the scenario check that read names and keys: unknown houses,
// units and structures, house keys the game does not read, lines the
// editor would stop on, repeated keys and sections, and the [MAP] and
// [BASIC] keys of the terrain.
#include <map>
#include <set>

#include "scenedit/check/check_internal.h"
#include "scenedit/format/scenario_document.h"
#include "scenedit/format/scenario_text.h"

namespace orvane::check {
namespace {

// CheckHouseSections names kHouseKeys[k] for a line in which HouseKey[k] is found, so the two
// tables are read in the same order.
constexpr std::string_view kHouseKeys[] = {"Quota", "Credits", "Brain", "MaxUnit"};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Builds the text of an unknown-name warning, with whatever NearestName picks from `known` offered
// as the likely intended name.
std::string Unknown(std::string_view what, std::string_view name,
                    const std::vector<std::string_view>& known) {
  return "the game does not know the " + std::string(what) + " " + Quoted(name) +
         " (did you mean " + Quoted(NearestName(name, known)) + "?)";
}

// Warns only when IsKnownHouse rejects the name; an empty name, as FieldAt gives for a short
// value, is checked like any other.
void CheckHouse(std::vector<Finding>& findings, int line, std::string_view house) {
  if (!IsKnownHouse(house)) Warn(findings, line, Unknown("house", house, KnownHouseNames()));
}

void CheckUnit(std::vector<Finding>& findings, int line, std::string_view unit) {
  if (FindKnownUnit(unit) < 0) Warn(findings, line, Unknown("unit", unit, KnownUnitNames()));
}

// Splits the value with SplitFields and trims the chosen field; a value with fewer fields gives an
// empty string instead of failing, so the callers still check it as a name.
std::string FieldAt(const std::string& value, std::size_t index) {
  const std::vector<std::string> fields = SplitFields(value);
  return index < fields.size() ? std::string(TrimBlanks(fields[index])) : std::string();
}

// Lines of the editor's house sections that hold none of its four keys:
// loading such a file ends the editor.
std::set<int> EditorStopLines(const std::vector<std::string>& lines,
                              std::vector<Finding>& findings) {
  std::set<int> stops;
  // A file past kMaxLines gets one warning, placed on the first line beyond the limit, and an
  // empty set, so CheckHouseSections then skips no lines.
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) {
    Warn(findings, kMaxLines + 1,
         "the editor holds at most " + std::to_string(kMaxLines) +
             " lines; it cannot open this file");
    return stops;
  }
  // The editor's own loader and evaluator fill in the section bounds; the grid and filter only
  // receive output that this check does not use.
  ScenarioDocument document;
  LoadDocument(document, lines);
  MapGrid grid;
  std::int16_t filter = 0;
  EvaluateDocument(document, grid, filter);  // the sections are found before any stop
  // Takes every section index from Atreides to Sardaukar, so those section constants must lie next
  // to each other.
  for (int k = kSectionAtreides; k <= kSectionSardaukar; ++k) {
    const SectionInfo& section = document.sections[static_cast<std::size_t>(k)];
    if (!section.present) continue;
    // Looks at the lines after the header up to the section's last line. A line counts as a key
    // line when its upper-cased, trimmed text contains any HouseKey text anywhere, not just at the
    // start.
    for (int j = section.headerLine + 1; j <= section.lastLine; ++j) {
      const std::string upper = UpperTrimmed(document.Line(j));
      if (upper.empty()) continue;
      bool keyFound = false;
      for (std::string_view key : HouseKey)
        keyFound = keyFound || upper.find(key) != std::string::npos;
      if (keyFound) continue;
      // Recorded so that CheckHouseSections does not warn a second time about a line that has
      // already been reported as a stop.
      stops.insert(j);
      Warn(findings, j,
           "the editor stops on this line of a house section (\"that ALSO was strange...\")");
    }
  }
  return stops;
}

}  // namespace

// Entries too short for their kind get one warning and no name checks. For example, a unit entry
// with three fields fails the need for four. Structure and general entries are both judged by
// entry.structure, which is 0 for an unknown type.
void CheckNames(const GameIni& ini, const std::vector<Entry>& entries,
                std::vector<Finding>& findings) {
  for (const Entry& entry : entries) {
    const int needed = entry.kind == EntryKind::kGeneral ? 2 : 4;
    if (entry.fieldCount < needed) {
      Warn(findings, entry.line,
           entry.kind == EntryKind::kGeneral
               ? "a general entry needs House,Type"
               : std::string(entry.kind == EntryKind::kUnit ? "a unit" : "a structure") +
                     " entry needs House,Type,Health,Position at least");
      continue;
    }
    CheckHouse(findings, entry.line, entry.house);
    if (entry.kind == EntryKind::kUnit) {
      CheckUnit(findings, entry.line, entry.type);
    } else if (entry.structure == 0) {
      Warn(findings, entry.line, Unknown("structure", entry.type, KnownStructureNames()));
    }
  }
  // In REINFORCEMENTS the first field is a house and the second a unit. TEAMS is checked for its
  // house only. In CHOAM the key itself is the unit name.
  if (const IniSection* section = ini.Section("REINFORCEMENTS"); section != nullptr) {
    for (const IniEntry& entry : section->entries) {
      CheckHouse(findings, entry.line, FieldAt(entry.value, 0));
      CheckUnit(findings, entry.line, FieldAt(entry.value, 1));
    }
  }
  if (const IniSection* section = ini.Section("TEAMS"); section != nullptr) {
    for (const IniEntry& entry : section->entries) {
      CheckHouse(findings, entry.line, FieldAt(entry.value, 0));
    }
  }
  if (const IniSection* section = ini.Section("CHOAM"); section != nullptr) {
    for (const IniEntry& entry : section->entries) CheckUnit(findings, entry.line, entry.key);
  }
}

void CheckHouseSections(const GameIni& ini, const std::vector<std::string>& lines,
                        std::vector<Finding>& findings) {
  // The stop lines are found first. Lines the editor would stop on already carry their own warning
  // and are skipped below.
  const std::set<int> stops = EditorStopLines(lines, findings);
  const std::vector<std::string_view> known(std::begin(kHouseKeys), std::end(kHouseKeys));
  for (const IniSection& section : ini.Sections()) {
    // Only sections whose name is a known house are treated as house sections.
    if (!IsKnownHouse(section.name)) continue;
    for (const IniEntry& entry : section.entries) {
      if (stops.contains(entry.line)) continue;
      bool read = false;
      for (std::string_view key : kHouseKeys) read = read || SameName(key, entry.key);
      if (read) continue;
      std::string text = "the game does not read the key " + Quoted(entry.key) + " (did you mean " +
                         Quoted(NearestName(entry.key, known)) + "?)";
      // entry.line counts from 1, hence the - 1. The first HouseKey text found in the raw line
      // tells which key the editor would take the line for, even though the game does not read it.
      const std::string upper = UpperTrimmed(lines[static_cast<std::size_t>(entry.line - 1)]);
      for (std::size_t k = 0; k < HouseKey.size(); ++k) {
        if (upper.find(HouseKey[k]) == std::string::npos) continue;
        text += "; the editor reads it as " + std::string(kHouseKeys[k]);
        break;
      }
      Warn(findings, entry.line, text);
    }
    // The section's lines that hold no "=". These are also skipped when the editor stops on them.
    for (int line : section.otherLines) {
      if (stops.contains(line)) continue;
      Warn(findings, line, "the game ignores this line: it has no \"=\"");
    }
  }
}

// Section names and keys are compared upper-cased and trimmed. A repeated section is reported
// against the first one's heading line, and its own keys are not checked for repeats.
void CheckDuplicates(const GameIni& ini, std::vector<Finding>& findings) {
  std::map<std::string, int> sections;
  for (const IniSection& section : ini.Sections()) {
    const auto [first, added] = sections.emplace(UpperTrimmed(section.name), section.headingLine);
    if (!added) {
      Warn(findings, section.headingLine,
           "the section [" + section.name + "] is already on line " +
               std::to_string(first->second) + "; the game reads only the first");
      continue;
    }
    std::map<std::string, int> keys;
    for (const IniEntry& entry : section.entries) {
      const auto [seen, fresh] = keys.emplace(UpperTrimmed(entry.key), entry.line);
      if (fresh) continue;
      Warn(findings, entry.line,
           "the key " + Quoted(entry.key) + " is already on line " + std::to_string(seen->second) +
               " of [" + section.name + "]; the game reads only the first");
    }
  }
}

// The else-if chain reports at most one seed problem, in order of precedence. A Seed key with no
// terrain built means its value did not parse as a number. The range check then reads an unparsed
// value as 0.
void CheckMapKeys(const GameIni& ini, const terrain::ScenarioTerrain& terrain,
                  std::vector<Finding>& findings) {
  const IniSection* map = ini.Section("MAP");
  if (map == nullptr) {
    Note(findings, 1, "no [MAP] section: the terrain is not checked");
  } else if (const IniEntry* seed = ini.Find("MAP", "Seed"); seed == nullptr) {
    Note(findings, map->headingLine,
         "no Seed= in [MAP]: the game builds the landscape of seed 0; the terrain is not checked");
  } else if (!terrain.present) {
    Warn(findings, seed->line, "Seed= holds no number: the game reads it as 0");
  } else if (GameNumber(seed->value).value_or(0) < 0 ||
             GameNumber(seed->value).value_or(0) > 32767) {
    Note(findings, seed->line,
         "seeds outside 0..32767: the landscape the game makes of them is not confirmed");
  }
  // Warns only when MapScale is written but the terrain did not take it as a known scale.
  if (const IniEntry* scale = ini.Find("BASIC", "MapScale");
      scale != nullptr && !terrain.mapScaleKnown) {
    Warn(findings, scale->line, "the game knows MapScale 0, 1 and 2 only");
  }
  // Each of these keys, when present, must parse as a number from 0 up to but not including
  // kCells.
  for (std::string_view key : {"TacticalPos", "CursorPos"}) {
    const IniEntry* entry = ini.Find("BASIC", key);
    if (entry == nullptr) continue;
    const std::optional<long> cell = GameNumber(entry->value);
    if (!cell || *cell < 0 || *cell >= terrain::kCells) {
      Warn(findings, entry->line, std::string(key) + " is not a cell of the map (0..4095)");
    }
  }
  // Each non-blank field is checked in turn. A non-number or an off-map cell gives a warning. A
  // cell outside the playable area gives only a note, and only when the map scale is known.
  for (std::string_view key : {"Bloom", "Field", "Special"}) {
    const IniEntry* entry = ini.Find("MAP", key);
    if (entry == nullptr) continue;
    for (const std::string& field : SplitFields(entry->value)) {
      if (TrimBlanks(field).empty()) continue;
      const std::optional<long> cell = GameNumber(field);
      if (!cell) {
        Warn(findings, entry->line,
             std::string(key) + "= holds " + Quoted(TrimBlanks(field)) + ", not a cell number");
      } else if (*cell < 0 || *cell >= terrain::kCells) {
        Warn(findings, entry->line,
             std::string(key) + " cell " + std::to_string(*cell) + " is outside the map (0..4095)");
      } else if (terrain.mapScaleKnown && !terrain.area.Contains(static_cast<int>(*cell))) {
        Note(findings, entry->line,
             std::string(key) + " cell " + std::to_string(*cell) +
                 " lies outside the playable area");
      }
    }
  }
}

}  // namespace orvane::check
