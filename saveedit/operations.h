// The commands the main menu dispatches into. Each takes the program-wide
// state, runs to its end and returns to the menu; the editors and examine
// views hand their outcome back in state.EditorResult (0: load everything
// again; 2 after an editor: load the save game again and reopen it; other
// values: show the menu).
#pragma once

#include "saveedit/tavrik_state.h"

namespace tavrik {

// The unit and building list editors.
void UnitEditor(TavrikState& state);
void BuildingEditor(TavrikState& state);

// The four bulk hit-point values (MinUnit, MaxUnit, MinBuilding, MaxBuilding).
void EditLimits(TavrikState& state);

// Sets the hit points of all of SelectedHouse's units or buildings to one
// of the four bulk values and prints a short report.
enum class HouseHitsTarget { kMaxUnit, kMinUnit, kMaxBuilding, kMinBuilding };
void SetHouseHits(TavrikState& state, HouseHitsTarget which);

// The debug views of the raw record bytes (read the ExamineCopy).
void ExamineUnits(TavrikState& state);
void ExamineBuildings(TavrikState& state);

// Fills state.UnitDescriptions and state.BuildingDescriptions from
// "descfl01.lst" and "descfl02.lst".
void LoadDescriptionLists(TavrikState& state);

}  // namespace tavrik
