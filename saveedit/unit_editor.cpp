// The unit list editor: the unit section's rows, its status line and the
// extra data window with every byte of the unit under the cursor.
#include <algorithm>
#include <cstdio>
#include <string>

#include "saveedit/format/sort_orders.h"
#include "saveedit/list_editor_common.h"
#include "saveedit/operations.h"
#include "saveedit/screens.h"
#include "toolkit/cp437.h"
#include "toolkit/frame.h"
#include "toolkit/text.h"

namespace tavrik {
namespace {

std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", value);
  return buffer;
}

// One raw row: the 1-based number of its first byte, "│", then up to five
// bytes (a zero as " · "), separated by "∙". Bytes past `end` are left out.
std::string RawRow(const UnitRecord& record, int first, int end) {
  std::string text = toolkit::FormatUsing("###", first + 1) + "\xB3";
  for (int i = first; i < first + 5 && i <= end; ++i) {
    if (i > first) text += "\xF9";
    text +=
        record.bytes[i] == 0 ? std::string(" \xFA ") : toolkit::FormatUsing("###", record.bytes[i]);
  }
  return text;
}

std::string NamedByte(const char* label, std::uint8_t value) {
  return std::string(label) + toolkit::FormatUsing("###", value) + "  \xC5  " +
         Right(Hex(value), 2);
}

// The extra data window over columns 56..80 for the record at display
// position `position`. On screens of 25 and 30 rows the rows of bytes
// 32..127 would start on row 8, over the named fields; there they start on
// row 20 instead, below the named fields, and the rows that would reach the
// frame are left out (the taller modes show them all).
//
// Every line has the same width from one record to the next, so with the
// window already on the screen (`framed`) the lines are written over the
// old ones and the frame, which blanks the inside, is left as it is.
void DrawDataWindow(TavrikState& state, int position, int recordNumber, bool framed) {
  toolkit::Console& console = state.console();
  const int rows = state.ScreenRows;
  const UnitRecord& r = state.game.units.EditCopy[recordNumber];
  if (!framed) toolkit::DrawDoubleFrame(console, 1, 56, rows - 1, 80);
  console.PutText(2, 58, "Record Number:" + toolkit::FormatUsing("###", position));
  console.PutText(3, 58, " Index Number:" + toolkit::FormatUsing("###", recordNumber));
  console.PutText(4, 57, std::string(23, '\xC4'));
  console.PutText(5, 57,
                  "[1]-" + toolkit::FormatUsing("###", r.LeadByte1()) + " [2]-" +
                      toolkit::FormatUsing("###", r.LeadByte2()) + " ");
  console.PutText(6, 57, NamedByte(" Sequence1: ", r.Sequence1()));
  console.PutText(7, 57, NamedByte("   Temp01b: ", r.Temp01b()));
  console.PutText(8, 57, NamedByte("   TypeNum: ", r.TypeNum()));
  console.PutText(9, 57, RawRow(r, 5, 9));
  console.PutText(10, 57, NamedByte("  HouseID0: ", r.HouseID0()));
  console.PutText(11, 57, NamedByte("  HouseID1: ", r.HouseID1()));
  console.PutText(12, 57, NamedByte("   Temp01d: ", r.Temp01d()));
  console.PutText(13, 57, NamedByte(" Sequence2: ", r.Sequence2()));
  console.PutText(14, 57, NamedByte("   Temp01e: ", r.Temp01e()));
  console.PutText(15, 57, NamedByte("  HouseID2: ", r.HouseID2()));
  const int hits = r.Hits();
  std::string hex = Right(Hex(static_cast<std::uint32_t>(hits)), 4).substr(0, 4);
  const std::string hitsLine = "      Hits:" + Right(toolkit::NumberDigits(hits), 5) + " \xC5 " + hex;
  console.PutText(16, 57, hitsLine);
  // Six characters of hits ("-12345") reach over the frame; a shorter line
  // leaves its edge.
  if (framed && 57 + static_cast<int>(hitsLine.size()) <= 80) {
    console.PutText(16, 80, std::string(1, toolkit::cp437::kDoubleVertical));
  }
  for (int row = 17, first = 18; row <= 19; ++row, first += 5) {
    console.PutText(row, 57, RawRow(r, first, 31));
  }
  const int rawRows = state.VideoModeIndex == 1 ? 15 : 20;
  const int firstRow = std::max(rows - rawRows - 2, 20);
  for (int i = 0; i < rawRows; ++i) {
    const int row = firstRow + i;
    const int first = 32 + 5 * i;
    if (row > rows - 2 || first > 127) break;
    console.PutText(row, 57, RawRow(r, first, 127));
  }
}

}  // namespace

