// The pick lists of the entry commands: the unit picker (unit names 1..16
// in a narrow window at the right edge) and the document viewer (every
// line of the document with its number). Both are the shared list window
// and remember their rows in the state between uses.
#pragma once

#include <optional>

#include "scenedit/orvane_state.h"

namespace orvane {

// Unit names offered by the pickers: "Devastator" (1) to "Troopers" (16).
inline constexpr int kPickableUnits = 16;

// Opens the unit picker on `rememberedRow` (state.whatPickerRow or
// state.intoPickerRow). Returns the chosen UnitName index, which also
// becomes the remembered row; nullopt on Esc (the row stays).
std::optional<int> PickUnit(OrvaneState& state, int& rememberedRow);

// One row of the document viewer: the line number right-aligned in three
// characters, "«─┤", the line's text trimmed, the whole cut to 77.
std::string DocumentViewerRow(const ScenarioDocument& document, int line);

// Opens the document viewer on state.documentViewerRow. Returns the chosen
// line number (also remembered); nullopt on Esc or an empty document.
std::optional<int> ViewDocumentLines(OrvaneState& state);

}  // namespace orvane
