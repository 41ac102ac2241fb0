// The building list editor: where it differs from the unit editor (rows,
// status line, help panel, prompt row, "--<>--" marker, sort labels).
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "toolkit/keys.h"

namespace tavrik::testing {
namespace {

namespace keys = toolkit::keys;

class BuildingEditorTest : public EditorTest {
 protected:
  // Queues the given keys and then Esc, which leaves the editor. Keys the test pushed on the
  // backend before calling this are already queued, so they run first; ExtraDataWindow, tags and
  // records persist from one call to the next.
  void Edit(std::initializer_list<toolkit::KeyCode> keys) {
    backend_.PushKeys(keys);
    backend_.PushKey(keys::kEsc);
    Run(BuildingEditor);
  }
};

TEST_F(BuildingEditorTest, RowsStatusAndHelpPanel) {
  AddBuilding(MakeBuilding(18, 1, 2500));
  AddBuilding(MakeBuilding(8, 0, -12345));
  AddBuilding(MakeBuilding(19, 4, 7));
  AddBuilding(MakeBuilding(2, 9, 100));
  // The tag mark goes in column 17, just left of the type number; it shows on row 4 because type
  // 19 has no name to cover the blank name field.
  state_.game.buildings.Tagged[3] = kTrue;
  Edit({});
  EXPECT_EQ(state_.EditorResult, 1);
  EXPECT_EQ(Cols(1, 1, 43), "#   Type         [NUM]          Hits  House");
  EXPECT_EQ(Cols(2, 1, 55), "1  >Outpost      [ 18]         2,500  [1] Atreides     ");
  // -12345 does not fit the hits pattern, so it comes whole after "%" and pushes right up to the
  // house field, which starts with no blank before it.
  EXPECT_EQ(Cols(3, 1, 55), "2   Const Yard   [  8]        %-12,345[0] Harkonnen    ");
  EXPECT_EQ(Cols(4, 1, 55), "3               ■[ 19]             7  [4] Sardaukar    ");
  // A house without a name shows its number only, in colour 0.
  EXPECT_EQ(Cols(5, 1, 55), "4   Palace       [  2]           100  [9]              ");
  // The fixture sets SelectedHouse to 1, so record 1's type number is coloured 12 while record 2
  // (house 0) keeps the screen colour 15.
  EXPECT_EQ(At(2, 18).fg, 12);  // house 1 is the selected house
  EXPECT_EQ(At(3, 18).fg, 15);
  EXPECT_EQ(At(2, 39).fg, 9);  // house list colours
  EXPECT_EQ(At(3, 45).fg, 4);
  EXPECT_EQ(At(4, 39).fg, 13);
  EXPECT_EQ(At(5, 39).fg, 0);
  EXPECT_EQ(At(2, 55).fg, 15);  // back to the screen colours after the house
  // Unlike the unit editor, the Rec field has no padding ("Rec:1/4"), and the sort label is the
  // short "Orig".
  EXPECT_EQ(Cols(25, 1, 54), "[_SAVE001.DAT]" + std::string(5, ' ') + "Rec:1/4" +
                                 std::string(13, ' ') + "Pg 1 of 1 " + std::string(5, ' '));
  EXPECT_EQ(Cols(25, 55, 69), "«» Sort#:0 Orig");
  EXPECT_EQ(Cols(2, 57, 79), "··Vorn ][ Editor Help··");
  EXPECT_EQ(Cols(24, 56, 80), "╚═══════════════════════╝");
}

// In the building editor V only toggles the "--<>--" marker on row 24; the help panel stays.
// Screens at keys 0, 1 and 2 are read before V, after V and after v. The row index 23 below is
// screen row 24.
TEST_F(BuildingEditorTest, ExtraDataWindowOnlyAddsTheMarker) {
  for (int k = 1; k <= 30; ++k) AddBuilding(MakeBuilding(k % 19, k % 5, k * 100));
  backend_.recordScreens = true;
  Edit({'V', 'v'});
  const std::string& off = ScreenAtKey(0);
  const std::string& on = ScreenAtKey(1);
  const std::string& offAgain = ScreenAtKey(2);
  EXPECT_EQ(off, offAgain);
  // Only row 24, columns 50..55 differ.
  auto lines = [](const std::string& text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      rows.push_back(text.substr(start, end - start));
    }
    rows.push_back(text.substr(start));
    return rows;
  };
  const auto offRows = lines(off);
  const auto onRows = lines(on);
  ASSERT_EQ(offRows.size(), onRows.size());
  for (std::size_t i = 0; i < offRows.size(); ++i) {
    if (i == 23) continue;
    EXPECT_EQ(offRows[i], onRows[i]) << "row " << i + 1;
  }
  EXPECT_NE(onRows[23].find("--<>--"), std::string::npos);
  EXPECT_EQ(offRows[23].find("--<>--"), std::string::npos);
  // ExtraDataWindow kept its value from the run above, which ended with it off, so one V turns the
  // marker on.
  Edit({'V'});
  EXPECT_EQ(Cols(24, 50, 55), "--<>--");
  EXPECT_EQ(Cols(2, 57, 79), "··Vorn ][ Editor Help··");
  // With the marker off, the house name on the last list row stays whole.
  Building(23).SetHouseID0(0);
  // The marker is on from the previous run, so this V turns it off again.
  Edit({'V'});
  EXPECT_EQ(state_.ExtraDataWindow, 0);
  EXPECT_EQ(Cols(24, 39, 55), "[0] Harkonnen    ");
}

TEST_F(BuildingEditorTest, PromptsOnTheRowAboveTheStatusLine) {
  AddBuilding(MakeBuilding(9, 1, 2500));
  AddBuilding(MakeBuilding(9, 2, 300));
  backend_.recordScreens = true;
  backend_.PushKey(keys::kEnter);
  // 99999 does not fit 16-bit hit points and is refused. Key 0 is Enter and keys 1..5 are the
  // nines, so key 6 is the first \r and the screen read at key 7 (the first "7") shows "Redo from
  // start".
  backend_.PushText("99999\r777\r");
  Edit({});
  EXPECT_EQ(Building(1).Hits(), 777);
  EXPECT_EQ(Building(2).Hits(), 300);
  // The prompt on row 24; the list to its right stays.
  EXPECT_TRUE(RowAtKey(1, 24).starts_with("Enter Hit Points:[2500]? ")) << RowAtKey(1, 24);
  EXPECT_NE(ScreenAtKey(7).find("Redo from start"), std::string::npos);

  backend_.screens.clear();
  // 256 does not fit one byte and leaves the type unchanged; the second Alt-E sets 12.
  backend_.PushKey(keys::kAltE);
  backend_.PushText("256\r");
  backend_.PushKey(keys::kAltE);
  backend_.PushText("12\r");
  Edit({});
  EXPECT_EQ(Building(1).TypeNum(), 12);
  // Only the first 40 columns of the row are cleared for the prompt.
  EXPECT_EQ(RowAtKey(1, 24).substr(0, 41), "Enter Manually:? " + std::string(24, ' '));
  EXPECT_TRUE(RowAtKey(1, 24).substr(55).starts_with("╚══"));

  backend_.screens.clear();
  // Down makes record 2 current, house 2. The screen read at key 2 ('0') shows its current house,
  // Ordos, before the change.
  Edit({keys::kDown, keys::kAltH, '0'});
  EXPECT_EQ(Building(2).HouseID0(), 0);
  // The house choice on the status row, cleared over all 80 columns.
  EXPECT_EQ(RowAtKey(2, 25).substr(0, 19), "Now Ordos" + std::string(10, ' '));

  // M, N, Alt-M, Alt-N use the building values.
  state_.MaxBuilding = 20000;
  state_.MinBuilding = 2;
  // Tagging record 2 makes Alt-N set only that record to MinBuilding. Record 1 keeps the 20000
  // that 'm' gave it as the current record.
  state_.game.buildings.Tagged[2] = kTrue;
  Edit({'m'});
  EXPECT_EQ(Building(1).Hits(), 20000);
  Edit({keys::kAltN});
  EXPECT_EQ(Building(2).Hits(), 2);
  EXPECT_EQ(Building(1).Hits(), 20000);
}

TEST_F(BuildingEditorTest, TypePickerHoldsNineteenTypes) {
  AddBuilding(MakeBuilding(0, 1, 100));
  backend_.recordScreens = true;
  // Types 0..18 make nineteen entries; End goes to the last one, type 18. Its picker row, 19, is
  // remembered in BuildingTypePickerRow.
  Edit({keys::kAltC, keys::kEnd, keys::kEnter});
  EXPECT_EQ(Building(1).TypeNum(), 18);
  EXPECT_EQ(state_.BuildingTypePickerRow, 19);
  // The picker window carries the title "Unit Database" in the building editor as well.
  EXPECT_NE(ScreenAtKey(1).find("Unit Database"), std::string::npos);
  EXPECT_NE(ScreenAtKey(2).find("18 │ Outpost"), std::string::npos);
  EXPECT_EQ(Cols(2, 5, 11), "Outpost");
}

TEST_F(BuildingEditorTest, SortModesFiveToEightShowFileOrder) {
  AddBuilding(MakeBuilding(1, 1, 300));
  AddBuilding(MakeBuilding(1, 1, 100));
  AddBuilding(MakeBuilding(1, 1, 200));
  // Sort 4 orders by hits: record 2 (100), record 3 (200), record 1 (300), hence "231".
  Edit({'4'});
  EXPECT_EQ(Cols(25, 55, 69), "«» Sort#:4 Hits");
  EXPECT_EQ(Cols(2, 1, 1) + Cols(3, 1, 1) + Cols(4, 1, 1), "231");
  for (toolkit::KeyCode mode : {'5', '6', '7', '8'}) {
    Edit({mode});
    EXPECT_EQ(Cols(25, 55, 69), std::string("«» Sort#:") + static_cast<char>(mode) + " N/A ");
    EXPECT_EQ(Cols(2, 1, 1) + Cols(3, 1, 1) + Cols(4, 1, 1), "123");
  }
  // The sort mode persists in state, so the last key pressed, '8', is left in BuildingSortMode.
  EXPECT_EQ(state_.BuildingSortMode, 8);
}

TEST_F(BuildingEditorTest, PagingOnTwentyFiveRows) {
  // Rows 2..24 hold 23 records a page, so 30 records make two pages.
  for (int k = 1; k <= 30; ++k) AddBuilding(MakeBuilding(k % 19, k % 5, k));
  struct Step {
    std::vector<toolkit::KeyCode> keys;
    const char* firstShown;  // columns 1..3 of screen row 2
    int cursorRow;           // screen row of ">"
    const char* rec;         // row 25 from column 20
    const char* page;        // row 25 from column 40
  };
  for (const Step& s :
       std::vector<Step>{{{}, "1  ", 2, "Rec:1/30 ", "Pg 1 of 2 "},
                         {{keys::kPgDn}, "24 ", 2, "Rec:24/30", "Pg 2 of 2 "},
                         {{keys::kEnd}, "9  ", 23, "Rec:30/30", "Pg 2 of 2 "},
                         {{keys::kPgDn, keys::kRight}, "24 ", 6, "Rec:28/30", "Pg 2 of 2 "},
                         {{'+', keys::kUp}, "1  ", 24, "Rec:23/30", "Pg 1 of 2 "}}) {
    SCOPED_TRACE(s.rec);
    for (toolkit::KeyCode k : s.keys) backend_.PushKey(k);
    Edit({});
    EXPECT_EQ(Cols(2, 1, 3), s.firstShown);
    EXPECT_EQ(At(s.cursorRow, 4).ch, '>');
    EXPECT_EQ(Cols(25, 20, 28), s.rec);
    EXPECT_EQ(Cols(25, 40, 49), s.page);
  }
}

TEST_F(BuildingEditorTest, PagingOnFiftyRows) {
  for (int k = 1; k <= 60; ++k) AddBuilding(MakeBuilding(k % 19, k % 5, k));
  // Video mode 4 gives 50 rows: rows 2..49 hold 48 records a page, and the status line moves to
  // row 50.
  state_.VideoModeIndex = 4;
  Edit({keys::kPgDn, keys::kDown});
  // PgDn shows records 49..60, with 60 on row 13. Down then moves the cursor to record 50 on row
  // 3.
  EXPECT_EQ(Cols(2, 1, 3), "49 ");
  EXPECT_EQ(Cols(13, 1, 3), "60 ");
  EXPECT_EQ(Cols(50, 20, 28), "Rec:50/60");
  EXPECT_EQ(Cols(50, 40, 49), "Pg 2 of 2 ");
  EXPECT_EQ(At(3, 4).ch, '>');
}

}  // namespace
}  // namespace tavrik::testing
