// The parts of the scenario check that place entries on the map: positions,
// structures on one anchor or overlapping, slabs and walls under
// structures, terrain a structure could not be built on or a unit cannot
// move on, and entries outside the playable area of MapScale.
#include <map>

#include "scenedit/check/check_internal.h"
#include "scenedit/format/scenario_document.h"

namespace orvane::check {
namespace {

using terrain::kCells;
using terrain::kSide;
using terrain::Movement;

// StructureType indexes given special rules: slabs and the Const Yard may not go on concrete, and
// slabs and walls outside the playable area are not laid.
constexpr int kConcrete = 2;
constexpr int kConstYard = 3;
constexpr int kWall = 16;
constexpr int kConcrete4 = 19;

// Cells of a footprint on the map, and whether part of it lies past the
// right or bottom edge (the game does not wrap a footprint).
struct Footprint {
  std::vector<int> cells;
  bool offMap = false;
};

// The anchor is the footprint's top-left cell. With xSize = ySize = 2 and an anchor of kSide*3+5
// (row 3, column 5), the cells are kSide*3+5, kSide*3+6, kSide*4+5 and kSide*4+6. In the last
// column, the right-hand cells are dropped and offMap is set.
Footprint FootprintOf(int anchor, int structure) {
  const StructureTypeInfo& info = StructureType[static_cast<std::size_t>(structure)];
  Footprint footprint;
  const int row = anchor / kSide, column = anchor % kSide;
  for (int dy = 0; dy < info.ySize; ++dy) {
    for (int dx = 0; dx < info.xSize; ++dx) {
      if (row + dy >= kSide || column + dx >= kSide) {
        footprint.offMap = true;
      } else {
        footprint.cells.push_back(kSide * (row + dy) + column + dx);
      }
    }
  }
  return footprint;
}

std::string NameOf(int structure) {
  return std::string(StructureType[static_cast<std::size_t>(structure)].name);
}

// Only concrete depends on the structure type; on every other class the landscape's buildable
// property decides for all structures.
bool Buildable(int structure, int landscape) {
  // Slabs and the Const Yard may not go on concrete; the rest may.
  const bool notOnConcrete =
      structure == kConcrete || structure == kConcrete4 || structure == kConstYard;
  if (landscape == terrain::kClassConcrete) return !notOnConcrete;
  return terrain::PropertiesOf(landscape).buildable;
}

std::string AreaText(const terrain::ScenarioTerrain& terrain) {
  return "the playable area of MapScale=" + std::to_string(terrain.mapScale) +
         " (rows and columns " + std::to_string(terrain.area.first) + ".." +
         std::to_string(terrain.area.last) + ")";
}

std::string ClassText(int landscape) {
  return std::string(terrain::ClassName(landscape));
}

// The line and structure type that first claimed an anchor or cell, kept to name it in later
// warnings.
struct Occupant {
  int line = 0;
  int structure = 0;
};

// One Placement serves a whole check run, fed the entries in file order, so the earlier entry
// always wins an anchor or cell. Only structures fill anchors_ and covered_; general entries read
// covered_ but never add to it.
class Placement {
 public:
  Placement(const terrain::ScenarioTerrain& terrain, int scenarioNumber,
            std::vector<Finding>& findings)
      : terrain_(terrain), scenarioNumber_(scenarioNumber), findings_(findings) {}

  void Structure(const Entry& entry, int anchor) {
    // A second structure on the same anchor is reported and then skipped entirely: it gets no
    // footprint, terrain or area check.
    if (const auto taken = anchors_.find(anchor); taken != anchors_.end()) {
      Warn(findings_, entry.line,
           "the " + NameOf(taken->second.structure) + " of line " +
               std::to_string(taken->second.line) + " is already anchored on cell " +
               std::to_string(anchor) + "; the game places only the first");
      return;
    }
    anchors_[anchor] = {entry.line, entry.structure};
    const Footprint footprint = FootprintOf(anchor, entry.structure);
    // At most one overlap warning per entry, naming the first taken cell found. The footprint is
    // still recorded, and emplace keeps the earlier occupant on cells already taken.
    for (int cell : footprint.cells) {
      if (const auto other = covered_.find(cell); other != covered_.end()) {
        Warn(findings_, entry.line,
             "the " + NameOf(entry.structure) + " overlaps the " + NameOf(other->second.structure) +
                 " of line " + std::to_string(other->second.line) + " on cell " +
                 std::to_string(cell));
        break;
      }
    }
    for (int cell : footprint.cells) covered_.emplace(cell, Occupant{entry.line, entry.structure});
    Terrain(entry, footprint);
    if (OutsideArea(footprint)) {
      Note(findings_, entry.line,
           "the " + NameOf(entry.structure) + " reaches outside " + AreaText(terrain_) +
               "; the game places it anyway");
    }
  }

  // General entries are checked only against structure footprints, never against other general
  // entries.
  void General(const Entry& entry, int anchor) {
    const Footprint footprint = FootprintOf(anchor, entry.structure);
    for (int cell : footprint.cells) {
      if (const auto other = covered_.find(cell); other != covered_.end()) {
        Warn(findings_, entry.line,
             "the game lays no " + NameOf(entry.structure) + " on cell " + std::to_string(cell) +
                 ": the " + NameOf(other->second.structure) + " of line " +
                 std::to_string(other->second.line) + " stands there");
        break;
      }
    }
    Terrain(entry, footprint);
    if (!OutsideArea(footprint)) return;
    // Slab and wall cells outside the area are left out; what the game
    // does with other general entries there is not known.
    if (entry.structure == kConcrete || entry.structure == kConcrete4 || entry.structure == kWall) {
      Warn(findings_, entry.line,
           "the game lays no " + NameOf(entry.structure) + " outside " + AreaText(terrain_));
    } else {
      Note(findings_, entry.line,
           "the " + NameOf(entry.structure) + " reaches outside " + AreaText(terrain_));
    }
  }

