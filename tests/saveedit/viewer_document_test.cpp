// The document viewer: frame, scrolling, marker, and the help documents.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "toolkit/viewer.h"

namespace tavrik::testing {
namespace {

using namespace toolkit::keys;

// Each helper call builds a new machine, so the cases in one test never share a display or a key
// script.
class ViewerTest : public ShellTest {
 protected:
  // Shows `count` lines "line 1".. with the keys, until the script runs dry
  // (true) or the viewer returns (false).
  bool View(int count, std::initializer_list<toolkit::KeyCode> keys) {
    std::vector<std::string> lines;
    // Lines are numbered from 1, so "line N" is drawn on screen row N + 1, with row 1 taken by the
    // title.
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return ViewLines(lines, keys);
  }
  bool ViewLines(const std::vector<std::string>& lines,
                 std::initializer_list<toolkit::KeyCode> keys) {
    // NewMachine replaces any earlier machine_. Loops over keys therefore restart the viewer from
    // the top of the document each time.
    machine_ = NewMachine(keys);
    machine_->console.ApplyVideoMode(1, 15, 9);
    try {
      // The viewer returns on its own only for a closing key. When the scripted keys run out,
      // ScriptExhausted is thrown, which freezes the viewer mid-session with its screen intact for
      // inspection.
      toolkit::ViewDocument(machine_->console, "Viewing Menu.Hlp", lines,
                            toolkit::ViewerSettings{});
      return false;
    } catch (const toolkit::ScriptExhausted&) {
      return true;
    }
  }
  // The text area of a row (columns 1 to 79), trimmed.
  std::string Text(int row) const {
    std::string text;
    // Column 80 is left out because it holds the frame edge or the marker, not text.
    for (int c = 1; c <= 79; ++c) text += static_cast<char>(machine_->display.At(row, c).ch);
    // Trimming makes an empty row compare equal to "".
    return toolkit::TrimSpaces(text);
  }
  // Row of the "?" marker in column 80 (0 when none).
  int MarkerRow() const {
    int found = 0;
    for (int row = 2; row <= 24; ++row) {
      // The first '?' sets found to its row, and any later '?' turns it to -1, so more than one
      // marker fails the comparisons. Rows 1 and 25 belong to the frame and are not scanned.
      if (machine_->display.At(row, 80).ch == '?') found = found ? -1 : row;
    }
    return found;
  }
};

TEST_F(ViewerTest, FrameTitleAndTenLines) {
  ASSERT_TRUE(View(10, {}));
  EXPECT_EQ(machine_->display.At(1, 1).ch, 0xEE);
  EXPECT_EQ(machine_->display.At(1, 2).ch, 0xCD);
  EXPECT_EQ(machine_->display.At(1, 80).ch, 0xB8);
  EXPECT_EQ(machine_->display.At(25, 1).ch, 0xEE);
  EXPECT_EQ(machine_->display.At(25, 79).ch, 0xCD);
  EXPECT_EQ(machine_->display.At(25, 80).ch, 0xBE);
  EXPECT_EQ(machine_->display.At(12, 80).ch, 0xB3);
  // "Viewing Menu.Hlp" is 16 characters: column 40 - 8.
  for (int c = 32; c < 48; ++c)
    EXPECT_EQ(machine_->display.At(1, c).ch, "Viewing Menu.Hlp"[c - 32]);
  // Ten lines fill rows 2 to 11, and the remaining rows of the 23-row text area (2 to 24) stay
  // blank.
  for (int row = 2; row <= 11; ++row) EXPECT_EQ(Text(row), "line " + std::to_string(row - 1));
  for (int row = 12; row <= 24; ++row) EXPECT_EQ(Text(row), "");
  EXPECT_EQ(MarkerRow(), 2);
  EXPECT_EQ(machine_->display.ForegroundRow(2)[0], 'F');
  EXPECT_EQ(machine_->display.BackgroundRow(2)[0], '9');
}

TEST_F(ViewerTest, ShortDocumentDoesNotScroll) {
  // Ten lines fit inside the 23 text rows, so none of these keys moves the view.
  for (toolkit::KeyCode key : {kPgDn, kEnd, kDown}) {
    ASSERT_TRUE(View(10, {key}));
    EXPECT_EQ(Text(2), "line 1");
    EXPECT_EQ(MarkerRow(), 2);
  }
}

TEST_F(ViewerTest, HundredLinesScrollAndTheMarkerFollows) {
  struct Case {
    std::initializer_list<toolkit::KeyCode> keys;
    int firstShown;
    int markerRow;
  };
  // The window shows 23 lines, so the first shown line can be at most 100 - 23 + 1 = 78. Page Down
  // moves 23 lines (1, 24, 47, 70) and then stops at 78. Page Up from 78 gives 55.
  const Case cases[] = {
      {{}, 1, 2},
      {{kPgDn}, 24, 1 + 6},                    // round(24 / 100 * 23) = 6
      {{kPgDn, kPgDn, kPgDn}, 70, 1 + 16},     // lines 70 to 92
      {{kPgDn, kPgDn, kPgDn, kPgDn}, 78, 24},  // lines 78 to 100, marker at the bottom
      {{kEnd}, 78, 24},
      {{kEnd, kHome}, 1, 2},
      {{kEnd, kPgUp}, 55, 1 + 18},  // reading position 77
      {{kDown, kDown}, 3, 2},
      {{kDown, kUp, kUp}, 1, 2},
      {{kHome, kPgUp, kUp}, 1, 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(View(100, c.keys));
    EXPECT_EQ(Text(2), "line " + std::to_string(c.firstShown));
    // Row 24 showing firstShown + 22 confirms the 23-line window in every case.
    EXPECT_EQ(Text(24), "line " + std::to_string(c.firstShown + 22));
    EXPECT_EQ(MarkerRow(), c.markerRow) << "first line " << c.firstShown;
  }
}

TEST_F(ViewerTest, EmptyDocumentShowsEmptyWindowWithMarkerAtTop) {
  for (toolkit::KeyCode key : {kEnd, kPgDn, kPgUp, kDown, kUp}) {
    // With no lines there is nothing to scroll, and the marker stays on the top text row.
    ASSERT_TRUE(View(0, {key}));
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(Text(row), "");
    EXPECT_EQ(MarkerRow(), 2);
  }
}

TEST_F(ViewerTest, LongLinesAreCutAtTheWindowEdge) {
  ASSERT_TRUE(ViewLines({std::string(100, 'x')}, {}));
  // A 100-character line fills columns 1 to 79, and column 80 still carries the marker.
  for (int c = 1; c <= 79; ++c) EXPECT_EQ(machine_->display.At(2, c).ch, 'x');
  EXPECT_EQ(machine_->display.At(2, 80).ch, '?');
}

TEST_F(ViewerTest, EnterOrEscClearsAndReturns) {
  for (toolkit::KeyCode key : {kEnter, kEsc}) {
    // 'z' is ignored. View returns false because the viewer returned before the script ran dry,
    // and the screen it leaves holds no document text.
    EXPECT_FALSE(View(5, {kPgDn, 'z', key}));
    EXPECT_EQ(Screen().find("line"), std::string::npos);
  }
}

TEST_F(ViewerTest, HelpDocumentsAreReadWithCrLfEndsAndAtMostTwoHundredLines) {
  std::string text;
  for (int i = 1; i <= 250; ++i) text += "row " + std::to_string(i) + "\r\n";
  // The file is written as "Unit.Hlp" and read as "unit.hlp", so the name is matched without
  // regard to case.
  WriteText("Unit.Hlp", text);
  auto lines = toolkit::ReadDocumentLines(toolkit::FileSystem(folder_), "unit.hlp");
  ASSERT_TRUE(lines);
  // Of the 250 lines only the first 200 are kept, with their CR LF ends removed.
  ASSERT_EQ(lines->size(), 200u);
  EXPECT_EQ(lines->front(), "row 1");
  EXPECT_EQ(lines->back(), "row 200");
  // A help file that does not exist gives an empty result.
  EXPECT_FALSE(toolkit::ReadDocumentLines(toolkit::FileSystem(folder_), "Building.Hlp"));
}

}  // namespace
}  // namespace tavrik::testing
