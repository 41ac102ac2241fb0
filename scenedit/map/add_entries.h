// Composing new unit, structure and general entries and putting them into
// the UNITS and STRUCTURES sections. The operations below are pure code over
// the document: nothing here prints or reads keys, so the map view's
// commands can call them as well as the main screen's bulk adds (whose
// screen, AddUnitsInBulk, is declared in operations.h and defined in
// add_entries.cpp). Every operation changes lines only; the
// caller evaluates the document afterwards (a unit add also sorts UNITS).
//
// An operation that cannot add its line leaves the document exactly as it
// was and says why in `message` (no section heading to add to, no template
// line for the house, no room in the 500-line store, a position outside the
// map).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scenedit/format/scenario_document.h"

namespace orvane {

// What an add did.
struct AddResult {
  bool ok = false;
  std::string message;  // why nothing was added
  int line = 0;         // the (first) line written
  explicit operator bool() const { return ok; }
};

// Said when the house has no unit line to copy the later fields from.
inline constexpr std::string_view kWeirdTemplate = "THIS IS REALLY WIERD!";

// "ID" numbers are written with leading zeros to at least three digits.
std::string ThreeDigits(int number);

// The template a new unit line of `house` copies its third and later
// fields from, once UNITS is sorted: the last line of UNITS mentioning the
// house's name, else the line just above the heading. Also the number of
// the highest ID (read from columns 3..5 of UNITS' last line).
struct UnitTemplate {
  std::string text;
  int lastId = 0;
};

// Unit line from a template: the template's first two characters, the ID
// with leading zeros, "=", the house, ",", the unit, the template's span
// from its second comma through its third, the cell, and the template from
// its fourth comma on. The template must have "=" as its sixth character
// and at least four commas; nullopt otherwise.
std::optional<std::string> ComposeUnitLine(std::string_view templateLine, int id, HouseId house,
                                           int unit, int cell);

// The UNITS lines after the heading in ascending byte order (the order a
// unit add leaves them in), then the template and the highest ID found in
// them. Changes nothing; fails (with the message) when UNITS is absent or
// the template is not a unit line.
struct UnitPlan {
  bool ok = false;
  std::string message;
  UnitTemplate unitTemplate;
};
UnitPlan PlanUnitAdd(const ScenarioDocument& document, HouseId house);

// Sorts UNITS, then adds one unit line of type `unit` (UnitName index) for
// `house` on `cell` as UNITS' last entry.
AddResult AddUnit(ScenarioDocument& document, int unit, int cell, HouseId house);

// Sorts UNITS, then adds `count` unit lines of type `unit` for `house` at
// the end of UNITS with IDs following the highest and positions start,
// start + step, ... Refused when any position would fall outside 1..4096.
// A count below 1 adds nothing (and succeeds without changing anything).
AddResult AddUnitRun(ScenarioDocument& document, int unit, HouseId house, int start, int step,
                     int count);

// Adds "ID<n>=<house>,<structure>,256,<cell>" at the end of STRUCTURES, n
// one above the highest ID entry there (general entries do not count).
AddResult AddStructure(ScenarioDocument& document, int cell, int structure, HouseId house);

// The general entry on `cell` in STRUCTURES, if any, and the last general
// entry line met (the heading line when there is none).
struct GeneralLookup {
  bool found = false;
  int foundLine = 0;
  int lastGeneralLine = 0;
};
GeneralLookup FindGeneral(const ScenarioDocument& document, int cell);

// Writes "GEN<cell>=<house>,<structure>": over line `replaceLine` when it is
// above 0, else as a new line after `lastGeneralLine` (see FindGeneral).
AddResult AddGeneral(ScenarioDocument& document, int cell, int structure, HouseId house,
                     int replaceLine, int lastGeneralLine);

}  // namespace orvane