  void Unit(const Entry& entry, int cell) {
    const std::string name(KnownUnits()[static_cast<std::size_t>(entry.unit)].name);
    // From scenario 8 on, a unit outside the area is warned about and not checked further. When
    // the scenario number is not positive, the note states the scenario-8 rule.
    if (terrain_.mapScaleKnown && !terrain_.area.Contains(cell)) {
      const std::string where = "the " + name + " stands outside " + AreaText(terrain_);
      if (scenarioNumber_ >= 8) {
        Warn(findings_, entry.line, where + "; the game drops it from scenario 8 on");
        return;
      }
      Note(findings_, entry.line,
           where + (scenarioNumber_ > 0 ? "; the game keeps it before scenario 8"
                                        : "; the game drops it from scenario 8 on"));
    }
    if (!terrain_.present) return;
    const Movement movement = KnownUnits()[static_cast<std::size_t>(entry.unit)].movement;
    // Air units skip the terrain checks. A foot unit on a cell with speed 0 is passed over without
    // a warning.
    if (movement == Movement::kAir) return;
    const int landscape = terrain_.ClassAt(cell);
    const int speed = terrain::SpeedOn(landscape, movement);
    if (speed == 0) {
      if (movement != Movement::kFoot) {
        Warn(findings_, entry.line,
             "the " + name + " stands on " + ClassText(landscape) + " (cell " +
                 std::to_string(cell) + "), where it cannot move");
      }
      return;
    }
    const int row = cell / kSide, column = cell % kSide;
    const int steps[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    // Tests the four orthogonal neighbours and skips those off the map. For example, cell 0 has
    // only its right and lower neighbours tested. One passable neighbour ends the check.
    for (const auto& step : steps) {
      const int r = row + step[0], c = column + step[1];
      if (r < 0 || r >= kSide || c < 0 || c >= kSide) continue;
      if (terrain::SpeedOn(terrain_.ClassAt(kSide * r + c), movement) > 0) return;
    }
    Warn(findings_, entry.line,
         "the " + name + " cannot leave cell " + std::to_string(cell) +
             ": every neighbouring cell is impassable for it");
  }

 private:
  // Reports nothing when the map scale is unknown. A footprint cut off at the map edge counts as
  // outside.
  bool OutsideArea(const Footprint& footprint) const {
    if (!terrain_.mapScaleKnown) return false;
    if (footprint.offMap) return true;
    for (int cell : footprint.cells) {
      if (!terrain_.area.Contains(cell)) return true;
    }
    return false;
  }

  // Reports only the first unbuildable cell plus a count of the rest. For example, three
  // unbuildable cells of four read "at cell X and 2 more unbuildable cells".
  void Terrain(const Entry& entry, const Footprint& footprint) {
    if (!terrain_.present) return;
    int first = -1, count = 0;
    for (int cell : footprint.cells) {
      if (Buildable(entry.structure, terrain_.ClassAt(cell))) continue;
      if (first < 0) first = cell;
      ++count;
    }
    if (first < 0) return;
    std::string text = "the " + NameOf(entry.structure) + " stands on " +
                       ClassText(terrain_.ClassAt(first)) + " at cell " + std::to_string(first);
    if (count > 1) text += " and " + std::to_string(count - 1) + " more unbuildable cells";
    Warn(findings_, entry.line, text + ": the player could not build it there");
  }

  const terrain::ScenarioTerrain& terrain_;
  int scenarioNumber_;
  std::vector<Finding>& findings_;
  std::map<int, Occupant> anchors_;
  std::map<int, Occupant> covered_;
};

}  // namespace

// Uses the same field-count rule as CheckNames, so entries already reported as too short are not
// reported again. Position errors are reported even for unknown houses.
void CheckPlacement(const std::vector<Entry>& entries, const terrain::ScenarioTerrain& terrain,
                    int scenarioNumber, std::vector<Finding>& findings) {
  Placement placement(terrain, scenarioNumber, findings);
  for (const Entry& entry : entries) {
    const int needed = entry.kind == EntryKind::kGeneral ? 2 : 4;
    if (entry.fieldCount < needed) continue;
    if (!entry.position) {
      Warn(findings, entry.line, "the position \"" + entry.positionText + "\" is not a number");
      continue;
    }
    if (*entry.position < 0 || *entry.position >= kCells) {
      Warn(findings, entry.line,
           "the position " + std::to_string(*entry.position) + " is outside the map (0..4095)");
      continue;
    }
    // Entries the game does not know are not placed at all.
    if (!entry.houseKnown) continue;
    const int cell = static_cast<int>(*entry.position);
    switch (entry.kind) {
      case EntryKind::kUnit:
        // Unknown unit or structure types are not placed, since they have no index to look up.
        if (entry.unit >= 0) placement.Unit(entry, cell);
        break;
      case EntryKind::kStructure:
        if (entry.structure > 0) placement.Structure(entry, cell);
        break;
      case EntryKind::kGeneral:
        if (entry.structure > 0) placement.General(entry, cell);
        break;
    }
  }
}

}  // namespace orvane::check
