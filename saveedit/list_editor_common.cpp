#include "saveedit/list_editor_common.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "saveedit/help.h"
#include "saveedit/screens.h"
#include "saveedit/type_picker.h"
#include "toolkit/display.h"
#include "toolkit/keys.h"
#include "toolkit/text.h"
#include "toolkit/video.h"

namespace tavrik {

namespace keys = toolkit::keys;

void ApplyEditorVideoMode(TavrikState& state) {
  toolkit::Console& console = state.console();
  const int index = state.VideoModeIndex;
  // Switching to the mode already shown would only clear the screen, but it
  // makes a terminal repaint everything; a clear in the same colours is
  // what remains of it.
  if (toolkit::ValidVideoModeIndex(index) && !toolkit::IsGraphicsMode(index) &&
      console.VideoModeIndex() == index &&
      console.ScreenRows() == toolkit::VideoModeRow(index).rows &&
      console.display().Kind() == toolkit::ScreenKind::kText) {
    console.Color(state.ScreenForeground, state.ScreenBackground);
    console.Cls();
    state.ScreenRows = static_cast<std::int16_t>(console.ScreenRows());
    return;
  }
  ApplyVideoMode(state);
}

std::string HitsText(int hits) {
  return toolkit::FormatUsing("##,###", hits);
}

void DrawTagMark(TavrikState& state, int row, bool tagged) {
  if (tagged) {
    state.console().PutText(row, 17, "\xFE", 14, state.ScreenBackground);
  } else {
    state.console().PutText(row, 17, " ", state.ScreenForeground, state.ScreenBackground);
  }
}

void DrawTypeNumber(TavrikState& state, int row, int typeNum, int house) {
  const int colour = house == state.SelectedHouse ? 12 : state.ScreenForeground;
  state.console().PutText(row, 18, "[" + toolkit::FormatUsing("###", typeNum) + "]", colour,
                          state.ScreenBackground);
}

void DrawHelpPanel(TavrikState& state) {
  DrawEditorHelp(state);
}

void DrawSortIndicator(TavrikState& state, int mode, std::string_view label) {
  state.console().PutText(state.ScreenRows, 55,
                          "\xAE\xAF Sort#:" + toolkit::NumberDigits(mode) + std::string(label));
}

namespace {

// One call of a list editor: the view, the keys and the commands.
template <typename Record>
class ListEditor {
 public:
  using Traits = EditorTraits<Record>;

  explicit ListEditor(TavrikState& state)
      : state_(state),
        console_(state.console()),
        section_(Traits::Section(state)),
        history_(Traits::History(state)) {}

  void Run() {
    state_.EditorResult = 0;
    view_ = EditorView{};
    Traits::Sort(state_);
    FullRedraw();
    for (;;) {
      const toolkit::KeyCode key = console_.GetKey();
      if (!note_.empty()) ClearNote();
      const Next next = IsEditKey(key) ? HandleKeyAsStep(key) : HandleKey(key);
      if (next == Next::kLeave) break;
      if (next == Next::kResort) Traits::Sort(state_);
      if (next == Next::kFull || next == Next::kResort) FullRedraw();
      if (next == Next::kPage) PageRedraw();
      if (next == Next::kStatus) CursorRedraw(StatusScope::kWhole);
      if (next == Next::kCursor) CursorRedraw(StatusScope::kRecord);
      // kWait: nothing changed; the next key is read at once.
      if (!note_.empty()) ShowNote();
    }
    state_.EditorResult = 1;
  }

 private:
  // What a key leaves to redraw. kCursor: the cursor moved within the page
  // (its old and new rows, the counters). kStatus: as kCursor, and the
  // panel at the right was switched. kPage: the list shows other rows.
  // kFull: everything, from a cleared screen. kResort: sorted, then kFull.
  enum class Next { kWait, kCursor, kStatus, kPage, kFull, kResort, kLeave };
  static constexpr int kNoteColumn = 57;  // inside the frame's bottom line, columns 57..79
  static constexpr std::size_t kNoteWidth = 23;

