// The terrain of a scenario file: Bloom= and Field= over the generated
// landscape, the seed text, MapScale, TacticalPos and CursorPos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenedit/terrain/scenario_terrain.h"

namespace orvane::terrain {
namespace {

// Turns a row and column into a cell number, counted row by row from 0, so At(1, 0) comes one full
// row of kSide cells after At(0, 0).
int At(int row, int column) {
  return kSide * row + column;
}

// A map of one class everywhere, with terrain present.
ScenarioTerrain Uniform(std::uint8_t landscape) {
  // Sets present so that ClassAt reports classes; an absent terrain answers -1, as
  // NoTerrainWithoutAReadableSeed expects.
  ScenarioTerrain terrain;
  terrain.present = true;
  terrain.landscape.fill(landscape);
  return terrain;
}

// One cell to check after ApplyField: the class ClassAt should report and whether possibleSpice
// should mark it.
struct Expected {
  int cell;
  int landscape;
  bool possible;
};

// The distances in the comments add the larger of the row and column offsets to half the smaller
// one. For offset (3, 3) that is 3 + 1 = 4, so the cell is spice. At distance 5 a cell keeps its
// class but is marked possible. At 6 nothing changes. Partial dunes and rock do not take spice at
// all.
TEST(SpiceField, ClassesAroundTheFieldCell) {
  struct Case {
    const char* name;
    std::uint8_t ground;  // class of every cell
    int centreClass;      // class of the field cell itself, -1 = ground
    int field;
    std::vector<Expected> expected;
  };
  // The centre at row 32, column 32 keeps offsets of up to 6 cells inside the map, so only the
  // edge cases below can test clipping.
  const int c = At(32, 32);
  const std::vector<Case> cases = {
      {"on sand",
       kClassSand,
       -1,
       c,
       {{c, kClassThickSpice, false},
        {c + 4, kClassSpice, false},              // dist 4
        {c + 3 * kSide + 3, kClassSpice, false},  // dist 3 + 1 = 4
        {c + 5, kClassSand, true},                // dist 5: the ragged rim
        {c + 2 * kSide + 4, kClassSand, true},    // 4 + 1 = 5
        {c + 4 * kSide + 4, kClassSand, false},   // 4 + 2 = 6: outside
        {c + 6, kClassSand, false}}},
      {"on entire dunes",
       kClassEntireDunes,
       -1,
       c,
       {{c, kClassThickSpice, false},
        {c - kSide, kClassSpice, false},
        {c - 5 * kSide, kClassEntireDunes, true}}},
      {"on partial dunes",
       kClassPartialDunes,
       -1,
       c,
       {{c, kClassPartialDunes, false},
        {c + 1, kClassPartialDunes, false},
        {c + 5, kClassPartialDunes, false}}},
      {"partial dunes centre in sand",
       kClassSand,
       kClassPartialDunes,
       c,
       {{c, kClassPartialDunes, false}, {c + 1, kClassSpice, false}}},
      {"on rock",
       kClassEntireRock,
       -1,
       c,
       {{c, kClassEntireRock, false},
        {c + 1, kClassEntireRock, false},
        {c + 5, kClassEntireRock, false}}},
      {"at the map edge",
       kClassSand,
       -1,
       At(0, 0),
       {{At(0, 0), kClassThickSpice, false},
        {At(0, 4), kClassSpice, false},
        {At(4, 0), kClassSpice, false},
        {At(0, 5), kClassSand, true},
        {At(0, 63), kClassSand, false},  // no wrap to the other side
        {At(1, 63), kClassSand, false},
        {At(63, 0), kClassSand, false}}},
      {"at the last cell",
       kClassSand,
       -1,
       At(63, 63),
       {{At(63, 63), kClassThickSpice, false},
        {At(63, 59), kClassSpice, false},
        {At(0, 0), kClassSand, false}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ScenarioTerrain terrain = Uniform(test.ground);
    // A non-negative centreClass puts one different class under the field cell before the field is
    // laid. The partial-dunes centre then stays as it is while its sand neighbours still turn to
    // spice.
    if (test.centreClass >= 0) {
      terrain.landscape[static_cast<std::size_t>(test.field)] =
          static_cast<std::uint8_t>(test.centreClass);
    }
    // The field is laid directly, without reading any scenario text, so only ApplyField's own
    // rules decide the result.
    ApplyField(terrain, test.field);
    for (const Expected& cell : test.expected) {
      SCOPED_TRACE("cell " + std::to_string(cell.cell));
      EXPECT_EQ(terrain.ClassAt(cell.cell), cell.landscape);
      EXPECT_EQ(terrain.possibleSpice[static_cast<std::size_t>(cell.cell)], cell.possible);
    }
  }
}

// The first field makes c + 4 spice and leaves c + 5 as a possible rim cell. The second field,
// centred on c + 4, thickens that spice. It also makes c + 5 (distance 1 from the new centre)
// plain spice, which is no longer merely possible. Its own rim at c + 9 is distance 5 away.
TEST(SpiceField, SecondFieldMakesTheRimCertainAndSpiceThick) {
  ScenarioTerrain terrain = Uniform(kClassSand);
  const int c = At(32, 32);
  ApplyField(terrain, c);
  ApplyField(terrain, c + 4);  // its centre is spice already: thick
  EXPECT_EQ(terrain.ClassAt(c + 4), kClassThickSpice);
  EXPECT_EQ(terrain.ClassAt(c + 5), kClassSpice);
  EXPECT_FALSE(terrain.possibleSpice[static_cast<std::size_t>(c + 5)]);
  EXPECT_TRUE(terrain.possibleSpice[static_cast<std::size_t>(c + 9)]);
}

// Wraps the lines as a game INI and reads the terrain from it, the same way the editor reads a
// scenario's file.
ScenarioTerrain FromLines(const std::vector<std::string>& lines) {
  return ReadScenarioTerrain(GameIni(lines));
}

// Field= follows Bloom= on the same rock cell, yet the class stays kClassBloom, so fields do not
// overwrite blooms. The trailing "5000,abc" does not stop the bloom from being read. The generated
// landscape stays equal to the unbloomed one because blooms and fields only change the overlaid
// classes.
TEST(ScenarioTerrainRead, BloomLandsOnRockAndFieldsComeAfterBlooms) {
  // Cell 1379 (row 21, column 35) is entire rock in seed 353.
  ScenarioTerrain plain = FromLines({"[MAP]", "Seed=353"});
  ASSERT_TRUE(plain.present);
  ASSERT_EQ(plain.ClassAt(1379), kClassEntireRock);
  ScenarioTerrain bloomed = FromLines({"[MAP]", "Bloom=1379,5000,abc", "Field=1379", "Seed=353"});
  EXPECT_EQ(bloomed.ClassAt(1379), kClassBloom);
  EXPECT_TRUE(bloomed.IsBloom(1379));
  EXPECT_EQ(bloomed.generated.landscape, plain.generated.landscape);
}

// Each case gives the exact absentReason text, and an absent terrain answers -1 for any cell.
TEST(ScenarioTerrainRead, NoTerrainWithoutAReadableSeed) {
  struct Case {
    std::vector<std::string> lines;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {{"[BASIC]", "MapScale=1"}, "no [MAP] section"},
      {{"[MAP]", "Field=100"}, "no Seed= in [MAP]"},
      {{"[MAP]", "Seed="}, "Seed= holds no number"},
      {{"[MAP]", "Seed=abc"}, "Seed= holds no number"},
      {{}, "no [MAP] section"},
  };
  for (const Case& test : cases) {
    const ScenarioTerrain terrain = FromLines(test.lines);
    EXPECT_FALSE(terrain.present);
    EXPECT_EQ(terrain.absentReason, test.reason);
    EXPECT_EQ(terrain.ClassAt(100), -1);
  }
}

// SeedValue skips leading blanks, accepts a '+' sign and stops at the first non-digit. It keeps
// the value modulo 65536, so -1 gives 65535, 65536 gives 0 and 70000 gives 70000 - 65536 = 4464.
TEST(ScenarioTerrainRead, SeedTextAsTheGameConvertsIt) {
  struct Case {
    const char* text;
    int seed;
  };
  const std::vector<Case> cases = {
      {"353", 353}, {"  353xyz", 353}, {"+5", 5}, {"-1", 65535}, {"65536", 0}, {"70000", 4464},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SeedValue(test.text), test.seed) << test.text;
  }
  // Section and key names match regardless of case, blanks around '=' are allowed, and a ';'
  // comment after the value is ignored.
  ScenarioTerrain terrain = FromLines({"[map]", "  seed = 353 ; comment"});
  EXPECT_TRUE(terrain.present);
  EXPECT_EQ(terrain.seed, 353);
}

// MapScale=1 gives a play area of rows and columns 16 to 47 inclusive. Row 15 and column 48 fall
// outside it.
TEST(ScenarioTerrainRead, MapScaleViewAndCursor) {
  ScenarioTerrain terrain =
      FromLines({"[BASIC]", "MapScale=1", "TacticalPos=1060", "CursorPos=1253", "[MAP]", "Seed=5"});
  EXPECT_EQ(terrain.area.first, 16);
  EXPECT_EQ(terrain.area.last, 47);
  EXPECT_TRUE(terrain.area.Contains(At(16, 16)));
  EXPECT_FALSE(terrain.area.Contains(At(15, 16)));
  EXPECT_FALSE(terrain.area.Contains(At(16, 48)));
  EXPECT_EQ(terrain.tacticalPos, 1060);
  EXPECT_EQ(terrain.cursorPos, 1253);

  // Without a [BASIC] section the scale still counts as known. Its area leaves out row 0 and
  // column 63, and a missing TacticalPos reads as -1.
  const ScenarioTerrain whole = FromLines({"[MAP]", "Seed=5"});
  EXPECT_TRUE(whole.mapScaleKnown);
  EXPECT_TRUE(whole.area.Contains(At(1, 1)));
  EXPECT_FALSE(whole.area.Contains(At(0, 5)));
  EXPECT_FALSE(whole.area.Contains(At(5, 63)));
  EXPECT_EQ(whole.tacticalPos, -1);

  // A scale of 3 is not known. PlayAreaOf returns something that can be dereferenced, and for
  // scale 2 the area starts at 21.
  EXPECT_FALSE(FromLines({"[BASIC]", "MapScale=3"}).mapScaleKnown);
  EXPECT_EQ(PlayAreaOf(2)->first, 21);
}

// Editor and game number cells the same way: 4095 is the last cell on the map and 4096 is off it,
// giving -1.
TEST(ScenarioTerrainRead, EditorCellStandsOnTheGameCellOfTheSameNumber) {
  const ScenarioTerrain terrain = FromLines({"[MAP]", "Seed=353"});
  EXPECT_EQ(terrain.ClassOfEditorCell(1379), kClassEntireRock);
  EXPECT_EQ(terrain.ClassOfEditorCell(4095), terrain.generated.landscape[4095]);
  EXPECT_EQ(terrain.ClassOfEditorCell(4096), -1);
}

}  // namespace
}  // namespace orvane::terrain
