// The bulk hit-point commands: which records qualify, the report and its
// pauses, and the limits dialog with its refusals.
#include "saveedit/bulk_limits.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "saveedit/main_menu.h"
#include "toolkit/keys.h"

namespace tavrik::testing {
namespace {

class BulkTest : public EditorTest {};

// Only records of the selected house whose type has a name get MaxUnit. Type 20 has no name and
// record 4 belongs to house 2, so both keep their hits.
TEST_F(BulkTest, UnitsOfTheSelectedHouseWithNamedTypes) {
  state_.SelectedHouse = 1;
  state_.MaxUnit = 30000;
  AddUnit(MakeUnit(0, 1, 100));   // Carryall: set
  AddUnit(MakeUnit(20, 1, 200));  // unnamed type: skipped
  AddUnit(MakeUnit(25, 1, 300));  // Sandworm(?): set
  AddUnit(MakeUnit(0, 2, 400));   // other house: skipped
  state_.game.units.Tagged[2] = kTrue;
  Run([](TavrikState& s) { SetHouseHits(s, HouseHitsTarget::kMaxUnit); });
  EXPECT_EQ(Unit(1).Hits(), 30000);
  EXPECT_EQ(Unit(2).Hits(), 200);
  EXPECT_EQ(Unit(3).Hits(), 30000);
  EXPECT_EQ(Unit(4).Hits(), 400);
  EXPECT_EQ(state_.game.units.Tagged[2], kTrue);  // tags are not used or changed

  // Row 1 is the header and each record follows on its own row. A qualifying row shows the old
  // hits, the arrow mark and the new value.
  EXPECT_EQ(Row(1), "  x   Type                House               Hits___" + std::string(27, ' '));
  EXPECT_EQ(Row(2), "  1 ] Carryall            Atreides               100  >>»» 30000" +
                        std::string(16, ' '));
  // A record that does not qualify ends its line after its hit points.
  EXPECT_EQ(Row(3),
            "  2 ] \u00A0-=Unknown=-        Atreides               200 " + std::string(27, ' '));
  EXPECT_TRUE(
      Row(4).starts_with("  3 ] Sandworm(?)         Atreides               300  >>»» 30000 "))
      << Row(4);
  EXPECT_EQ(Row(5).substr(0, 53),
            "  4 ] Carryall" + std::string(12, ' ') + "Ordos" + std::string(15, ' ') + "   400 ");
}

// Records are not reset between cases, so a value written by one target stays for the next. The
// unit keeps 7 while both building targets run, and the house-3 building is never touched. The
// kMinUnit header starts one column further left than the others.
TEST_F(BulkTest, EveryTargetWritesItsValueAndPrefix) {
  state_.SelectedHouse = 0;
  state_.MinUnit = 7;
  state_.MaxBuilding = 25000;
  state_.MinBuilding = 3;
  AddUnit(MakeUnit(9, 0, 100));
  AddBuilding(MakeBuilding(40, 0, 100));  // a type without a name still qualifies
  AddBuilding(MakeBuilding(2, 3, 100));
  struct Case {
    HouseHitsTarget which;
    const char* prefix;
    int unitHits;
    int buildingHits;
  };
  for (const Case& c : std::vector<Case>{{HouseHitsTarget::kMinUnit, " x   Type", 7, 100},
                                         {HouseHitsTarget::kMaxBuilding, "  x   Type", 7, 25000},
                                         {HouseHitsTarget::kMinBuilding, "  x   Type", 7, 3}}) {
    Run([&](TavrikState& s) { SetHouseHits(s, c.which); });
    EXPECT_EQ(Row(1).substr(0, std::string(c.prefix).size()), c.prefix);
    EXPECT_EQ(Unit(1).Hits(), c.unitHits);
    EXPECT_EQ(Building(1).Hits(), c.buildingHits);
    EXPECT_EQ(Building(2).Hits(), 100);
  }
  // After the last case, row 2 shows the old building hits with a thousands separator, 25,000,
  // going to MinBuilding 3.
  EXPECT_TRUE(Row(2).starts_with("  1 ] " + std::string(20, ' ') + "Harkonnen           " +
                                 "25,000  >>»» 3 "))
      << Row(2);
}

// 45 buildings of house 2 with types cycling through k % 19. Three keys are queued, so the number
// left shows how many pauses happened.
TEST_F(BulkTest, ReportPausesAfterEveryScreenful) {
  state_.SelectedHouse = 2;
  for (int k = 1; k <= 45; ++k) AddBuilding(MakeBuilding(k % 19, 2, k));
  backend_.recordScreens = true;
  backend_.PushKeys({'a', 'b', 'c'});
  Run([](TavrikState& s) { SetHouseHits(s, HouseHitsTarget::kMaxBuilding); });
  // Two pauses on a 25-row screen (after records 21 and 42); one key left.
  EXPECT_EQ(backend_.KeysLeft(), 1u);
  ASSERT_EQ(backend_.screens.size(), 2u);
  const std::string& first = ScreenAtKey(0);
  EXPECT_NE(first.find(" 21 ] "), std::string::npos);
  EXPECT_EQ(first.find(" 22 ] "), std::string::npos);
  // Header on row 1, records 1..21 on rows 2..22, the pause line on row 23.
  const std::string rows22And23 = first.substr(first.find(" 21 ] "), 200);
  // Record 21 has type 21 % 19 = 2 and hits 21, written up to the 32000 that MaxBuilding holds,
  // since this test leaves it unset.
  EXPECT_TRUE(rows22And23.starts_with(" 21 ] Palace" + std::string(14, ' ') + "Ordos" +
                                      std::string(15, ' ') + "    21  >>»» 32000 "))
      << rows22And23;
  EXPECT_NE(rows22And23.find("\nHit a key"), std::string::npos);
  const std::string& second = ScreenAtKey(1);
  EXPECT_NE(second.find(" 42 ] "), std::string::npos);
  EXPECT_EQ(second.find(" 43 ] "), std::string::npos);
  // Every record is written; the pauses only hold the report. The final screen ends with record
  // 45.
  for (int k = 1; k <= 45; ++k) EXPECT_EQ(Building(k).Hits(), 32000) << k;
  EXPECT_NE(Screen().find(" 45 ] "), std::string::npos);
}

// The four main-menu keys: which section and which of the four values, and
// the pause after the report before the menu comes back.
TEST_F(BulkTest, MainMenuKeysChooseSectionAndValue) {
  namespace keys = toolkit::keys;
  // Each key uses up one queued space for the pause after its report, which shows "Hit a key" on
  // row 3, under the header and the one record. Values carry over between cases, so after Shift-F9
  // the unit keeps 1 through both F10 keys.
  state_.MaxUnit = 1000;
  state_.MinUnit = 1;
  state_.MaxBuilding = 2000;
  state_.MinBuilding = 2;
  AddUnit(MakeUnit(0, 1, 50));
  AddBuilding(MakeBuilding(0, 1, 50));
  struct Case {
    toolkit::KeyCode key;
    int unitHits;
    int buildingHits;
  };
  for (const Case& c : std::vector<Case>{{keys::kF9, 1000, 50},
                                         {keys::kShiftF9, 1, 50},
                                         {keys::kF10, 1, 2000},
                                         {keys::kShiftF10, 1, 2}}) {
    backend_.PushKey(' ');
    Run([&](TavrikState& s) { HandleMainMenuKey(s, c.key); });
    EXPECT_EQ(backend_.KeysLeft(), 0u) << c.key;
    EXPECT_EQ(Unit(1).Hits(), c.unitHits) << c.key;
    EXPECT_EQ(Building(1).Hits(), c.buildingHits) << c.key;
    EXPECT_EQ(Row(3).substr(0, 9), "Hit a key") << c.key;
  }
}

// LimitValue skips leading blanks, takes an optional sign and stops at the first character that
// cannot continue the number; no digits give 0. Halves round to even (2.5 to 2, 3.5 to 4, -2.5 to
// -2) and exponents count. A result outside the 16-bit range gives no value, and 32767.5 counts as
// outside because it rounds to 32768.
TEST_F(BulkTest, LimitValues) {
  struct Case {
    const char* answer;
    std::optional<std::int16_t> value;
  };
  for (const Case& c : std::vector<Case>{{"12", 12},
                                         {"  -3", -3},
                                         {"+7", 7},
                                         {"12abc", 12},
                                         {"abc", 0},
                                         {"-", 0},
                                         {"2.5", 2},
                                         {"3.5", 4},
                                         {"-2.5", -2},
                                         {"1e3", 1000},
                                         {"32767", 32767},
                                         {"-32768", -32768},
                                         {"32767.5", std::nullopt},
                                         {"32768", std::nullopt},
                                         {"-40000", std::nullopt},
                                         {"1e9", std::nullopt}}) {
    EXPECT_EQ(LimitValue(c.answer), c.value) << c.answer;
  }
}

// Each value is shown with its current setting and then prompted for, in the order minimum
// building, maximum building, minimum unit, maximum unit. An empty first answer leaves all four as
// they were.
TEST_F(BulkTest, EditLimitsAsksInOrderAndStopsAtAnEmptyAnswer) {
  state_.MinBuilding = 1;
  state_.MaxBuilding = 2;
  state_.MinUnit = 3;
  state_.MaxUnit = 4;
  backend_.PushText("\r");
  Run(EditLimits);
  EXPECT_EQ(state_.MinBuilding, 1);
  EXPECT_EQ(state_.MaxBuilding, 2);
  EXPECT_EQ(state_.MinUnit, 3);
  EXPECT_EQ(state_.MaxUnit, 4);
  EXPECT_EQ(Row(1).substr(0, 27), "Minimum Building is NOW: 1 ");
  EXPECT_EQ(Row(2).substr(0, 40), "Enter New Number for Minimum Building:? ");

  // A value the setting cannot hold is refused and the old one kept; the
  // dialog goes on with the next value.
  backend_.PushText("50\r40000\r  \r");
  // "50" sets the minimum building and "40000" is refused with an overflow note. The blanks-only
  // answer at the minimum unit then ends the dialog, so blanks alone count as empty.
  Run(EditLimits);
  EXPECT_EQ(state_.MinBuilding, 50);
  EXPECT_EQ(state_.MaxBuilding, 2);
  EXPECT_EQ(state_.MinUnit, 3);  // the blank answer ended the dialog
  EXPECT_NE(Screen().find("Overflow"), std::string::npos);
  EXPECT_NE(Screen().find("Minimum Unit is NOW: 3 "), std::string::npos);

  backend_.PushText("-5\r30000\r10.5\rxyz\r");
  // "10.5" rounds to 10 by halves to even. "xyz" is not refused but stored as 0, and the maximum
  // unit prompt showed the old value 4 first.
  Run(EditLimits);
  EXPECT_EQ(state_.MinBuilding, -5);
  EXPECT_EQ(state_.MaxBuilding, 30000);
  EXPECT_EQ(state_.MinUnit, 10);
  EXPECT_EQ(state_.MaxUnit, 0);
  EXPECT_NE(Screen().find("Maximum Unit is NOW: 4 "), std::string::npos);
  EXPECT_NE(Screen().find("Enter New Number for Maximum Unit:? xyz"), std::string::npos);
}

}  // namespace
}  // namespace tavrik::testing
