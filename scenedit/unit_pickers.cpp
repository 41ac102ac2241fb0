/*
 * Shows two pick lists on the shared list window: a unit picker listing unit names, and a viewer
 * listing every line of the scenario document with its number. Both start from BaseParams, then
 * set a geometry, a row count, a starting row clamped into range and a callback that builds each
 * row's text. They then run ListWindow on the state's console. A chosen row is written back to
 * where it was remembered and returned. Esc returns nullopt and leaves the remembered row
 * unchanged.
 */
#include "scenedit/unit_pickers.h"

#include <algorithm>

#include "scenedit/format/scenario_text.h"
#include "toolkit/list_window.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace orvane {
namespace {

constexpr int kForeground = 7;
constexpr int kBackground = 9;
constexpr int kUnitPickerLeft = 70;  // the list window moves it to 66
constexpr int kUnitPickerWidth = 13;
constexpr int kViewerWidth = 78;

// Both pickers take their colours and graphics-mode flag from here, so they always look alike; the
// flag comes from state.VideoModeIndex.
toolkit::ListWindowParams BaseParams(const OrvaneState& state) {
  toolkit::ListWindowParams params;
  params.foreground = kForeground;
  params.background = kBackground;
  params.graphicsMode = toolkit::IsGraphicsMode(state.VideoModeIndex);
  return params;
}

}  // namespace

std::optional<int> PickUnit(OrvaneState& state, int& rememberedRow) {
  toolkit::ListWindowParams params = BaseParams(state);
  params.geometry = {2, kUnitPickerLeft, kUnitPickerWidth, 1, state.filePickerHeight};
  params.count = kPickableUnits;
  // The remembered row may be unset or stale, so it is clamped into 1..16 before use: 0 becomes 1
  // and 20 becomes 16.
  params.currentRow = std::clamp(rememberedRow, 1, kPickableUnits);
  params.rowText = [](int k) {
    // The row number passed in is used unchanged as the UnitName index. The returned row and the
    // name shown therefore share one numbering. Each name is fitted to 12 characters, one less
    // than the window width.
    return toolkit::FitWidth(UnitName[static_cast<std::size_t>(k)], kUnitPickerWidth - 1);
  };
  const toolkit::ListWindowResult result = toolkit::ListWindow(state.console(), params);
  if (!result.chosen) return std::nullopt;
  rememberedRow = result.index;
  return result.index;
}

std::string DocumentViewerRow(const ScenarioDocument& document, int line) {
  std::string number = std::to_string(line);
  // Left-pads the number to three characters, so 7 becomes "  7". Numbers of 1000 or more get no
  // padding and make the row one character wider.
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  std::string row = number + "\xAE\xC4\xB4" + std::string(TrimBlanks(document.Line(line)));
  // Keeps every row at most 77 characters, one less than the viewer width; a long line is cut at
  // its end.
  if (row.size() > kViewerWidth - 1) row.resize(kViewerWidth - 1);
  return row;
}

std::optional<int> ViewDocumentLines(OrvaneState& state) {
  const int count = state.document.lineCount;
  // An empty document never opens the window, because the clamp below needs a count of at least 1.
  if (count < 1) return std::nullopt;
  toolkit::ListWindowParams params = BaseParams(state);
  params.geometry = {2, 1, kViewerWidth, 1, state.documentViewerHeight};
  params.count = count;
  params.currentRow = std::clamp(state.documentViewerRow, 1, count);
  // The callback holds state by reference and is used only while ListWindow runs.
  params.rowText = [&state](int k) { return DocumentViewerRow(state.document, k); };
  const toolkit::ListWindowResult result = toolkit::ListWindow(state.console(), params);
  if (!result.chosen) return std::nullopt;
  state.documentViewerRow = result.index;
  return result.index;
}

}  // namespace orvane
