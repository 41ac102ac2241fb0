// The examine views on the headless backend, 80 x 25: the columns and
// values of the listing, the pauses and every pause key of both views.
#include "saveedit/examine_views.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "saveedit/operations.h"
#include "toolkit/backends/headless.h"
#include "toolkit/cp437.h"
#include "toolkit/keys.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using toolkit::keys::kEsc;

const std::string kPauseLine =
    "===---===---===---===---===---===---===---===---===---===---===---===---===";
const std::string kDots = "\u00B7\u2219\u00B7";  // the zero placeholder as shown

class ExamineViewsTest : public ::testing::Test {
 protected:
  ExamineViewsTest() {
    machine.console.ApplyVideoMode(1, 15, 9);
    // Byte b of record c holds c + b, except byte 7 (7 everywhere) and
    // byte 9 (0 everywhere).
    for (int c = 1; c <= kMaxSlots; ++c) {
      for (std::size_t i = 0; i < kUnitRecordSize; ++i) {
        state.game.units.ExamineCopy[c].bytes[i] = static_cast<std::uint8_t>(c + i + 1);
      }
      for (std::size_t i = 0; i < kBuildingRecordSize; ++i) {
        state.game.buildings.ExamineCopy[c].bytes[i] = static_cast<std::uint8_t>(c + i + 1);
      }
      state.game.units.ExamineCopy[c].bytes[6] = 7;
      state.game.buildings.ExamineCopy[c].bytes[6] = 7;
      state.game.units.ExamineCopy[c].bytes[8] = 0;
      state.game.buildings.ExamineCopy[c].bytes[8] = 0;
    }
    state.game.units.count = 2;
    state.game.buildings.count = 3;
  }
  ~ExamineViewsTest() override { fs::remove_all(dir); }

  static fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "tavrik-examine-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }

  // Runs a view on the scripted keys until it returns (true) or the
  // script runs dry (false), leaving the screen as it was then.
  bool Run(void (*view)(TavrikState&), const std::string& keys) {
    backend.PushText(keys);
    try {
      view(state);
      return true;
    } catch (const toolkit::ScriptExhausted&) {
      return false;
    }
  }
  std::string Row(int row) const { return machine.display.TextRow(row); }
  // `width` screen cells of a row from 1-based `column` (ASCII rows only).
  std::string Cells(int row, int column, int width) const {
    std::string text;
    for (int c = column; c < column + width; ++c) {
      text += toolkit::Cp437ToUtf8(machine.display.At(row, c).ch);
    }
    return text;
  }

  fs::path dir = MakeFolder();
  toolkit::HeadlessBackend backend;
  toolkit::Machine machine{backend, toolkit::FileSystem(dir)};
  TavrikState state{machine};
};

// At the first pause of the building view, byte b (1..22) stands on row
// b + 1, the pause line on row 24, the legend on row 25.
TEST_F(ExamineViewsTest, BuildingColumnsFollowTheBuildingCount) {
  struct Case {
    int buildings;
    int columns;
  };
  for (const Case c : {Case{3, 3}, Case{12, 8}, Case{0, 0}}) {
    state.game.buildings.count = static_cast<std::int16_t>(c.buildings);
    ASSERT_FALSE(Run(ExamineBuildings, ""));
    const int row = 1 + 2;  // byte 2: record r holds r + 2
    EXPECT_EQ(Cells(row, 1, 1), "2");
    for (int r = 1; r <= 9; ++r) {
      const std::string expected =
          r <= c.columns ? (r + 2 < 10 ? "  " : " ") + std::to_string(r + 2) : "   ";
      EXPECT_EQ(Cells(row, 6 * r, 3), expected) << c.buildings << " buildings, column " << r;
    }
    EXPECT_EQ(Cells(24, 1, 80), kPauseLine + "     ");
    EXPECT_EQ(Row(25), toolkit::Cp437ToUtf8(std::string(34, '\xB2') + " []\\/?+-* " +
                                            std::string(36, '\xB2')));
  }
}

