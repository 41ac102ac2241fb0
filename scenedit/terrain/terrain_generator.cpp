/*
 * Reproduces the game's landscape generator for one seed. One three-byte register draws every
 * random number: the coarse 16 x 16 heights with their raises and flattens, the two cut levels
 * that turn smoothed heights into sand, dunes, rock and mountain, and the spice scatter.
 * ChooseTiles then derives tiles and classes without drawing. Because every step shares one
 * TerrainRandom in a fixed order, adding, removing or reordering a Next call changes all later
 * terrain.
 */
#include "scenedit/terrain/terrain_generator.h"

#include <algorithm>

#include "scenedit/terrain/terrain_tables.h"

namespace orvane::terrain {
namespace {

constexpr int kCoarse = 273;  // 16 x 16 corners and a tail that is never read

int Row(int cell) {
  return cell / kSide;
}
int Column(int cell) {
  return cell % kSide;
}

// Division rounding towards minus infinity.
int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsRockOrMountain(int type) {
  return type == kRock || type == kMountain;
}

using Heights = std::array<int, kCells>;

void CoarseHeights(TerrainRandom& random, std::array<int, kCoarse>& coarse) {
  // Entry 272 is never drawn and keeps the caller's 0. Draws of 11..15 are capped, so heights
  // start at 0..10.
  for (int i = 0; i < kCoarse - 1; ++i) {
    coarse[static_cast<std::size_t>(i)] = std::min(random.Next() & 15, 10);
  }
  // Raise random spots (the sum wraps at 16, so a raise may also lower).
  const int raises = (random.Next() & 15) + 1;
  for (int n = 0; n < raises; ++n) {
    const int base = random.Next();
    for (int d : kAround) {
      // Indices are clamped, not wrapped: base 250 with offset 64 writes entry 272, and base 3
      // with offset -16 writes entry 0.
      int& value = coarse[static_cast<std::size_t>(std::clamp(base + d, 0, kCoarse - 1))];
      value = (value + (random.Next() & 15)) & 15;
    }
  }
  // Flatten random spots.
  const int flats = (random.Next() & 3) + 1;
  for (int n = 0; n < flats; ++n) {
    const int base = random.Next();
    for (int d : kAround) {
      coarse[static_cast<std::size_t>(std::clamp(base + d, 0, kCoarse - 1))] = random.Next() & 3;
    }
  }
}

// Midpoint averaging in place, block by block. The linear cell arithmetic
// of the last block column lands in column 0 of lower rows, and reads
// below the map give 0: both are the game's behaviour.
void FillBlocks(Heights& h) {
  for (int gy = 0; gy < 16; ++gy) {
    for (int gx = 0; gx < 16; ++gx) {
      for (std::size_t e = 0; e < kMidpointOdd.size(); ++e) {
        // Even block columns take the other diagonal for entry 12, (4,0) to (0,4) instead of (0,0)
        // to (4,4).
        const Midpoint m = (e == 12 && gx % 2 == 0) ? kMidpointEvenEntry12 : kMidpointOdd[e];
        const int x1 = 4 * gx + m.x1, y1 = 4 * gy + m.y1;
        const int x2 = 4 * gx + m.x2, y2 = 4 * gy + m.y2;
        const int l1 = kSide * y1 + x1, l2 = kSide * y2 + x2;
        // Later entries read midpoints written by earlier ones, so the table order must stay.
        // Entry 2 writes (0,2), and entry 4 then averages (0,0) and (0,2) into (0,1).
        const int dst = (l1 + l2) / 2;
        // Example for gy 15, gx 0, entry 1: l1 = 3844 and l2 = 4100, so dst = 3972 stays on the
        // map. s2 = 4100 reads as 0, so the cell gets (v1 + 1) / 2.
        if (dst >= kCells) continue;
        // Example for gy 0, gx 15, entry 0: x2 = 64, so dst = (60 + 64) / 2 = 62, while s2 = 0
        // reads cell 0.
        const int s1 = kSide * y1 + x1 % kSide;
        const int s2 = kSide * y2 + x2 % kSide;
        const int v1 = h[static_cast<std::size_t>(s1)];
        const int v2 = s2 < kCells ? h[static_cast<std::size_t>(s2)] : 0;
        h[static_cast<std::size_t>(dst)] = (v1 + v2 + 1) / 2;
      }
    }
  }
}

// 3 x 3 mean; a neighbour off the map counts as the centre's own value.
void Smooth(Heights& h) {
  // The copy makes every mean use unsmoothed values, so the result does not depend on scan order.
  const Heights before = h;
  for (int cell = 0; cell < kCells; ++cell) {
    const int row = Row(cell), column = Column(cell);
    const int centre = before[static_cast<std::size_t>(cell)];
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int r = row + dy, c = column + dx;
        const bool inside = r >= 0 && r < kSide && c >= 0 && c < kSide;
        sum += inside ? before[static_cast<std::size_t>(kSide * r + c)] : centre;
      }
    }
    h[static_cast<std::size_t>(cell)] = sum / 9;
  }
}

