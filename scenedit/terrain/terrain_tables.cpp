#include "scenedit/terrain/terrain_tables.h"

namespace orvane::terrain {

const std::array<int, 256> kSine = {
    0,    3,    6,    9,    12,   15,   18,   21,   24,   27,   30,   33,   36,   39,   42,   45,
    48,   51,   54,   57,   59,   62,   65,   67,   70,   73,   75,   78,   80,   82,   85,   87,
    89,   91,   94,   96,   98,   100,  101,  103,  105,  107,  108,  110,  111,  113,  114,  116,
    117,  118,  119,  120,  121,  122,  123,  123,  124,  125,  125,  126,  126,  126,  126,  126,
    127,  126,  126,  126,  126,  126,  125,  125,  124,  123,  123,  122,  121,  120,  119,  118,
    117,  116,  114,  113,  112,  110,  108,  107,  105,  103,  102,  100,  98,   96,   94,   91,
    89,   87,   85,   82,   80,   78,   75,   73,   70,   67,   65,   62,   59,   57,   54,   51,
    48,   45,   42,   39,   36,   33,   30,   27,   24,   21,   18,   15,   12,   9,    6,    3,
    0,    -3,   -6,   -9,   -12,  -15,  -18,  -21,  -24,  -27,  -30,  -33,  -36,  -39,  -42,  -45,
    -48,  -51,  -54,  -57,  -59,  -62,  -65,  -67,  -70,  -73,  -75,  -78,  -80,  -82,  -85,  -87,
    -89,  -91,  -94,  -96,  -98,  -100, -102, -103, -105, -107, -108, -110, -111, -113, -114, -116,
    -117, -118, -119, -120, -121, -122, -123, -123, -124, -125, -125, -126, -126, -126, -126, -126,
    -126, -126, -126, -126, -126, -126, -125, -125, -124, -123, -123, -122, -121, -120, -119, -118,
    -117, -116, -114, -113, -112, -110, -108, -107, -105, -103, -102, -100, -98,  -96,  -94,  -91,
    -89,  -87,  -85,  -82,  -80,  -78,  -75,  -73,  -70,  -67,  -65,  -62,  -59,  -57,  -54,  -51,
    -48,  -45,  -42,  -39,  -36,  -33,  -30,  -27,  -24,  -21,  -18,  -15,  -12,  -9,   -6,   -3,
};

LandscapeClass ClassOfTile(int tile) {
  if (tile <= 0) return kClassSand;
  if (tile <= 16) {
    // Rock: a lone cell or one with a single rock neighbour above, right or
    // below is mostly sand; one with its single neighbour on the left counts
    // as mostly rock (the game's table is asymmetric there).
    if (tile == 1 || tile == 2 || tile == 3 || tile == 5) return kClassPartialRock;
    return tile == 16 ? kClassEntireRock : kClassMostlyRock;
  }
  if (tile <= 32) return tile == 32 ? kClassEntireDunes : kClassPartialDunes;
  if (tile <= 48) return tile == 48 ? kClassEntireMountain : kClassPartialMountain;
  if (tile <= 64) return kClassSpice;
  return kClassThickSpice;
}

namespace {

// Speeds in Movement order: foot, tracked, harvester, wheeled, air, worm.
constexpr std::array<ClassProperties, kClassCount> kProperties = {{
    {false, true, {112, 112, 112, 160, 255, 192}},  // 0 sand
    {false, false, {160, 112, 112, 64, 255, 0}},    // 1 partial rock
    {false, true, {112, 160, 160, 160, 255, 192}},  // 2 entire dunes
    {false, true, {112, 160, 160, 160, 255, 192}},  // 3 partial dunes
    {true, false, {112, 160, 160, 112, 255, 0}},    // 4 entire rock
    {true, false, {160, 160, 160, 160, 255, 0}},    // 5 mostly rock
    {false, false, {64, 0, 0, 0, 255, 0}},          // 6 entire mountain
    {false, false, {64, 0, 0, 0, 255, 0}},          // 7 partial mountain
    {false, true, {112, 160, 160, 160, 255, 192}},  // 8 spice
    {false, true, {112, 160, 160, 160, 255, 192}},  // 9 thick spice
    {true, false, {255, 255, 255, 255, 255, 0}},    // 10 concrete slab
    {false, false, {0, 0, 0, 0, 255, 0}},           // 11 wall
    {false, false, {0, 0, 0, 0, 255, 0}},           // 12 structure
    {true, false, {160, 160, 160, 160, 255, 0}},    // 13 destroyed wall
    {false, true, {112, 112, 112, 160, 255, 192}},  // 14 spice bloom
}};

}  // namespace

const ClassProperties& PropertiesOf(int landscapeClass) {
  if (landscapeClass < 0 || landscapeClass >= kClassCount) return kProperties[kClassStructure];
  return kProperties[static_cast<std::size_t>(landscapeClass)];
}

int SpeedOn(int landscapeClass, Movement movement) {
  return PropertiesOf(landscapeClass).speed[static_cast<std::size_t>(movement)];
}

char ClassLetter(int landscapeClass) {
  constexpr char kLetters[] = "SrDdRkMmxX????B";
  if (landscapeClass < 0 || landscapeClass >= kClassCount) return '?';
  return kLetters[landscapeClass];
}

}  // namespace orvane::terrain