TEST_F(ExamineViewsTest, UnitViewAlwaysShowsThirteenRecords) {
  ASSERT_FALSE(Run(ExamineUnits, ""));
  // Unit pause: byte b on row b, an empty line's worth of space, then the
  // pause line on row 23 and the free row 24.
  EXPECT_EQ(Cells(2, 1, 1), "2");
  for (int r = 1; r <= 13; ++r) {
    EXPECT_EQ(Cells(2, 4 * r + 1, 3), (r + 2 < 10 ? "  " : " ") + std::to_string(r + 2));
  }
  EXPECT_EQ(Cells(2, 57, 3), "   ");
  EXPECT_EQ(Cells(22, 1, 2), "22");
  EXPECT_EQ(Cells(23, 1, 75), kPauseLine);
  EXPECT_EQ(Cells(24, 1, 80), std::string(80, ' '));
}

TEST_F(ExamineViewsTest, ZeroPlaceholderSwitchesWithBrackets) {
  // Byte 7 is 7 in every record, byte 9 is 0.
  ASSERT_FALSE(Run(ExamineBuildings, ""));
  EXPECT_EQ(Cells(8, 6, 3), "  7");
  EXPECT_EQ(Cells(10, 6, 3), kDots);
  EXPECT_EQ(Cells(10, 18, 3), kDots);

  ASSERT_FALSE(Run(ExamineBuildings, "["));  // the building view starts again
  EXPECT_EQ(Cells(10, 6, 3), "  0");
  EXPECT_EQ(state.ZeroPlaceholder, "  0");

  // The setting is shared: the unit view shows it too, and "]" there hands
  // back 1 so the menu loop shows the view again.
  ASSERT_TRUE(Run(ExamineUnits, "]"));
  EXPECT_EQ(state.EditorResult, 1);
  EXPECT_EQ(state.ZeroPlaceholder, "\xFA\xF9\xFA");
  backend.PushText("[");
  ExamineUnits(state);
  EXPECT_EQ(state.EditorResult, 1);
  EXPECT_EQ(state.ZeroPlaceholder, "  0");
}

TEST_F(ExamineViewsTest, DescriptionsStandAtColumn59CutTo20) {
  state.BuildingDescriptions[3] =
      "\xC6"
      "A note that is much too long";
  state.BuildingDescriptions[4] = "\xC6";
  ASSERT_FALSE(Run(ExamineBuildings, ""));
  EXPECT_EQ(Cells(4, 59, 22), toolkit::Cp437ToUtf8("\xC6"
                                                   "A note that is much") +
                                  "  ");
  EXPECT_EQ(Cells(5, 59, 20), toolkit::Cp437ToUtf8("\xC6") + std::string(19, ' '));
}

TEST_F(ExamineViewsTest, PausesFollowEvery22Rows) {
  // Building view: 88 rows, pauses after 22, 44, 66 and 88 (any key goes
  // on), then END and a key; result 1.
  ASSERT_FALSE(Run(ExamineBuildings, ""));
  EXPECT_EQ(Cells(23, 1, 3), "22 ");
  ASSERT_FALSE(Run(ExamineBuildings, " "));
  EXPECT_EQ(Cells(23, 1, 3), "44 ");
  EXPECT_EQ(Cells(24, 1, 75), kPauseLine);
  ASSERT_FALSE(Run(ExamineBuildings, " x"));
  EXPECT_EQ(Cells(23, 1, 3), "66 ");
  ASSERT_FALSE(Run(ExamineBuildings, "   "));
  EXPECT_EQ(Cells(23, 1, 3), "88 ");
  ASSERT_FALSE(Run(ExamineBuildings, "    "));
  EXPECT_EQ(Row(23), std::string(30, '-') + " END " + std::string(30, '-') + std::string(15, ' '));
  EXPECT_EQ(Cells(22, 1, 3), "88 ");
  ASSERT_TRUE(Run(ExamineBuildings, "     "));
  EXPECT_EQ(state.EditorResult, 1);

  // Unit view: 128 rows, pauses after 22 .. 110, END and a key; result 0.
  ASSERT_FALSE(Run(ExamineUnits, "    "));
  EXPECT_EQ(Cells(22, 1, 4), "110 ");
  EXPECT_EQ(Cells(23, 1, 75), kPauseLine);
  ASSERT_FALSE(Run(ExamineUnits, "     "));
  EXPECT_EQ(Cells(22, 1, 4), "128 ");
  EXPECT_EQ(Cells(23, 1, 5), "-----");
  ASSERT_TRUE(Run(ExamineUnits, "      "));
  EXPECT_EQ(state.EditorResult, 0);
}

