// The landscape generator against the shared test vectors: terrain type,
// tile and class of every cell for the seeds of the vector folder, and the
// intermediate values of seed 353.
#include "scenedit/terrain/terrain_generator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenedit/terrain/terrain_tables.h"

namespace orvane::terrain {
namespace {

namespace fs = std::filesystem;

fs::path VectorFolder() {
  // VORN_SHARED_DIR is used only when it is set and not empty; otherwise the folder fixed at build
  // time in VORN_SHARED_FOLDER is used.
  if (const char* shared = std::getenv("VORN_SHARED_DIR"); shared != nullptr && *shared != 0) {
    return fs::path(shared) / "terrain-vectors";
  }
  return fs::path(VORN_SHARED_FOLDER) / "terrain-vectors";
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // A trailing carriage return is removed so files with CRLF line ends compare equal to the
    // generated rows.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

char TypeLetter(int type) {
  switch (type) {
    case kSand:
      return 'S';
    case kDunes:
      return 'D';
    case kRock:
      return 'R';
    case kMountain:
      return 'M';
    case kSpice:
      return 'x';
    case kThickSpice:
      return 'X';
    // Any value outside the six types shows as '?', so a stray type shows up as a mismatch in the
    // letter grid, not as a crash.
    default:
      return '?';
  }
}

// The grid as the vector files write it: 64 lines, one per row.
std::vector<std::string> Letters(const CellBytes& cells, char (*letter)(int)) {
  std::vector<std::string> rows;
  for (int row = 0; row < kSide; ++row) {
    std::string text;
    for (int column = 0; column < kSide; ++column) {
      // Cells are stored row by row: index = kSide * row + column.
      text += letter(cells[static_cast<std::size_t>(kSide * row + column)]);
    }
    rows.push_back(text);
  }
  return rows;
}

std::vector<std::string> Numbers(const CellBytes& cells) {
  std::vector<std::string> rows;
  for (int row = 0; row < kSide; ++row) {
    std::string text;
    for (int column = 0; column < kSide; ++column) {
      if (column > 0) text += ' ';
      // The tile file separates the decimal numbers of a row with single blanks.
      text += std::to_string(cells[static_cast<std::size_t>(kSide * row + column)]);
    }
    rows.push_back(text);
  }
  return rows;
}

TEST(TerrainGenerator, EqualsEveryVectorFile) {
  const fs::path folder = VectorFolder();
  ASSERT_TRUE(fs::is_directory(folder)) << folder << " is missing (set VORN_SHARED_DIR)";
  int seeds = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Only files named seed-N.type.txt start a case; N follows the five characters "seed-", and
    // the tile and class files share the same stem.
    if (!name.starts_with("seed-") || !name.ends_with(".type.txt")) continue;
    const std::string stem = name.substr(0, name.size() - std::string(".type.txt").size());
    const int seed = std::stoi(stem.substr(5));
    SCOPED_TRACE("seed " + std::to_string(seed));
    const GeneratedTerrain terrain = GenerateTerrain(static_cast<std::uint16_t>(seed));
    EXPECT_EQ(Letters(terrain.type, TypeLetter), ReadLines(folder / (stem + ".type.txt")));
    EXPECT_EQ(Numbers(terrain.tile), ReadLines(folder / (stem + ".tile.txt")));
    EXPECT_EQ(Letters(terrain.landscape, ClassLetter), ReadLines(folder / (stem + ".class.txt")));
    ++seeds;
  }
  // Fewer than six seed files means the folder was incomplete, even if every file it had matched.
  EXPECT_GE(seeds, 6);
}

TEST(TerrainGenerator, RandomNumbersOfSeed353) {
  TerrainRandom random = TerrainRandom::FromSeed(353);
  std::vector<int> drawn;
  // These are the first 16 draws after seeding with 353; they pin down the random sequence before
  // any grid is built.
  for (int i = 0; i < 16; ++i) drawn.push_back(random.Next());
  EXPECT_EQ(drawn, (std::vector<int>{50, 156, 196, 118, 19, 89, 140, 134, 67, 33, 16, 136, 197, 97,
                                     183, 84}));
}

TEST(TerrainGenerator, IntermediateValuesOfSeed353) {
  const std::vector<int> corners = {
      0,  15, 4,  5,  3,  11, 2,  6,  2,  10, 6,  3,  2,  2,  1, 3,  5, 1,  7,  6,  2,  5,  12, 3,
      7,  15, 3,  14, 12, 14, 0,  1,  0,  2,  1,  14, 14, 3,  6, 2,  3, 10, 0,  0,  10, 1,  2,  1,
      0,  2,  15, 2,  9,  4,  6,  10, 8,  4,  15, 14, 3,  4,  0, 3,  2, 0,  3,  1,  1,  14, 10, 8,
      10, 5,  8,  0,  10, 0,  13, 1,  1,  3,  3,  9,  3,  4,  5, 3,  2, 14, 4,  10, 9,  3,  7,  3,
      0,  3,  0,  0,  2,  0,  12, 9,  9,  0,  0,  4,  8,  13, 8, 2,  3, 1,  3,  3,  5,  4,  7,  9,
      10, 0,  7,  13, 1,  15, 6,  0,  11, 1,  10, 3,  8,  9,  7, 6,  8, 10, 14, 13, 0,  15, 3,  0,
      13, 6,  5,  8,  3,  7,  7,  10, 5,  5,  5,  10, 13, 9,  1, 15, 7, 3,  3,  10, 7,  9,  11, 4,
      2,  9,  10, 7,  0,  10, 0,  10, 13, 0,  10, 0,  3,  6,  4, 10, 3, 3,  4,  1,  11, 0,  13, 2,
      10, 10, 10, 10, 7,  10, 6,  8,  3,  10, 15, 7,  12, 1,  4, 4,  3, 10, 6,  10, 10, 4,  10, 6,
      8,  10, 10, 9,  10, 12, 9,  6,  14, 8,  1,  10, 0,  3,  6, 10, 1, 10, 10, 5,  13, 9,  0,  15,
      5,  0,  0,  9,  7,  5,  10, 6,  9,  8,  15, 10, 4,  14, 3, 8};
  TerrainRandom random = TerrainRandom::FromSeed(353);
  GeneratorTrace trace;
  // The trace records the corner values, both levels and the spice count, so a mismatch can be
  // located before the final grid.
  GenerateTerrain(random, &trace);
  EXPECT_EQ(std::vector<int>(trace.corners.begin(), trace.corners.end()), corners);
  EXPECT_EQ(trace.rockLevel, 8);
  EXPECT_EQ(trace.duneLevel, 1);
  EXPECT_EQ(trace.spiceCount, 32);
}

TEST(TerrainGenerator, StartStateWidensTheSeedWithItsSign) {
  // 32768..65535 are negative 16-bit numbers: the third state byte is 255.
  auto draws = [](TerrainRandom random) {
    std::vector<int> out;
    for (int i = 0; i < 32; ++i) out.push_back(random.Next());
    return out;
  };
  // The seed's low byte comes first and its high byte second. For 0x8001 the third byte must be
  // 0xFF, and 0x00 there gives a different sequence. For 0x7FFF, which is positive, the third byte
  // is 0x00.
  EXPECT_EQ(draws(TerrainRandom::FromSeed(0x8001)), draws(TerrainRandom(0x01, 0x80, 0xFF)));
  EXPECT_NE(draws(TerrainRandom::FromSeed(0x8001)), draws(TerrainRandom(0x01, 0x80, 0x00)));
  EXPECT_EQ(draws(TerrainRandom::FromSeed(0x7FFF)), draws(TerrainRandom(0xFF, 0x7F, 0x00)));
}

}  // namespace
}  // namespace orvane::terrain