  int Count() const { return std::clamp<int>(section_.count, 0, kMaxSlots); }
  int RecordAt(int position) const { return section_.RowOrder[position]; }
  Record& Current() { return section_.EditCopy[RecordAt(view_.CurrentPosition())]; }
  bool IsTagged(int record) const { return section_.Tagged[record] != 0; }

  void FullRedraw() {
    ApplyEditorVideoMode(state_);
    console_.Color(state_.ScreenForeground, state_.ScreenBackground);
    console_.Cls();
    view_.pageSize = std::max(1, state_.ScreenRows - 2);
    view_.pageCount = (Count() - 1) / view_.pageSize + 1;
    Traits::DrawHeader(state_);
    DrawRows();
    const int mode = Traits::SortMode(state_);
    DrawSortIndicator(state_, mode, Traits::SortLabel(mode));
    CursorRedraw(StatusScope::kWhole);
  }

  // The rows of the page from view_.top, onto blank list rows.
  void DrawRows() {
    if (view_.top < 1) view_.top = 1;
    for (int row = 1; row <= view_.pageSize; ++row) {
      const int position = row + view_.top - 1;
      if (position > Count()) break;
      Traits::DrawRow(state_, RecordAt(position), row + 1);
      view_.pageNumber = position / view_.pageSize + 1 - (row == view_.pageSize ? 1 : 0);
    }
  }

  // The list scrolled: its rows are blanked and drawn again, as a full
  // redraw would leave them, while the header, the key help and the sort
  // indicator stay. In the graphics modes a clear repaints the pixels as
  // well, so there the whole screen is drawn as before.
  void PageRedraw() {
    toolkit::Display& display = console_.display();
    if (display.Kind() != toolkit::ScreenKind::kText) {
      FullRedraw();
      return;
    }
    toolkit::Cell blank;  // as a clear in the screen colours leaves a cell
    blank.fg = static_cast<std::uint8_t>(state_.ScreenForeground & 0x0F);
    blank.bg = static_cast<std::uint8_t>(state_.ScreenBackground & 0x0F);
    display.Fill(2, 1, view_.pageSize + 1, kListLastColumn, blank);
    DrawRows();
    CursorRedraw(StatusScope::kRecord);
  }

  // After a key that may have moved the list: the cursor alone when the
  // page still starts on the same record.
  Next Scrolled(int oldTop) const { return view_.top == oldTop ? Next::kCursor : Next::kPage; }

  // Brings a row whose position lies before the list to row 1 and one past
  // its end to the last row, then into the page.
  int ClampRow(int row) const {
    if (view_.top + row - 1 < 1) row = 1;
    if (view_.top + row - 1 > Count()) row = view_.pageSize;
    return std::clamp(row, 1, view_.pageSize);
  }

  // The cursor mark on its old and new rows and the status line; the file
  // name and the parts of the status `scope` leaves out stay as drawn.
  void CursorRedraw(StatusScope scope) {
    const int count = Count();
    const int fg = state_.ScreenForeground;
    const int bg = state_.ScreenBackground;
    if (count == 0) {
      // An empty list has no current record: no cursor mark, position 0.
      view_.cursorRow = view_.previousRow = 1;
    } else {
      if (view_.CurrentPosition() > count) {
        view_.cursorRow = count - ((view_.top - 1) / view_.pageSize) * view_.pageSize;
      }
      view_.previousRow = ClampRow(view_.previousRow);
      view_.cursorRow = ClampRow(view_.cursorRow);
      // The rules above assume pages that start on whole page sizes; after
      // "+" they can still leave the cursor below the last record (PgDn, or
      // "T" on the last record). The cursor then goes to the last record,
      // so that it always stands on one.
      if (view_.CurrentPosition() > count) view_.cursorRow = std::max(1, count - view_.top + 1);
      console_.PutText(view_.previousRow + 1, 4, " ", fg, bg);
      console_.PutText(view_.cursorRow + 1, 4, ">", 14, 12);
    }
    console_.Color(fg, bg);
    if (scope == StatusScope::kWhole) {
      std::string name = state_.SaveFileName.substr(0, 12);
      name = std::string(12 - name.size(), ' ') + name;
      console_.PutText(state_.ScreenRows, 1, "[" + name + "]");
    }
    Traits::DrawStatus(state_, view_, count == 0 ? 0 : view_.CurrentPosition(), scope);
  }