TEST_F(ExamineViewsTest, TallScreensKeepTheLayoutAtTheBottom) {
  machine.console.ApplyVideoMode(4, 15, 9);  // 80 x 50
  ASSERT_FALSE(Run(ExamineBuildings, "/1000\r"));
  EXPECT_EQ(Cells(50, 35, 10), " []\\/?+-* ");
  EXPECT_EQ(Cells(49, 1, 75), kPauseLine);
  EXPECT_EQ(Cells(47, 1, 3), "21 ");
  EXPECT_EQ(Cells(48, 1, 8), "Num:1000");
  ASSERT_FALSE(Run(ExamineUnits, ""));
  EXPECT_EQ(Cells(47, 1, 3), "22 ");
  EXPECT_EQ(Cells(48, 1, 75), kPauseLine);
  EXPECT_EQ(Cells(26, 1, 2), "1 ");
}

TEST_F(ExamineViewsTest, LeavingKeysSetTheResult) {
  struct Case {
    void (*view)(TavrikState&);
    std::string keys;
    int result;
  };
  const std::vector<Case> cases = {
      {ExamineBuildings, "\x1B", 1},
      {ExamineUnits, "\x1B", 0},  // Esc
      {ExamineBuildings, "\\", 0},
      {ExamineUnits, "\\", 1},  // the research command
  };
  for (const Case& c : cases) {
    state.EditorResult = -1;
    ASSERT_TRUE(Run(c.view, c.keys)) << c.keys;
    EXPECT_EQ(state.EditorResult, c.result) << c.keys;
  }
  ASSERT_EQ(backend.Commands().size(), 2u);
  EXPECT_EQ(backend.Commands()[0], "LL WORKON\\SCENH002.ini");

  Write("VORN2ED.LL", "  ./research.sh units  \r\n");
  ASSERT_TRUE(Run(ExamineUnits, "\\"));
  EXPECT_EQ(backend.Commands().back(), "./research.sh units");
}

// A command file that cannot be read is reported on the screen and
// nothing is run; the view pauses again instead of ending the program.
TEST_F(ExamineViewsTest, AnUnreadableCommandFileIsReported) {
  fs::create_directory(dir / "VORN2ED.LL");
  ASSERT_FALSE(Run(ExamineUnits, "\\"));  // waits for the key after the message
  EXPECT_NE(
      machine.display.Text().find("VORN2ED.LL: Path/File access error; nothing run, hit a key"),
      std::string::npos);
  ASSERT_TRUE(Run(ExamineUnits, "k\x1B"));
  EXPECT_TRUE(backend.Commands().empty());
  fs::remove(dir / "VORN2ED.LL");
}

TEST_F(ExamineViewsTest, KeyCaseRulesDifferBetweenTheViews) {
  // Building view: "h" works like "H" and asks for a decimal number.
  ASSERT_FALSE(Run(ExamineBuildings, "h255\r"));
  EXPECT_EQ(Cells(23, 1, 21), "Dec Num:255" + std::string(8, ' ') + "FF");
  ASSERT_TRUE(Run(ExamineBuildings, "h255\r \x1B"));  // a key, the pause again, Esc
  EXPECT_EQ(state.EditorResult, 1);

  // Unit view: "H", "h" and the double quote only continue the listing.
  for (const std::string key : {"H", "h", "\""}) {
    ASSERT_FALSE(Run(ExamineUnits, key));
    EXPECT_EQ(Cells(22, 1, 3), "44 ") << key;
  }
}

TEST_F(ExamineViewsTest, DoubleQuoteListsBuildingTypes) {
  ASSERT_FALSE(Run(ExamineBuildings, "\""));
  // Type numbers 0..18, each name in the next print zone; the last on row 23.
  EXPECT_EQ(Cells(23, 1, 21), " 18" + std::string(11, ' ') + "Outpost");
  EXPECT_EQ(Cells(5, 1, 22), " 0" + std::string(12, ' ') + "Concrete");
  ASSERT_FALSE(Run(ExamineBuildings, "\" "));  // after a key, the listing goes on
  EXPECT_EQ(Cells(23, 1, 3), "44 ");
}

// A row as expected: texts at 1-based columns, blanks between, `width` cells.
std::string Placed(std::initializer_list<std::pair<int, std::string>> items, int width) {
  std::string row(static_cast<std::size_t>(width), ' ');
  for (const auto& [column, text] : items) row.replace(column - 1, text.size(), text);
  return row;
}

