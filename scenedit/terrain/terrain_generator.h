// The game's landscape generator: from the 16-bit `Seed=` value of a
// scenario to the terrain type, the tile and the landscape class of each of
// the 64 x 64 cells. Cells here are the game's: n = 64 * row + column with
// row and column counted from 0.
#pragma once

#include <array>
#include <cstdint>

namespace orvane::terrain {

inline constexpr int kSide = 64;
inline constexpr int kCells = kSide * kSide;

using CellBytes = std::array<std::uint8_t, kCells>;

// The generator's random numbers: three state bytes, one byte per draw.
class TerrainRandom {
 public:
  TerrainRandom(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) : b0_(b0), b1_(b1), b2_(b2) {}
  // The start state of a seed: its low bytes, and a third byte of 255 for
  // the values 32768..65535 (the game widens the seed with its sign).
  static TerrainRandom FromSeed(std::uint16_t seed);
  std::uint8_t Next();

 private:
  std::uint8_t b0_, b1_, b2_;
};

// The three outputs, by game cell number.
struct GeneratedTerrain {
  CellBytes type{};       // kSand .. kThickSpice
  CellBytes tile{};       // 0..80
  CellBytes landscape{};  // LandscapeClass 0..9
};

// Values met on the way, for checking the generator step by step.
struct GeneratorTrace {
  std::array<int, 256> corners{};  // the coarse heights after the flatten step
  int rockLevel = 0;               // step 7's a
  int duneLevel = 0;               // step 7's b
  int spiceCount = 0;              // step 8's number of spice spots
};

// Runs the generator from `random` (left in the state after the spice
// scatter). `trace`, when given, receives the intermediate values.
GeneratedTerrain GenerateTerrain(TerrainRandom& random, GeneratorTrace* trace = nullptr);
GeneratedTerrain GenerateTerrain(std::uint16_t seed);

// Step 9 and 10 for a grid of terrain types: each cell's tile from its type
// and its four neighbours, and the class of that tile.
void ChooseTiles(GeneratedTerrain& terrain);

}  // namespace orvane::terrain
