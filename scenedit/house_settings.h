// House and CHOAM settings: the Credits and MaxUnit values of a house, the
// starport stock of the CHOAM section, the limits of the CONFIG panel, and
// the two preparation sequences (F12 and Shift-F1) that apply them in a row
// and save the file. The key commands themselves are declared in
// scenedit/operations.h; this header holds the line work they share, which
// needs no screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenedit/format/scenario_document.h"

namespace orvane {

// The unit names of the CHOAM stock, in the order the rebuild writes them:
// the unit names 1..18 without "Sandworm", then "Carryall".
inline constexpr std::array<std::string_view, 18> kChoamStockNames = {
    "Devastator", "Deviator",     "Harvester", "Infantry",   "Launcher", "MCV",
    "Quad",       "Raider Trike", "Saboteur",  "Siege Tank", "Soldier",  "Sonic Tank",
    "Tank",       "Trike",        "Trooper",   "Troopers",   "'Thopter", "Carryall"};

// One stock line: the name, "=" and the count in decimal ("Devastator=99").
std::string ChoamStockLine(std::string_view name, std::int16_t count);

// "Credits=<value>" and "MaxUnit=<value>", the lines the editor writes.
std::string CreditsLine(std::int16_t value);
std::string MaxUnitLine(std::int16_t value);

// Replaces the CHOAM section's lines with the 18 stock lines of `count`.
// Relies on an evaluated document. When the section is absent or has no
// line after its heading, "[CHOAM]" and an empty line are appended at the
// end first and the stock goes under that new heading (an empty heading
// elsewhere stays). Blank lines after the section's last stock line stay.
// Refused, changing nothing, when the result would not fit in the 500
// lines; the message says why. The caller evaluates afterwards.
DocumentResult RebuildChoamLines(ScenarioDocument& document, std::int16_t count);

// Gives house `house` (1..4) the human player's limits when its Brain is
// HUMAN: `credits` when its quota is 0 and `maxUnit` in every case, in the
// held values and in its Credits and MaxUnit lines where it has them.
// Returns false, changing nothing, for a house that is not human.
bool ApplyHumanLimitsTo(ScenarioDocument& document, std::int16_t house, std::int16_t credits,
                        std::int16_t maxUnit);

}  // namespace orvane
