// The unit list editor on the headless backend: rows, colours, cursor,
// paging, tags, the prompts, the type picker and the data window.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "toolkit/keys.h"
#include "toolkit/text.h"

namespace tavrik::testing {
namespace {

namespace keys = toolkit::keys;

class UnitEditorTest : public EditorTest {
 protected:
  // A row as (column, UTF-8 text) pieces on blanks, `width` columns wide.
  static std::string Layout(std::initializer_list<std::pair<int, std::string>> pieces,
                            int width = 55) {
    std::vector<std::string> cells(width, " ");
    for (const auto& [column, text] : pieces) {
      const std::string bytes = toolkit::Utf8ToCp437(text);
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        cells[column - 1 + i] = toolkit::Cp437ToUtf8(static_cast<std::uint8_t>(bytes[i]));
      }
    }
    std::string row;
    for (const auto& c : cells) row += c;
    return row;
  }
  void AddUnits(int n) {
    for (int k = 1; k <= n; ++k) AddUnit(MakeUnit(k % 18, k % 5, k * 10, k));
  }
  void Edit(std::initializer_list<toolkit::KeyCode> keys) {
    backend_.PushKeys(keys);
    backend_.PushKey(keys::kEsc);
    Run(UnitEditor);
  }
  // The cursor mark: ">" in yellow on light red at column 4.
  int CursorScreenRow() const {
    int found = 0;
    for (int row = 2; row < state_.ScreenRows; ++row) {
      if (At(row, 4).ch == '>') {
        EXPECT_EQ(found, 0) << "two cursor marks";
        found = row;
        EXPECT_EQ(At(row, 4).fg, 14);
        EXPECT_EQ(At(row, 4).bg, 12);
      }
    }
    return found;
  }
};

TEST_F(UnitEditorTest, ListRowsColumnsAndColours) {
  AddUnit(MakeUnit(9, 1, 500, 3, 4, 2, 0));
  AddUnit(MakeUnit(25, 0, 12345, 10, 200, 255, 7));
  AddUnit(MakeUnit(40, 2, -12345, 0, 0, 1, 1));
  state_.game.units.Tagged[2] = kTrue;
  Edit({});

  EXPECT_EQ(state_.EditorResult, 1);
  EXPECT_EQ(Cols(1, 1, 55), "#   Type                 Hits  Seq1 Seq2 Hs1  Hs2  Hs3 ");
  EXPECT_EQ(Cols(2, 1, 55), Layout({{1, "1"},
                                    {4, ">"},
                                    {5, "Tank"},
                                    {18, "[  9]"},
                                    {24, "   500"},
                                    {31, " 3 "},
                                    {36, " 4 "},
                                    {41, " 1 "},
                                    {46, " 2 "},
                                    {51, " 0 "}}));
  EXPECT_EQ(Cols(3, 1, 55), Layout({{1, "2"},
                                    {5, "Sandworm(?)"},
                                    {17, "■"},
                                    {18, "[ 25]"},
                                    {24, "12,345"},
                                    {31, " 10 "},
                                    {36, " 200 "},
                                    {41, " 0 "},
                                    {46, " 255 "},
                                    {51, " 7 "}}));
  // A type without a row shows no name; hit points that do not fit the
  // pattern come whole after "%".
  EXPECT_EQ(Cols(4, 1, 55), Layout({{1, "3"},
                                    {18, "[ 40]"},
                                    {24, "%-12,34"},
                                    {31, " 0 "},
                                    {36, " 0 "},
                                    {41, " 2 "},
                                    {46, " 1 "},
                                    {51, " 1 "}}));
  EXPECT_EQ(Row(5), std::string(55, ' ') + Cols(5, 56, 80));

  // Type number in light red for the selected house (1), else the screen colour.
  EXPECT_EQ(At(2, 19).fg, 12);
  EXPECT_EQ(At(3, 19).fg, 15);
  EXPECT_EQ(At(3, 17).fg, 14);  // tag mark
  // Hs1 in the house's list colour: 1 light blue, 0 red, 2 green.
  EXPECT_EQ(At(2, 42).fg, 9);
  EXPECT_EQ(At(3, 42).fg, 4);
  EXPECT_EQ(At(4, 42).fg, 2);
  EXPECT_EQ(At(2, 31).bg, 9);
  EXPECT_EQ(CursorScreenRow(), 2);

  EXPECT_EQ(Row(25), Layout({{1, "[_SAVE001.DAT]"},
                             {20, "Rec:  1/  3"},
                             {35, "Pg 1 of 1 "},
                             {55, "«» Sort#:0 Original"}},
                            80));
  // The key-help panel stands in columns 56..80 while the data window is off.
  EXPECT_EQ(Cols(1, 56, 56), "╔");
  EXPECT_EQ(Cols(2, 57, 79), "··Vorn ][ Editor Help··");
}

TEST_F(UnitEditorTest, FileNameFieldIsRightAlignedAndCut) {
  state_.SaveFileName = "_A.DAT";
  AddUnits(1);
  Edit({});
  EXPECT_EQ(Cols(25, 1, 14), "[      _A.DAT]");
  state_.SaveFileName = "_LONGERNAME1.DAT";
  Edit({});
  EXPECT_EQ(Cols(25, 1, 14), "[_LONGERNAME1]");
}

TEST_F(UnitEditorTest, PagingOnTwentyFiveRows) {
  AddUnits(45);
  struct Step {
    const char* name;
    std::vector<toolkit::KeyCode> keys;
    int firstRecordShown;  // on screen row 2
    int cursorRow;         // screen row of ">"
    const char* rec;       // "Rec:" field
    const char* page;
  };
  const std::vector<Step> steps = {
      {"start", {}, 1, 2, "Rec:  1/ 45", "Pg 1 of 2 "},
      {"PgDn", {keys::kPgDn}, 24, 2, "Rec: 24/ 45", "Pg 2 of 2 "},
      {"PgDn twice stays", {keys::kPgDn, keys::kPgDn}, 24, 2, "Rec: 24/ 45", "Pg 2 of 2 "},
      {"PgDn PgUp", {keys::kPgDn, keys::kPgUp}, 1, 2, "Rec:  1/ 45", "Pg 1 of 2 "},
      {"End", {keys::kEnd}, 24, 23, "Rec: 45/ 45", "Pg 2 of 2 "},
      {"End Home", {keys::kEnd, keys::kHome}, 1, 2, "Rec:  1/ 45", "Pg 1 of 2 "},
      {"Down to the next page", std::vector<toolkit::KeyCode>(23, keys::kDown), 24, 2,
       "Rec: 24/ 45", "Pg 2 of 2 "},
      {"Up from the first row of a page",
       [] {
         std::vector<toolkit::KeyCode> k(23, keys::kDown);
         k.push_back(keys::kUp);
         return k;
       }(),
       1, 24, "Rec: 23/ 45", "Pg 1 of 2 "},
      {"+ scrolls one row", {'+'}, 2, 2, "Rec:  2/ 45", "Pg 1 of 2 "},
      {"+ then Up shows the list from position 1",
       {'+', keys::kUp},
       1,
       24,
       "Rec: 23/ 45",
       "Pg 1 of 2 "},
      {"+ then -", {'+', '-'}, 1, 2, "Rec:  1/ 45", "Pg 1 of 2 "},
      {"Left", {keys::kLeft}, 1, 9, "Rec:  8/ 45", "Pg 1 of 2 "},
      {"Right", {keys::kRight}, 1, 17, "Rec: 16/ 45", "Pg 1 of 2 "},
      {"Left on the short last page",
       {keys::kPgDn, keys::kLeft},
       24,
       9,
       "Rec: 31/ 45",
       "Pg 2 of 2 "},
      {"Right on the short last page",
       {keys::kPgDn, keys::kRight},
       24,
       16,
       "Rec: 38/ 45",
       "Pg 2 of 2 "},
      {"Down at the last unit stays",
       {keys::kEnd, keys::kDown},
       24,
       23,
       "Rec: 45/ 45",
       "Pg 2 of 2 "},
      {"Up at the first unit stays", {keys::kUp}, 1, 2, "Rec:  1/ 45", "Pg 1 of 2 "},
      // After "+" the pages no longer start on whole page sizes; a PgDn or
      // a "T" that would put the cursor past the last unit leaves it there.
      {"+ and PgDn from a row below the last unit",
       [] {
         std::vector<toolkit::KeyCode> k = {'+'};
         k.insert(k.end(), 21, keys::kDown);
         k.push_back(keys::kPgDn);
         return k;
       }(),
       25, 22, "Rec: 45/ 45", "Pg 2 of 2 "},
      {"+, PgDn and T on the last unit",
       [] {
         std::vector<toolkit::KeyCode> k = {'+', keys::kPgDn};
         k.insert(k.end(), 20, keys::kDown);
         k.push_back('T');
         return k;
       }(),
       25, 22, "Rec: 45/ 45", "Pg 2 of 2 "},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (toolkit::KeyCode k : step.keys) backend_.PushKey(k);
    backend_.PushKey(keys::kEsc);
    Run(UnitEditor);
    EXPECT_EQ(Cols(2, 1, 3),
              toolkit::NumberDigits(step.firstRecordShown) +
                  std::string(3 - toolkit::NumberDigits(step.firstRecordShown).size(), ' '));
    EXPECT_EQ(CursorScreenRow(), step.cursorRow);
    EXPECT_EQ(Cols(25, 20, 30), step.rec);
    EXPECT_EQ(Cols(25, 35, 44), step.page);
  }
  // On the second page the rows after the last unit are empty.
  backend_.PushKeys({keys::kPgDn, keys::kEsc});
  Run(UnitEditor);
  EXPECT_EQ(Cols(23, 1, 3), "45 ");
  EXPECT_EQ(Cols(24, 1, 55), std::string(55, ' '));
}

TEST_F(UnitEditorTest, PagingOnFiftyRows) {
  AddUnits(45);
  state_.VideoModeIndex = 4;
  Edit({keys::kEnd});
  EXPECT_EQ(machine_.display.Rows(), 50);
  EXPECT_EQ(Cols(2, 1, 2), "1 ");
  EXPECT_EQ(Cols(46, 1, 3), "45 ");
  EXPECT_EQ(CursorScreenRow(), 46);
  EXPECT_EQ(Cols(50, 20, 30), "Rec: 45/ 45");
  EXPECT_EQ(Cols(50, 35, 44), "Pg 1 of 1 ");
  Edit({keys::kPgDn});  // nothing beyond the one page
  EXPECT_EQ(Cols(2, 1, 2), "1 ");
  // Alt-1 goes back to 25 rows, where the same units need two pages.
  Edit({keys::kAlt1});
  EXPECT_EQ(state_.VideoModeIndex, 1);
  EXPECT_EQ(machine_.display.Rows(), 25);
  EXPECT_EQ(Cols(25, 35, 44), "Pg 1 of 2 ");
  Edit({keys::kAlt2});
  EXPECT_EQ(state_.VideoModeIndex, 3);
  EXPECT_EQ(machine_.display.Rows(), 43);
  Edit({keys::kAlt3});
  EXPECT_EQ(state_.VideoModeIndex, 4);
}

TEST_F(UnitEditorTest, TagCommands) {
  AddUnit(MakeUnit(9, 1, 10));
  AddUnit(MakeUnit(9, 1, 20));
  AddUnit(MakeUnit(9, 0, 30));
  AddUnit(MakeUnit(2, 1, 40));
  const auto tags = [&] {
    std::string t;
    for (int n = 1; n <= 4; ++n) t += state_.game.units.Tagged[n] ? 'x' : '.';
    return t;
  };
  // T tags and steps down; the mark appears at once.
  Edit({'T'});
  EXPECT_EQ(tags(), "x...");
  EXPECT_EQ(Cols(2, 17, 17), "■");
  EXPECT_EQ(CursorScreenRow(), 3);
  // U on the same row untags it.
  Edit({'u'});
  EXPECT_EQ(tags(), "....");
  EXPECT_EQ(Cols(2, 17, 17), " ");
  // T on the last unit leaves the cursor on it.
  Edit({keys::kEnd, 't'});
  EXPECT_EQ(tags(), "...x");
  EXPECT_EQ(CursorScreenRow(), 5);
  Edit({keys::kCtrlU});
  EXPECT_EQ(tags(), "....");
  Edit({keys::kCtrlT});
  EXPECT_EQ(tags(), "xxxx");
  Edit({keys::kCtrlU, keys::kAltT});  // same type and house as unit 1
  EXPECT_EQ(tags(), "xx..");
  Edit({keys::kCtrlT, keys::kAltU});
  EXPECT_EQ(tags(), "..xx");
  // Alt-R flips the tags of the current unit's house; twice restores them.
  Edit({keys::kAltR});
  EXPECT_EQ(tags(), "xxx.");
  Edit({keys::kAltR});
  EXPECT_EQ(tags(), "..xx");
}

TEST_F(UnitEditorTest, TagOnTheLastRowOfAPageKeepsTheCursorThere) {
  AddUnits(45);
  std::vector<toolkit::KeyCode> k(22, keys::kDown);
  for (toolkit::KeyCode key : k) backend_.PushKey(key);
  Edit({'T'});
  EXPECT_NE(state_.game.units.Tagged[23], 0);
  EXPECT_EQ(state_.game.units.Tagged[24], 0);
  EXPECT_EQ(CursorScreenRow(), 24);
  EXPECT_EQ(Cols(25, 20, 30), "Rec: 23/ 45");
}

TEST_F(UnitEditorTest, HitPointPromptRefusesWhatDoesNotFit) {
  AddUnit(MakeUnit(9, 1, 500));
  AddUnit(MakeUnit(9, 1, 600));
  backend_.recordScreens = true;
  backend_.PushKey(keys::kEnter);
  backend_.PushText("40000\r1200\r");
  Edit({});
  EXPECT_EQ(Unit(1).Hits(), 1200);
  EXPECT_EQ(Unit(2).Hits(), 600);
  // The prompt on the last row, with the current value in brackets.
  EXPECT_TRUE(RowAtKey(1, 25).starts_with("Enter Hit Points:[500]? ")) << RowAtKey(1, 25);
  EXPECT_NE(ScreenAtKey(7).find("Redo from start"), std::string::npos);
  // The list shows the new value.
  EXPECT_EQ(Cols(2, 24, 29), " 1,200");

  // An empty answer (0) changes nothing; so does Ctrl-Enter with no tags.
  backend_.PushKey(keys::kEnter);
  backend_.PushText("\r");
  backend_.PushKey(keys::kCtrlEnter);
  backend_.PushText("77\r");
  backend_.screens.clear();
  Edit({});
  EXPECT_EQ(Unit(1).Hits(), 1200);
  EXPECT_EQ(Unit(2).Hits(), 600);
  EXPECT_NE(ScreenAtKey(3).find("Enter Hit Points:? "), std::string::npos);
  EXPECT_EQ(ScreenAtKey(3).find("Enter Hit Points:["), std::string::npos);

  // Ctrl-Enter sets every tagged unit, negative values included.
  state_.game.units.Tagged[1] = kTrue;
  state_.game.units.Tagged[2] = kTrue;
  backend_.PushKey(keys::kCtrlEnter);
  backend_.PushText("-32768\r");
  Edit({});
  EXPECT_EQ(Unit(1).Hits(), -32768);
  EXPECT_EQ(Unit(2).Hits(), -32768);
}

TEST_F(UnitEditorTest, ManualTypeMustFitOneByte) {
  AddUnit(MakeUnit(9, 1, 500));
  AddUnit(MakeUnit(9, 1, 500));
  struct Case {
    const char* typed;
    int expected;
  };
  for (const Case& c : std::vector<Case>{
           {"300\r", 9}, {"-5\r", 9}, {"0\r", 9}, {"\r", 9}, {"255\r", 255}, {"17\r", 17}}) {
    backend_.recordScreens = true;
    backend_.screens.clear();
    backend_.PushKey(keys::kAltE);
    backend_.PushText(c.typed);
    Edit({});
    EXPECT_EQ(Unit(1).TypeNum(), c.expected) << c.typed;
    EXPECT_EQ(Unit(2).TypeNum(), 9) << c.typed;
    EXPECT_TRUE(RowAtKey(1, 25).starts_with("Enter Manually:? ")) << RowAtKey(1, 25);
  }
  state_.game.units.Tagged[2] = kTrue;
  backend_.PushKey(5);  // Ctrl-E: tagged units only
  backend_.PushText("3\r");
  Edit({});
  EXPECT_EQ(Unit(1).TypeNum(), 17);
  EXPECT_EQ(Unit(2).TypeNum(), 3);
}

TEST_F(UnitEditorTest, HouseChoice) {
  AddUnit(MakeUnit(9, 1, 500));
  AddUnit(MakeUnit(9, 0, 500));
  backend_.recordScreens = true;
  Edit({keys::kAltH, '3'});
  EXPECT_EQ(Unit(1).HouseID0(), 3);
  const std::string& prompt = ScreenAtKey(1);
  const auto lastRow = prompt.substr(prompt.rfind('\n') + 1);
  EXPECT_EQ(lastRow.substr(0, 12), "Now Atreides");
  EXPECT_NE(lastRow.find("Hit:[0-Harkonnen,1-Atreides,2-Ordos,3-Fremen,4-Sardaukar]"),
            std::string::npos);
  EXPECT_EQ(lastRow.find("Hit:["), 19u);
  // Any key but 0..4 changes nothing.
  Edit({keys::kAltH, '5', keys::kAltH, keys::kEsc});
  EXPECT_EQ(Unit(1).HouseID0(), 3);
  // Ctrl-H sets the tagged units.
  state_.game.units.Tagged[2] = kTrue;
  Edit({8, '4'});
  EXPECT_EQ(Unit(1).HouseID0(), 3);
  EXPECT_EQ(Unit(2).HouseID0(), 4);
}

TEST_F(UnitEditorTest, MinAndMaxKeys) {
  state_.MaxUnit = 32000;
  state_.MinUnit = 5;
  AddUnit(MakeUnit(9, 1, 500));
  AddUnit(MakeUnit(9, 1, 500));
  AddUnit(MakeUnit(9, 1, 500));
  state_.game.units.Tagged[3] = kTrue;
  Edit({'M', keys::kDown, 'n'});
  EXPECT_EQ(Unit(1).Hits(), 32000);
  EXPECT_EQ(Unit(2).Hits(), 5);
  EXPECT_EQ(Unit(3).Hits(), 500);
  Edit({keys::kAltM});
  EXPECT_EQ(Unit(3).Hits(), 32000);
  Edit({keys::kAltN});
  EXPECT_EQ(Unit(3).Hits(), 5);
  EXPECT_EQ(Unit(1).Hits(), 32000);
}

TEST_F(UnitEditorTest, TypePicker) {
  AddUnit(MakeUnit(9, 1, 500));
  AddUnit(MakeUnit(9, 1, 500));
  backend_.recordScreens = true;
  Edit({keys::kAltC, keys::kDown, keys::kDown, keys::kEnter});
  EXPECT_EQ(Unit(1).TypeNum(), 2);
  EXPECT_EQ(Unit(2).TypeNum(), 9);
  EXPECT_EQ(state_.UnitTypePickerRow, 3);
  // The window at left 59: title "Unit Database" on its top edge, entries
  // as the type number, " │ " and the name.
  const std::string& picker = ScreenAtKey(1);
  EXPECT_NE(picker.find("╔═══Unit Database"), std::string::npos);
  EXPECT_NE(picker.find("║ 0 │ Carryall"), std::string::npos);
  EXPECT_NE(picker.find("║17 │ MCV"), std::string::npos);
  // Esc picks nothing and keeps the remembered entry; the next opening
  // starts on it, so Enter picks type 2 again.
  Edit({keys::kAltC, keys::kDown, keys::kEsc, keys::kDown, 3, keys::kEnter});
  EXPECT_EQ(state_.UnitTypePickerRow, 3);
  EXPECT_EQ(Unit(2).TypeNum(), 9);  // no tags: Ctrl-C changed nothing
  state_.game.units.Tagged[2] = kTrue;
  Edit({3, keys::kHome, keys::kEnter});  // type 0 only through the picker
  EXPECT_EQ(Unit(2).TypeNum(), 0);
  EXPECT_EQ(Unit(1).TypeNum(), 2);
}

TEST_F(UnitEditorTest, DataWindowOnFiftyRows) {
  UnitRecord r = MakeUnit(9, 1, 500, 3, 4, 2, 0);
  r.bytes[0] = 171;
  r.bytes[12] = 0xAB;
  AddUnit(MakeUnit(1, 1, 1));
  AddUnit(r);
  state_.VideoModeIndex = 4;
  Edit({keys::kDown, 'V'});
  EXPECT_NE(state_.ExtraDataWindow, 0);
  EXPECT_EQ(Cols(50, 47, 52), "--<>--");
  EXPECT_EQ(Cols(1, 56, 80), "╔═══════════════════════╗");
  EXPECT_EQ(Cols(2, 58, 74), "Record Number:  2");
  EXPECT_EQ(Cols(3, 58, 74), " Index Number:  2");
  std::string rule;
  for (int i = 0; i < 23; ++i) rule += "─";
  EXPECT_EQ(Cols(4, 57, 79), rule);
  EXPECT_EQ(Cols(5, 57, 71), "[1]-171 [2]-  1");
  EXPECT_EQ(Cols(6, 57, 78), " Sequence1:   3  ┼   3");
  EXPECT_EQ(Cols(8, 57, 78), "   TypeNum:   9  ┼   9");
  EXPECT_EQ(Cols(9, 57, 79), "  6│  5∙  6∙ · ∙  1∙  2");
  EXPECT_EQ(Cols(10, 57, 78), "  HouseID0:   1  ┼   1");
  EXPECT_EQ(Cols(12, 57, 78), "   Temp01d: 171  ┼  AB");
  EXPECT_EQ(Cols(15, 57, 78), "  HouseID2:   0  ┼   0");
  EXPECT_EQ(Cols(16, 57, 80), "      Hits:  500 ┼  1F4║");
  EXPECT_EQ(Cols(17, 57, 79), " 19│  4∙  5∙  6∙ · ∙  1");
  EXPECT_EQ(Cols(19, 57, 75), " 29│ · ∙  1∙  2∙  3");
  // Bytes 32..127 in 20 rows from row 50 - 20 - 2 = 28; the last holds byte 127 alone.
  EXPECT_EQ(Cols(28, 57, 79), " 33│  4∙  5∙  6∙ · ∙  1");
  EXPECT_EQ(Cols(47, 57, 64), "128│  1 ");
  EXPECT_EQ(Cols(48, 57, 60), "    ");
  // A negative Hits shows the first four hexadecimal digits of its 32-bit form.
  Unit(2).SetHits(-123);
  Edit({keys::kDown});
  EXPECT_EQ(Cols(16, 57, 80), "      Hits: -123 ┼ FFFF║");
  // V again turns the window off and the help panel comes back.
  Edit({'v'});
  EXPECT_EQ(state_.ExtraDataWindow, 0);
  EXPECT_EQ(Cols(2, 57, 79), "··Vorn ][ Editor Help··");
  EXPECT_EQ(Cols(50, 47, 52), "      ");
}

TEST_F(UnitEditorTest, DataWindowOnShortScreensKeepsNamedFieldsReadable) {
  AddUnit(MakeUnit(9, 1, 500, 3, 4, 2, 0));
  state_.ExtraDataWindow = kTrue;
  struct Case {
    int videoMode;
    int rows;
    const char* lastRawRow;  // the raw row just above the frame's bottom edge
  };
  for (const Case& c : std::vector<Case>{{1, 25, " 48│"}, {2, 30, " 73│"}}) {
    SCOPED_TRACE(c.rows);
    state_.VideoModeIndex = static_cast<std::int16_t>(c.videoMode);
    Edit({});
    ASSERT_EQ(state_.ScreenRows, c.rows);
    EXPECT_EQ(Cols(8, 57, 78), "   TypeNum:   9  ┼   9");
    EXPECT_EQ(Cols(15, 57, 78), "  HouseID2:   0  ┼   0");
    EXPECT_EQ(Cols(16, 57, 80), "      Hits:  500 ┼  1F4║");
    EXPECT_EQ(Cols(19, 57, 75), " 29│ · ∙  1∙  2∙  3");
    // The rows of bytes 32.. follow the named fields, up to the frame.
    EXPECT_EQ(Cols(20, 57, 79), " 33│  4∙  5∙  6∙ · ∙  1");
    EXPECT_EQ(Cols(c.rows - 2, 57, 60), c.lastRawRow);
    EXPECT_EQ(Cols(c.rows - 1, 56, 80), "╚═══════════════════════╝");
  }
}

TEST_F(UnitEditorTest, SortKeysKeepTheCursorRow) {
  AddUnit(MakeUnit(9, 1, 500, 5));
  AddUnit(MakeUnit(2, 1, 600, 1));
  AddUnit(MakeUnit(4, 0, 700, 3));
  Edit({keys::kDown, '1'});
  EXPECT_EQ(state_.UnitSortMode, 1);
  EXPECT_EQ(Cols(25, 55, 74), "«» Sort#:1 Sequence1");
  EXPECT_EQ(CursorScreenRow(), 3);
  EXPECT_EQ(Cols(2, 1, 1), "2");
  EXPECT_EQ(Cols(3, 1, 1), "3");
  EXPECT_EQ(Cols(4, 1, 1), "1");
  // The current unit is the one on the cursor row in the new order.
  Edit({keys::kDown, 'M'});
  EXPECT_EQ(Unit(3).Hits(), state_.MaxUnit);
  Edit({'5'});
  EXPECT_EQ(Cols(25, 55, 78), "«» Sort#:5 Type/House/S1");
  // The slots stay in file order whatever the order shown.
  EXPECT_EQ(Unit(1).TypeNum(), 9);
  EXPECT_EQ(Unit(2).TypeNum(), 2);
}

TEST_F(UnitEditorTest, EmptyListIgnoresEditCommands) {
  state_.game.units.Tagged[1] = 0;
  backend_.PushKeys({keys::kEnter, keys::kAltE, keys::kAltH, keys::kAltC, 'T', 'M', keys::kCtrlT,
                     keys::kDown, keys::kEnd, keys::kPgDn, 'V'});
  Edit({});
  EXPECT_EQ(state_.EditorResult, 1);
  EXPECT_EQ(Cols(1, 1, 29), "#   Type                 Hits");
  EXPECT_EQ(Cols(25, 20, 30), "Rec:  0/  0");
  EXPECT_EQ(Cols(25, 35, 44), "Pg 1 of 1 ");
  EXPECT_EQ(CursorScreenRow(), 0);
  EXPECT_EQ(state_.game.units.Tagged[1], 0);
}

}  // namespace
}  // namespace tavrik::testing
