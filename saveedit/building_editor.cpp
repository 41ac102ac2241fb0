// The building list editor: the building section's rows and status line.
// The building editor shows the key-help panel on every full redraw and
// has no data window.
#include <string>

#include "saveedit/format/sort_orders.h"
#include "saveedit/list_editor_common.h"
#include "saveedit/operations.h"
#include "saveedit/screens.h"
#include "toolkit/text.h"

namespace tavrik {

void EditorTraits<BuildingRecord>::Sort(TavrikState& state) {
  SortBuildings(state.game.buildings, state.BuildingSortMode,
                SortContext{state.SelectedHouse, state.BuildingTypeNames});
}

std::string EditorTraits<BuildingRecord>::SortLabel(int mode) {
  return BuildingSortLabel(mode);
}

void EditorTraits<BuildingRecord>::DrawHeader(TavrikState& state) {
  state.console().PutText(1, 1, "#   Type         [NUM]");
  state.console().PutText(1, 31, "  Hits  House");
  DrawHelpPanel(state);
}

void EditorTraits<BuildingRecord>::DrawRow(TavrikState& state, int record, int screenRow) {
  toolkit::Console& console = state.console();
  const int fg = state.ScreenForeground;
  const int bg = state.ScreenBackground;
  const BuildingRecord& r = state.game.buildings.EditCopy[record];
  console.PutText(screenRow, 1, toolkit::NumberDigits(record), fg, bg);
  if (r.TypeNum() <= 18) {
    console.PutText(screenRow, 5, state.BuildingTypeNames[r.TypeNum()], fg, bg);
  }
  DrawTagMark(state, screenRow, state.game.buildings.Tagged[record] != 0);
  DrawTypeNumber(state, screenRow, r.TypeNum(), r.HouseID0());
  console.PutText(screenRow, 31, HitsText(r.Hits()), fg, bg);
  console.PutText(screenRow, 39,
                  "[" + toolkit::NumberDigits(r.HouseID0()) + "] " + HouseName(state, r.HouseID0()),
                  HouseListColour(state, r.HouseID0()), bg);
  console.Color(fg, bg);
}

void EditorTraits<BuildingRecord>::DrawStatus(TavrikState& state, const EditorView& view,
                                              int position, StatusScope /*scope*/) {
  toolkit::Console& console = state.console();
  const int rows = state.ScreenRows;
  // The marker stands on the last list row, so it comes back whenever the
  // rows are drawn again. Turning it off redraws the whole screen, so there
  // is no old marker to blank out, and six blanks here would only cut off
  // the house name of the building on that row.
  if (state.ExtraDataWindow != 0) console.PutText(rows - 1, 50, "--<>--");
  console.PutText(rows, 20,
                  "Rec:" + toolkit::NumberDigits(position) + "/" +
                      toolkit::NumberDigits(state.game.buildings.count) + "     ");
  console.PutText(
      rows, 40,
      "Pg" + toolkit::NumberItem(view.pageNumber) + "of" + toolkit::NumberItem(view.pageCount));
}

void BuildingEditor(TavrikState& state) {
  RunListEditor<BuildingRecord>(state);
}

}  // namespace tavrik
