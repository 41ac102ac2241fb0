// The game's fixed tables behind the landscape: the offsets and midpoint
// tables of the height generator, its sine table, the tile-to-class table
// and what each landscape class allows (building, movement speeds).
#pragma once

#include <array>
#include <cstdint>

namespace orvane::terrain {

// Terrain types of the generator (the game's internal codes).
inline constexpr std::uint8_t kSand = 0;
inline constexpr std::uint8_t kDunes = 2;
inline constexpr std::uint8_t kRock = 4;
inline constexpr std::uint8_t kMountain = 6;
inline constexpr std::uint8_t kSpice = 8;
inline constexpr std::uint8_t kThickSpice = 9;

// Landscape classes, by the game's numbers. Generated terrain gives 0..9;
// a bloom gives 14.
enum LandscapeClass : std::uint8_t {
  kClassSand = 0,
  kClassPartialRock = 1,
  kClassEntireDunes = 2,
  kClassPartialDunes = 3,
  kClassEntireRock = 4,
  kClassMostlyRock = 5,
  kClassEntireMountain = 6,
  kClassPartialMountain = 7,
  kClassSpice = 8,
  kClassThickSpice = 9,
  kClassConcrete = 10,
  kClassWall = 11,
  kClassStructure = 12,
  kClassDestroyedWall = 13,
  kClassBloom = 14,
};
inline constexpr int kClassCount = 15;

// Scatter offsets of the raise and flatten steps, applied to the coarse grid.
inline constexpr std::array<int, 21> kAround = {0,   -1, 1,  -16, 16,  -17, 17,  -15, 15,  -2, 2,
                                                -32, 32, -4, 4,   -64, 64,  -30, 30,  -34, 34};

// One midpoint of a 4 x 4 block: the average of the points (x1, y1) and
// (x2, y2) lands halfway between them.
struct Midpoint {
  int x1, y1, x2, y2;
};
// The table of the odd block columns; the even ones differ in entry 12.
inline constexpr std::array<Midpoint, 21> kMidpointOdd = {{
    {0, 0, 4, 0}, {4, 0, 4, 4}, {0, 0, 0, 4}, {0, 4, 4, 4}, {0, 0, 0, 2}, {0, 2, 0, 4},
    {0, 0, 2, 0}, {2, 0, 4, 0}, {4, 0, 4, 2}, {4, 2, 4, 4}, {0, 4, 2, 4}, {2, 4, 4, 4},
    {0, 0, 4, 4}, {2, 0, 2, 2}, {0, 0, 2, 2}, {4, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 4, 2},
    {2, 2, 0, 4}, {2, 2, 4, 4}, {2, 2, 2, 4},
}};
inline constexpr Midpoint kMidpointEvenEntry12 = {4, 0, 0, 4};

// The spice scatter's sine table (not quite symmetric; kept as the game has it).
extern const std::array<int, 256> kSine;

// Tile index 0..80 to landscape class.
LandscapeClass ClassOfTile(int tile);

// Movement kinds of units; each class has a speed per kind (0 = cannot enter).
enum class Movement { kFoot, kTracked, kHarvester, kWheeled, kAir, kWorm };

// What a landscape class allows.
struct ClassProperties {
  bool buildable = false;  // the player may build here (slabs and Const Yard too)
  bool spiceCanGrow = false;
  std::array<std::uint8_t, 6> speed{};  // by Movement
};
const ClassProperties& PropertiesOf(int landscapeClass);
int SpeedOn(int landscapeClass, Movement movement);

// The class letters of the terrain grid: S r D d R k M m x X, '?' for the
// classes generated terrain never has, and B for a bloom.
char ClassLetter(int landscapeClass);

}  // namespace orvane::terrain