TEST_F(ExamineViewsTest, NumberConvertersInBothViews) {
  for (auto view : {ExamineBuildings, ExamineUnits}) {
    ASSERT_FALSE(Run(view, "/1000\r"));
    EXPECT_EQ(Cells(23, 1, 60),
              Placed({{1, "Num:1000"}, {20, " 3 "}, {29, " 232 "}, {43, "3"}, {57, "E8"}}, 60));
    ASSERT_FALSE(Run(view, "?232, 3\r"));
    EXPECT_EQ(Cells(23, 1, 60), Placed({{1, "Low, High:232, 3"}, {40, " 1000 "}, {57, "3E8"}}, 60));
    ASSERT_FALSE(Run(view, "/-1\r"));
    EXPECT_EQ(Cells(23, 1, 60),
              Placed({{1, "Num:-1"}, {20, "-1 "}, {29, " 255 "}, {43, "FFFF"}, {57, "FF"}}, 60));
    // Bad answers are asked again after "Redo from start".
    ASSERT_FALSE(Run(view, "/abc\r"));
    EXPECT_EQ(Cells(24, 1, 15), "Redo from start");
    EXPECT_EQ(Cells(23, 1, 10), "Num:      ");
    ASSERT_FALSE(Run(view, "?1\r"));
    EXPECT_EQ(Cells(24, 1, 15), "Redo from start");
    // After the answer and a key the view pauses again.
    ASSERT_TRUE(Run(view, "/1000\r \x1B"));
  }
  // A high byte above 127 makes a value beyond 16 bits, not an overflow.
  ASSERT_FALSE(Run(ExamineUnits, "?0, 200\r"));
  EXPECT_EQ(Cells(23, 40, 21), Placed({{1, " 51200 "}, {18, "C800"}}, 21));
}

TEST_F(ExamineViewsTest, PlusAndMinusAppendToTheViewsNotesFile) {
  ASSERT_TRUE(Run(ExamineBuildings, "+16\rx\r17\r0\r-16 Hit points\r\r\x1B"));
  EXPECT_EQ(Read("descfl02.lst"), "16\r\n17\r\n16 Hit points\r\n");
  EXPECT_EQ(state.EditorResult, 1);
  ASSERT_TRUE(Run(ExamineUnits, "-5 Type\r\r+3\r0\r\x1B"));
  EXPECT_EQ(Read("descfl01.lst"), "5 Type\r\n3\r\n");
  EXPECT_EQ(state.EditorResult, 0);
}

TEST_F(ExamineViewsTest, ANotesFileThatCannotBeWrittenIsReportedNotFatal) {
  Write("descfl01.lst", "1 kept\r\n");
  fs::permissions(dir / "descfl01.lst", fs::perms::owner_read | fs::perms::group_read);
  for (const std::string keys : {"+16\r", "-16 Hit points\r"}) {
    ASSERT_FALSE(Run(ExamineUnits, keys)) << keys;
    EXPECT_EQ(Cells(24, 1, 53), "descfl01.lst: Permission denied; not added, hit a key") << keys;
    // After a key the prompts end and the view pauses again; Esc leaves it.
    ASSERT_TRUE(Run(ExamineUnits, keys + " \x1B")) << keys;
    EXPECT_EQ(state.EditorResult, 0);
  }
  EXPECT_EQ(Read("descfl01.lst"), "1 kept\r\n");
}

TEST_F(ExamineViewsTest, StarListsTheNotesFile) {
  Write("descfl02.lst", "12 Listed note\r\n");
  ASSERT_FALSE(Run(ExamineBuildings, "*"));
  EXPECT_EQ(Cells(24, 1, 14), "12 Listed note");
  // After a key the building view starts again from its first row.
  ASSERT_FALSE(Run(ExamineBuildings, "* "));
  EXPECT_EQ(Cells(23, 1, 3), "22 ");
  EXPECT_EQ(Cells(2, 1, 2), "1 ");

  Write("descfl01.lst", "1 Unit note\r\n");
  state.EditorResult = -1;
  ASSERT_TRUE(Run(ExamineUnits, "* "));
  EXPECT_EQ(state.EditorResult, 1);
  EXPECT_EQ(Cells(24, 1, 11), "1 Unit note");
}

}  // namespace
}  // namespace tavrik
