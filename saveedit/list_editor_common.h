// The list editor shared by units and buildings: a paged list of one
// section's records in display order with a cursor, tags, the type, house
// and hit-point commands, sort and video-mode keys. What differs between the
// two sections (header, row layout, status line, prompt place, help topic,
// limits) is given by EditorTraits of the record type, defined beside each
// editor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "saveedit/tavrik_state.h"

namespace tavrik {

// Where the list stands. Positions count from 1 in display order; the
// current position is top + cursorRow - 1.
struct EditorView {
  int top = 1;
  int cursorRow = 1;
  int previousRow = 1;
  int pageSize = 23;  // ScreenRows - 2: list rows 2 .. ScreenRows - 1
  int pageCount = 1;
  int pageNumber = 1;
  int CurrentPosition() const { return top + cursorRow - 1; }
};

// How much of the status line and the panel at the right a redraw brings
// up to date. kWhole: all of it (the screen was cleared, or the panel was
// switched). kRecord: only what follows the current record and page (the
// record and page counters, the unit data window), after a key that moved
// the cursor or scrolled the list and left the rest as it was.
enum class StatusScope { kWhole, kRecord };

template <typename Record>
struct EditorTraits;

template <>
struct EditorTraits<UnitRecord> {
  static UnitSection& Section(TavrikState& state) { return state.game.units; }
  static RecordHistory<UnitRecord>& History(TavrikState& state) { return state.UnitHistory; }
  static std::int16_t& SortMode(TavrikState& state) { return state.UnitSortMode; }
  static void Sort(TavrikState& state);
  static std::string SortLabel(int mode);
  static std::int16_t MaxHits(const TavrikState& state) { return state.MaxUnit; }
  static std::int16_t MinHits(const TavrikState& state) { return state.MinUnit; }
  static constexpr const char* kHelpTopic = "EDITUNIT";
  static constexpr int kPickerCount = 18;
  static void DrawHeader(TavrikState& state);
  static void DrawRow(TavrikState& state, int record, int screenRow);
  // The status line after the cursor mark (file name already drawn) and
  // the panel at the right; `position` is the current position, 0 when the
  // list is empty.
  static void DrawStatus(TavrikState& state, const EditorView& view, int position,
                         StatusScope scope);
};

template <>
struct EditorTraits<BuildingRecord> {
  static BuildingSection& Section(TavrikState& state) { return state.game.buildings; }
  static RecordHistory<BuildingRecord>& History(TavrikState& state) {
    return state.BuildingHistory;
  }
  static std::int16_t& SortMode(TavrikState& state) { return state.BuildingSortMode; }
  static void Sort(TavrikState& state);
  static std::string SortLabel(int mode);
  static std::int16_t MaxHits(const TavrikState& state) { return state.MaxBuilding; }
  static std::int16_t MinHits(const TavrikState& state) { return state.MinBuilding; }
  static constexpr const char* kHelpTopic = "EDITBLDG";
  static constexpr int kPickerCount = 19;
  static void DrawHeader(TavrikState& state);
  static void DrawRow(TavrikState& state, int record, int screenRow);
  static void DrawStatus(TavrikState& state, const EditorView& view, int position,
                         StatusScope scope);
};

// Runs the editor of one section until Esc; sets EditorResult to 1.
template <typename Record>
void RunListEditor(TavrikState& state);

// --- Pieces both editors draw with ---

// Switches to VideoModeIndex in the editor colours and notes ScreenRows.
void ApplyEditorVideoMode(TavrikState& state);
// Hit points in the "##,###" pattern ("%" and the whole number when it
// does not fit).
std::string HitsText(int hits);
// The tag mark of a record at (row, 17): character 254 in yellow, or a blank.
void DrawTagMark(TavrikState& state, int row, bool tagged);
// The rows of every list end left of the panel, in this column.
inline constexpr int kListLastColumn = 55;
// "[" + type right-aligned in 3 + "]" at (row, 18), light red when the
// record's house is the selected one.
void DrawTypeNumber(TavrikState& state, int row, int typeNum, int house);
// The key-help panel in columns 56 to 80.
void DrawHelpPanel(TavrikState& state);
// The sort indicator at (ScreenRows, 55): "«» Sort#:", the mode, its label.
void DrawSortIndicator(TavrikState& state, int mode, std::string_view label);

}  // namespace tavrik
