// Placeholders for commands whose real definitions live in their own files.
//
// Each block below stands in for one command until its real definition is
// committed; the engineer who commits the real one deletes that block from
// this file in the same commit (and this file when it is empty). A
// placeholder only returns, as if the user had left the screen at once:
// the views and editors report the result of their Esc key so that the
// menu's loops end.
#include "saveedit/operations.h"

namespace tavrik {

// --- Block: list editors (saveedit/unit_editor.cpp, saveedit/building_editor.cpp) ---
void UnitEditor(TavrikState& state) {
  state.EditorResult = 1;
}
void BuildingEditor(TavrikState& state) {
  state.EditorResult = 1;
}
// --- End block: list editors ---

// --- Block: bulk limits (saveedit/bulk_limits.cpp) ---
void EditLimits(TavrikState&) {}
void SetHouseHits(TavrikState&, HouseHitsTarget) {}
// --- End block: bulk limits ---

}  // namespace tavrik