  // --- The undo note, written into the bottom line of the frame at the
  // right (key-help panel or data window) until the next key ---

  void ShowNote() {
    console_.PutText(state_.ScreenRows - 1, kNoteColumn, note_.substr(0, kNoteWidth),
                     state_.ScreenForeground, state_.ScreenBackground);
  }

  void ClearNote() {
    note_.clear();
    console_.PutText(state_.ScreenRows - 1, kNoteColumn, std::string(kNoteWidth, '\xCD'),
                     state_.ScreenForeground, state_.ScreenBackground);
  }

  // --- Commands on the current record or on every tagged one ---

  template <typename Change>
  void ForTagged(Change change) {
    for (int n = 1; n <= Count(); ++n) {
      if (IsTagged(n)) change(section_.EditCopy[n]);
    }
  }

  template <typename Change>
  void CurrentOrTagged(bool tagged, Change change) {
    if (tagged) {
      ForTagged(change);
    } else {
      change(Current());
    }
  }

  void PickType(bool tagged) {
    constexpr bool kUnits = std::is_same_v<Record, UnitRecord>;
    const toolkit::WindowGeometry geometry =
        kUnits ? state_.UnitTypePickerWindow : state_.BuildingTypePickerWindow;
    std::int16_t& remembered = kUnits ? state_.UnitTypePickerRow : state_.BuildingTypePickerRow;
    const std::span<const std::string> names =
        kUnits ? std::span<const std::string>(state_.UnitTypeNames)
               : std::span<const std::string>(state_.BuildingTypeNames);
    const TypePickerResult result = TypePicker(
        console_, geometry, Traits::kPickerCount, names, remembered, state_.ScreenForeground,
        state_.ScreenBackground, toolkit::IsGraphicsMode(state_.VideoModeIndex));
    if (!result.picked) return;
    const auto type = static_cast<std::uint8_t>(result.item - 1);
    CurrentOrTagged(tagged, [&](Record& r) { r.SetTypeNum(type); });
  }

  // Clears the prompt place and leaves the cursor at its start.
  void PreparePrompt() {
    const int fg = state_.ScreenForeground;
    const int bg = state_.ScreenBackground;
    if constexpr (std::is_same_v<Record, UnitRecord>) {
      console_.PutText(state_.ScreenRows, 1, std::string(80, ' '), fg, bg);
      console_.Locate(state_.ScreenRows, 1);
    } else {
      console_.PutText(state_.ScreenRows - 1, 1, std::string(40, ' '), fg, bg);
      console_.Locate(state_.ScreenRows - 1, 1);
    }
    console_.Color(fg, bg);
  }

  void EnterType(bool tagged) {
    PreparePrompt();
    const int value = console_.InputInt16("Enter Manually:", true);
    // 0 means "no change"; a type must fit its one byte, so anything
    // outside 1..255 is refused and nothing changes.
    if (value < 1 || value > 255) return;
    CurrentOrTagged(tagged, [&](Record& r) { r.SetTypeNum(static_cast<std::uint8_t>(value)); });
  }

  void EnterHits(bool tagged) {
    PreparePrompt();
    std::string prompt = "Enter Hit Points:";
    if (!tagged) prompt += "[" + toolkit::NumberDigits(Current().Hits()) + "]";
    const std::int16_t value = console_.InputInt16(prompt, true);
    if (value == 0) return;
    CurrentOrTagged(tagged, [&](Record& r) { r.SetHits(value); });
  }

  void ChooseHouse(bool tagged) {
    const int fg = state_.ScreenForeground;
    const int bg = state_.ScreenBackground;
    const int row = state_.ScreenRows;
    console_.PutText(row, 1, std::string(80, ' '), fg, bg);
    console_.PutText(row, 1, "Now " + HouseName(state_, Current().HouseID0()), fg, bg);
    std::string choices = "Hit:[";
    for (int i = 0; i <= 4; ++i) {
      choices += static_cast<char>('0' + i);
      choices += "-" + HouseName(state_, i);
      if (i < 4) choices += ",";
    }
    choices += "]";
    console_.PutText(row, 20, choices, fg, bg);
    const toolkit::KeyCode key = console_.GetKey();
    if (key < '0' || key > '4') return;
    const auto house = static_cast<std::uint8_t>(key - '0');
    CurrentOrTagged(tagged, [&](Record& r) { r.SetHouseID0(house); });
  }

