// The commands the main screen's keys lead to, beyond the screen itself:
// house and CHOAM settings, entry editing, removals, the map view and the
// adding of units. Each takes the program-wide state, changes lines of the
// document, and returns to the main screen, which evaluates, redraws or
// re-reads as its key table says.
#pragma once

#include <string>

#include "scenedit/orvane_state.h"

namespace orvane {

// --- Map view and map editing ---
// Switches to the map's video mode and makes the small images of the map
// view (once, at start-up).
void CreateMapSprites(OrvaneState& state);
// Draws the whole map view.
void DrawMap(OrvaneState& state);
// The key loop of the map view; returns on Esc.
void RunMap(OrvaneState& state);
// Adds a run of units at the end of UNITS: mode 1 from the maximum, 0 asked.
void AddUnitsInBulk(OrvaneState& state, int mode);

// --- House and CHOAM settings ---
void SetHouseCredits(OrvaneState& state);   // C
void SetHouseMaxUnits(OrvaneState& state);  // U
// X; evaluates the document itself. False when the stock would not fit in
// the document (the refusal has been shown and nothing changed).
bool RebuildChoam(OrvaneState& state);
void ApplyHumanLimits(OrvaneState& state);  // F3 (with RebuildChoam), F12, Shift-F1
void EditLimitsPanel(OrvaneState& state);   // Shift-F10; the caller stores the settings
// F12: CHOAM, human limits, save. True when the file was saved; the caller
// then opens the file picker (after a failure the editor stays on the
// document, whose changes would otherwise be lost).
bool QuickPreparation(OrvaneState& state);
// Shift-F1: as F12 plus the wall, concrete and turret removals.
bool FullPreparation(OrvaneState& state);

// --- Entry editing ---
void ViewScenarioDocument(OrvaneState& state);  // F2
void SortSection(OrvaneState& state);           // F4; evaluates when it sorted
void ChangeUnitType(OrvaneState& state);        // F5
void ChangeListedLineType(OrvaneState& state);  // F9
void ChangeTypedValue(OrvaneState& state);      // F10
void ChangeAllListedUnits(OrvaneState& state);  // A

// --- Removals (the caller evaluates) ---
// Deletes every line holding `word`; an empty word is asked for.
void RemoveWordLines(OrvaneState& state, const std::string& word);
void RemoveWallsAndConcrete(OrvaneState& state);

}  // namespace orvane