void EditorTraits<UnitRecord>::Sort(TavrikState& state) {
  SortUnits(state.game.units, state.UnitSortMode,
            SortContext{state.SelectedHouse, state.UnitTypeNames});
}

std::string EditorTraits<UnitRecord>::SortLabel(int mode) {
  return UnitSortLabel(mode);
}

void EditorTraits<UnitRecord>::DrawHeader(TavrikState& state) {
  state.console().PutText(1, 1, "#   Type                 Hits");
  state.console().PutText(1, 31, " Seq1 Seq2 Hs1  Hs2  Hs3");
}

void EditorTraits<UnitRecord>::DrawRow(TavrikState& state, int record, int screenRow) {
  toolkit::Console& console = state.console();
  const int fg = state.ScreenForeground;
  const int bg = state.ScreenBackground;
  const UnitRecord& r = state.game.units.EditCopy[record];
  console.PutText(screenRow, 1, toolkit::NumberDigits(record), fg, bg);
  if (r.TypeNum() < 31) console.PutText(screenRow, 5, state.UnitTypeNames[r.TypeNum()], fg, bg);
  DrawTagMark(state, screenRow, state.game.units.Tagged[record] != 0);
  DrawTypeNumber(state, screenRow, r.TypeNum(), r.HouseID0());
  console.PutText(screenRow, 24, HitsText(r.Hits()), fg, bg);
  console.PutText(screenRow, 31, toolkit::NumberItem(r.Sequence1()), fg, bg);
  console.PutText(screenRow, 36, toolkit::NumberItem(r.Sequence2()), fg, bg);
  console.PutText(screenRow, 41, toolkit::NumberItem(r.HouseID0()),
                  HouseListColour(state, r.HouseID0()), bg);
  console.PutText(screenRow, 46, toolkit::NumberItem(r.HouseID1()), fg, bg);
  console.PutText(screenRow, 51, toolkit::NumberItem(r.HouseID2()), fg, bg);
}

void EditorTraits<UnitRecord>::DrawStatus(TavrikState& state, const EditorView& view,
                                          int position, StatusScope scope) {
  toolkit::Console& console = state.console();
  const int rows = state.ScreenRows;
  const bool whole = scope == StatusScope::kWhole;
  // The data window shows the current record; the key help and the marker
  // stay as they are until the screen is cleared or the panel switched.
  if (state.ExtraDataWindow != 0) {
    if (whole) console.PutText(rows, 47, "--<>--");
    if (position > 0) {
      DrawDataWindow(state, position, state.game.units.RowOrder[position], !whole);
    } else if (whole) {
      toolkit::DrawDoubleFrame(console, 1, 56, rows - 1, 80);
    }
  } else if (whole) {
    console.PutText(rows, 47, "      ");
    DrawHelpPanel(state);
  }
  // Blanks up to the page counter, which follows in column 35.
  console.PutText(rows, 20,
                  "Rec:" + toolkit::FormatUsing("###", position) + "/" +
                      toolkit::FormatUsing("###", state.game.units.count) + "    ");
  console.PutText(
      rows, 35,
      "Pg" + toolkit::NumberItem(view.pageNumber) + "of" + toolkit::NumberItem(view.pageCount));
}

void UnitEditor(TavrikState& state) {
  RunListEditor<UnitRecord>(state);
}

}  // namespace tavrik