void HeightsToTypes(TerrainRandom& random, Heights& h, GeneratorTrace* trace) {
  const int a = std::clamp(random.Next() & 15, 8, 12);
  const int k = random.Next() & 3;
  // a is 8..12; b is a - 3 (5..9) when k is 0, else 0, 1 or 2. Example with a = 10: heights above
  // 14 become mountain and 10..14 become rock.
  const int b = k == 0 ? a - 3 : k - 1;
  if (trace != nullptr) {
    trace->rockLevel = a;
    trace->duneLevel = b;
  }
  for (int& value : h) {
    if (value > a + 4) {
      value = kMountain;
    } else if (value >= a) {
      value = kRock;
    } else if (value <= b) {
      value = kDunes;
    } else {
      value = kSand;
    }
  }
}

// A random cell about dist / 16 cells from `cell`; 4096 or more when the
// target fell on the row below the map.
int MoveFrom(TerrainRandom& random, int cell, int dist) {
  if (dist == 0) return cell;
  int d = random.Next();
  while (d > dist) d /= 2;
  const int o = random.Next();
  // Positions are in 1/256 of a cell, starting at the cell's centre. The x offset is 16 times the
  // floored d * sine / 128; the y offset uses the table a quarter turn on, negated.
  const int px =
      256 * Column(cell) + 128 + 16 * FloorDiv(kSine[static_cast<std::size_t>(o)] * d, 128);
  const int py = 256 * Row(cell) + 128 +
                 16 * FloorDiv(-kSine[static_cast<std::size_t>((o + 64) & 255)] * d, 128);
  const int ux = px & 0xFFFF, uy = py & 0xFFFF;
  // Masking turns a negative position into a large one, so a move past the top or left edge keeps
  // the starting cell. uy of exactly 16384 passes and gives row 64, a number of 4096 or more.
  if (ux > 16384 || uy > 16384) return cell;
  return (kSide * (uy / 256)) | (ux / 256);
}

void AddSpice(Heights& h, int p) {
  int& centre = h[static_cast<std::size_t>(p)];
  // A cell hit twice thickens. Spice becomes thick spice, and the recursive call spreads spice
  // over the 3 x 3 around it. Rock and mountain never take spice.
  switch (centre) {
    case kSpice:
      centre = kThickSpice;
      AddSpice(h, p);
      break;
    case kThickSpice:
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // 16-bit packing without wrapping: column 64 folds into the row
          // below's bit, -1 makes the number negative.
          const auto q = static_cast<std::int16_t>(((Row(p) + dy) * kSide) | (Column(p) + dx));
          if (q < 0 || q >= kCells) continue;
          int& next = h[static_cast<std::size_t>(q)];
          if (IsRockOrMountain(next)) {
            // A rock or mountain neighbour drops the centre back to spice, but the loop keeps
            // spreading to the remaining neighbours.
            centre = kSpice;
          } else if (next != kThickSpice) {
            next = kSpice;
          }
        }
      }
      break;
    case kSand:
    case kDunes:
      centre = kSpice;
      break;
    default:
      break;
  }
}

void ScatterSpice(TerrainRandom& random, Heights& h, GeneratorTrace* trace) {
  // Masking with 47 keeps bits 0-3 and 5, so the count is 0..15 or 32..47.
  int count = random.Next() & 47;
  if (trace != nullptr) trace->spiceCount = count;
  while (count > 0) {
    const int y = random.Next() & 63;
    const int x = random.Next() & 63;
    const int c = kSide * y + x;
    // A rock or mountain centre is redrawn without counting it, so the loop runs until count
    // non-rock centres are found, each costing two draws.
    if (IsRockOrMountain(h[static_cast<std::size_t>(c)])) continue;
    const int spots = random.Next() & 31;
    for (int n = 0; n < spots; ++n) {
      int p = kCells;
      while (p >= kCells) p = MoveFrom(random, c, random.Next() & 63);
      AddSpice(h, p);
    }
    --count;
  }
}

}  // namespace