  void SetTags(bool tag, bool sameTypeAndHouseOnly) {
    const Record current = Current();
    for (int n = 1; n <= Count(); ++n) {
      const Record& r = section_.EditCopy[n];
      if (sameTypeAndHouseOnly &&
          (r.TypeNum() != current.TypeNum() || r.HouseID0() != current.HouseID0())) {
        continue;
      }
      section_.Tagged[n] = tag ? kTrue : kFalse;
    }
  }

  void FlipHouseTags() {
    const int house = Current().HouseID0();
    for (int n = 1; n <= Count(); ++n) {
      if (section_.EditCopy[n].HouseID0() == house) section_.Tagged[n] = Toggle(section_.Tagged[n]);
    }
  }

  // "T" and "U": tag or untag the current record, step down one row and
  // refresh the mark of the row just left.
  Next TagAndStep(bool tag) {
    section_.Tagged[RecordAt(view_.CurrentPosition())] = tag ? kTrue : kFalse;
    view_.previousRow = view_.cursorRow;
    view_.cursorRow += 1;
    const int record = RecordAt(view_.top + view_.previousRow - 1);
    DrawTagMark(state_, view_.previousRow + 1, IsTagged(record));
    return Next::kCursor;
  }

  Next JumpWithinPage(int thirds) {
    const int count = Count();
    const int m = view_.top + view_.pageSize > count ? count - view_.top : view_.pageSize;
    const int k = m * thirds / 3;
    if (view_.top + k <= count) {
      view_.previousRow = view_.cursorRow;
      view_.cursorRow = k + 1;
    }
    return Next::kCursor;
  }

  // True for the keys that change records or tags: with an empty list
  // there is nothing for them to work on, and they are ignored. No other
  // key changes records.
  static bool IsEditKey(toolkit::KeyCode key) {
    switch (key) {
      case keys::kAltC:
      case 3:
      case keys::kAltE:
      case 5:
      case keys::kAltH:
      case 8:
      case keys::kEnter:
      case keys::kCtrlEnter:
      case 'M':
      case 'm':
      case 'N':
      case 'n':
      case keys::kAltM:
      case keys::kAltN:
      case keys::kAltR:
      case keys::kCtrlT:
      case keys::kCtrlU:
      case keys::kAltT:
      case keys::kAltU:
      case 'T':
      case 't':
      case 'U':
      case 'u':
        return true;
      default:
        return false;
    }
  }

  // Every key that changes records is one step of the history. The other
  // keys (cursor, paging, sort, help) leave the records alone, and the
  // section is not copied for them.
  Next HandleKeyAsStep(toolkit::KeyCode key) {
    auto mark = BeginRecordStep(section_, history_);
    const Next next = HandleKey(key);
    EndRecordStep(section_, history_, std::move(mark), EditorKeyLabel(key));
    return next;
  }