TerrainRandom TerrainRandom::FromSeed(std::uint16_t seed) {
  // Example: seed 32769 gives the bytes 1, 128 and 255.
  return TerrainRandom(static_cast<std::uint8_t>(seed & 255), static_cast<std::uint8_t>(seed >> 8),
                       seed >= 32768 ? 255 : 0);
}

std::uint8_t TerrainRandom::Next() {
  // The three bytes step as one register. b2 shifts left taking bit 1 of the old b0, and b1 shifts
  // left taking b2's old top bit. b0 shifts right with a new top bit: the low bit of (old >> 2) -
  // old - 1 + c3. The draw is b0 XOR b1.
  const int old = b0_;
  const int c1 = (old >> 1) & 1;
  const int t = old >> 2;
  const int c2 = b2_ >> 7;
  b2_ = static_cast<std::uint8_t>((b2_ << 1) | c1);
  const int c3 = b1_ >> 7;
  b1_ = static_cast<std::uint8_t>((b1_ << 1) | c2);
  const int u = (t - old - (1 - c3)) & 255;
  b0_ = static_cast<std::uint8_t>(((u & 1) << 7) | (old >> 1));
  return static_cast<std::uint8_t>(b0_ ^ b1_);
}

void ChooseTiles(GeneratedTerrain& terrain) {
  const CellBytes& type = terrain.type;
  for (int cell = 0; cell < kCells; ++cell) {
    const int row = Row(cell), column = Column(cell);
    const int t = type[static_cast<std::size_t>(cell)];
    // Up, right, down, left; a neighbour off the map counts as equal.
    const int neighbour[4] = {
        row > 0 ? type[static_cast<std::size_t>(cell - kSide)] : t,
        column < kSide - 1 ? type[static_cast<std::size_t>(cell + 1)] : t,
        row < kSide - 1 ? type[static_cast<std::size_t>(cell + kSide)] : t,
        column > 0 ? type[static_cast<std::size_t>(cell - 1)] : t,
    };
    auto bits = [&neighbour](int wanted) {
      int e = 0;
      for (int i = 0; i < 4; ++i) {
        if (neighbour[i] == wanted) e |= 1 << i;
      }
      return e;
    };
    // The bits of e are up 1, right 2, down 4 and left 8, set for neighbours of the same type;
    // rock also joins mountain, and spice joins thick spice. Example: rock with rock above and
    // mountain to the left gives 1 + 9 = tile 10.
    const int e = bits(t);
    int tile = 0;
    switch (t) {
      case kRock:
        tile = 1 + (e | bits(kMountain));
        break;
      case kDunes:
        tile = 17 + e;
        break;
      case kMountain:
        tile = 33 + e;
        break;
      case kSpice:
        tile = 49 + (e | bits(kThickSpice));
        break;
      case kThickSpice:
        tile = 65 + e;
        break;
      default:
        tile = 0;
        break;
    }
    terrain.tile[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(tile);
    terrain.landscape[static_cast<std::size_t>(cell)] = ClassOfTile(tile);
  }
}

GeneratedTerrain GenerateTerrain(TerrainRandom& random, GeneratorTrace* trace) {
  std::array<int, kCoarse> coarse{};
  CoarseHeights(random, coarse);
  if (trace != nullptr) std::copy_n(coarse.begin(), 256, trace->corners.begin());

  Heights h{};
  for (int gy = 0; gy < 16; ++gy) {
    for (int gx = 0; gx < 16; ++gx) {
      // Coarse entry 16 * gy + gx goes to row 4 * gy, column 4 * gx; for example, gy 1, gx 2 is
      // cell 264. The cells between them are filled next.
      h[static_cast<std::size_t>(kSide * 4 * gy + 4 * gx)] =
          coarse[static_cast<std::size_t>(16 * gy + gx)];
    }
  }
  FillBlocks(h);
  Smooth(h);
  HeightsToTypes(random, h, trace);
  ScatterSpice(random, h, trace);

  GeneratedTerrain terrain;
  for (int cell = 0; cell < kCells; ++cell) {
    terrain.type[static_cast<std::size_t>(cell)] =
        static_cast<std::uint8_t>(h[static_cast<std::size_t>(cell)]);
  }
  ChooseTiles(terrain);
  return terrain;
}

GeneratedTerrain GenerateTerrain(std::uint16_t seed) {
  TerrainRandom random = TerrainRandom::FromSeed(seed);
  return GenerateTerrain(random);
}

}  // namespace orvane::terrain