  Next HandleKey(toolkit::KeyCode key) {
    const int count = Count();
    const int top = view_.top;
    if (count == 0 && IsEditKey(key)) return Next::kWait;
    switch (key) {
      case kUndoKey:
      case kRedoKey:
        // The records as they were; the list keeps its order and the
        // cursor its row, so the changed rows show the old values.
        note_ = UndoOrRedoRecords(section_, history_, key);
        return Next::kFull;
      case '?':
        ShowHelp(state_, Traits::kHelpTopic);
        return Next::kFull;
      case keys::kAltC:
      case 3:  // Ctrl-C
        PickType(key == 3);
        return Next::kFull;
      case keys::kAltE:
      case 5:  // Ctrl-E
        EnterType(key == 5);
        return Next::kFull;
      case keys::kAltH:
      case 8:  // Ctrl-H
        ChooseHouse(key == 8);
        return Next::kFull;
      case keys::kEnter:
      case keys::kCtrlEnter:
        EnterHits(key == keys::kCtrlEnter);
        return Next::kFull;
      case 'M':
      case 'm':
        Current().SetHits(Traits::MaxHits(state_));
        return Next::kFull;
      case 'N':
      case 'n':
        Current().SetHits(Traits::MinHits(state_));
        return Next::kFull;
      case keys::kAltM:
        ForTagged([&](Record& r) { r.SetHits(Traits::MaxHits(state_)); });
        return Next::kFull;
      case keys::kAltN:
        ForTagged([&](Record& r) { r.SetHits(Traits::MinHits(state_)); });
        return Next::kFull;
      case keys::kAltR:
        FlipHouseTags();
        return Next::kFull;
      case keys::kCtrlT:
        SetTags(true, false);
        return Next::kFull;
      case keys::kCtrlU:
        SetTags(false, false);
        return Next::kFull;
      case keys::kAltT:
        SetTags(true, true);
        return Next::kFull;
      case keys::kAltU:
        SetTags(false, true);
        return Next::kFull;
      case 'T':
      case 't':
        return TagAndStep(true);
      case 'U':
      case 'u':
        return TagAndStep(false);
      case 'V':
      case 'v':
        state_.ExtraDataWindow = Toggle(state_.ExtraDataWindow);
        return state_.ExtraDataWindow != 0 ? Next::kStatus : Next::kFull;
      case keys::kUp:
        if (view_.CurrentPosition() == 1) return Next::kWait;
        view_.previousRow = view_.cursorRow;
        if (view_.cursorRow == 1) {
          view_.top -= view_.pageSize;
          view_.cursorRow = view_.pageSize;
          return Next::kPage;
        }
        view_.cursorRow -= 1;
        return Next::kCursor;
      case keys::kDown:
        if (view_.CurrentPosition() >= count) return Next::kWait;
        view_.previousRow = view_.cursorRow;
        if (view_.cursorRow == view_.pageSize) {
          view_.top += view_.pageSize;
          view_.cursorRow = 1;
          return Next::kPage;
        }
        view_.cursorRow += 1;
        return Next::kCursor;
      case '-':
        if (view_.top > 1) view_.top -= 1;
        return Scrolled(top);
      case '+':
        if (view_.CurrentPosition() + 1 <= count) view_.top += 1;
        return Scrolled(top);
      case keys::kPgUp:
        if (view_.pageNumber > 1) view_.top = std::max(1, view_.top - view_.pageSize);
        return Scrolled(top);
      case keys::kPgDn:
        if (view_.top + view_.pageSize <= count) view_.top += view_.pageSize;
        return Scrolled(top);
      case keys::kLeft:
        return JumpWithinPage(1);
      case keys::kRight:
        return JumpWithinPage(2);
      case keys::kHome:
        view_.top = 1;
        view_.previousRow = view_.cursorRow;
        view_.cursorRow = 1;
        return Scrolled(top);
      case keys::kEnd:
        view_.top = std::max(1, count - state_.ScreenRows + 4);
        view_.previousRow = view_.cursorRow;
        view_.cursorRow = std::min(view_.pageSize - 1, count);
        return Scrolled(top);
      case keys::kAlt1:
        state_.VideoModeIndex = 1;
        return Next::kFull;
      case keys::kAlt2:
        state_.VideoModeIndex = 3;
        return Next::kFull;
      case keys::kAlt3:
        state_.VideoModeIndex = 4;
        return Next::kFull;
      case keys::kEsc:
      case keys::kWindowClose:
        return Next::kLeave;
      default:
        if (key >= '0' && key <= '8') {
          Traits::SortMode(state_) = static_cast<std::int16_t>(key - '0');
          return Next::kResort;
        }
        return Next::kWait;
    }
  }

  TavrikState& state_;
  toolkit::Console& console_;
  tavrik::Section<Record>& section_;
  RecordHistory<Record>& history_;
  EditorView view_;
  std::string note_;  // what the last Ctrl-Z or Ctrl-Y did, shown until the next key
};

}  // namespace

template <typename Record>
void RunListEditor(TavrikState& state) {
  ListEditor<Record>(state).Run();
}

template void RunListEditor<UnitRecord>(TavrikState& state);
template void RunListEditor<BuildingRecord>(TavrikState& state);

}  // namespace tavrik
