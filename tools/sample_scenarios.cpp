// Writes a handful of sample scenario files into a folder, for trying the
// scenario editor and for packing into a sample archive:
//
//   sample_scenarios FOLDER
//
// The files are INI text with CR LF line ends: [BASIC] and [MAP] settings,
// the house sections with their four keys, a starport stock, teams, unit
// entries (ID###=House,Type,Health,Cell,Facing,Action), structure entries
// (ID###=House,Type,Health,Cell) and general entries (GEN<cell>=House,Type),
// then reinforcements. Every object is placed on a free cell of the 64 x 64
// map, footprints included; the tool checks this and refuses to write a
// file where two objects would overlap.
//
// Variety on purpose: one file writes its headings in lower case and
// leaves blanks at the ends of lines, one has no starport section, one has
// a [Fremen] section (not one the editor knows) and Fremen-owned units.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMapSide = 64;

// Turns a 1-based row and column into the cell number used in the entries, counting row by row
// from 1: row 1, column 1 gives 1; row 27, column 20 gives 64 * 26 + 20 = 1684; row 64, column 64
// gives 4096.
int Cell(int row, int column) {
  return kMapSide * (row - 1) + column;
}

// A rectangle of cells, given as width in columns and height in rows. The 1 x 1 default is the
// size that units and single wall cells are checked with.
struct Footprint {
  int columns = 1, rows = 1;
};

// Footprints of the structure types, by name.
const std::map<std::string, Footprint>& StructureSizes() {
  // Built once, on the first call. Lookups need the exact type string, so Occupy rejects any type
  // missing here, unit types included, and marks the scenario invalid.
  static const std::map<std::string, Footprint> sizes = {
      {"Barracks", {2, 2}},    {"Concrete", {1, 1}}, {"Const Yard", {2, 2}},
      {"Heavy Fctry", {3, 2}}, {"Hi-Tech", {3, 2}},  {"IX", {2, 2}},
      {"Light Fctry", {2, 2}}, {"Outpost", {2, 2}},  {"Palace", {3, 3}},
      {"R-Turret", {1, 1}},    {"Refinery", {3, 2}}, {"Repair", {3, 2}},
      {"Spice Silo", {2, 2}},  {"Starport", {3, 3}}, {"Turret", {1, 1}},
      {"Wall", {1, 1}},        {"Windtrap", {2, 2}}, {"WOR", {2, 2}},
      {"Concrete4", {2, 2}},
  };
  return sizes;
}

// A small deterministic generator, so every run writes the same files.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  // One linear congruential step with 32-bit unsigned wrap-around, then bits 16 and up taken
  // modulo `below`, giving 0 .. below - 1. `below` must be at least 1.
  int Roll(int below) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(below));
  }

 private:
  std::uint32_t state_;
};

// One house section. Lines writes its four keys in the order Quota, Credits, Brain, MaxUnit, with
// Brain spelled "Human" or "CPU".
struct HouseSection {
  std::string name;
  int quota = 0;
  int credits = 0;
  bool human = false;
  int maxUnit = 25;
};

// One scenario under construction: the map occupancy and the entry lines.
class Scenario {
 public:
  // The seed feeds every random pick in Units. The same calls in the same order therefore give the
  // same lines on every run.
  Scenario(std::string fileName, std::uint32_t seed)
      : fileName_(std::move(fileName)), dice_(seed) {}

  // These lists are written out as given, with no checking, each under its own heading.
  std::vector<std::string> basic, map, fremen, teams, reinforcements;
  std::vector<HouseSection> houses;
  std::vector<std::pair<std::string, int>> choam;
  // Both flags affect only how Lines formats the text, not the entries themselves.
  bool lowerCaseHeadings = false;
  bool trailingBlanks = false;

  // A structure entry with its footprint's top-left cell at (row, column).
  void Structure(const std::string& house, const std::string& type, int row, int column,
                 int health = 256) {
    // The entry is added and its ID used even when Occupy rejects the footprint. In that case
    // valid_ is false and main writes no file for the scenario.
    Occupy(type, row, column);
    structureLines_.push_back(Id(nextStructureId_) + "=" + house + "," + type + "," +
                              std::to_string(health) + "," + std::to_string(Cell(row, column)));
  }
  // A general entry (walls, concrete, turrets placed with the map).
  void General(const std::string& house, const std::string& type, int row, int column) {
    Occupy(type, row, column);
    // The cell number is part of the key. Row 12, column 42 gives 64 * 11 + 42 = 746, so the key
    // is "GEN746".
    generalLines_.push_back("GEN" + std::to_string(Cell(row, column)) + "=" + house + "," + type);
  }
  // A line of general entries, `count` cells from (row, column) in one
  // direction; cells already taken are left out.
  void GeneralRun(const std::string& house, const std::string& type, int row, int column, int count,
                  bool across) {
    for (int i = 0; i < count; ++i) {
      // With `across` the run moves along the columns of one row; without it, down the rows of one
      // column.
      const int r = across ? row : row + i, c = across ? column + i : column;
      // Each cell is checked as 1 x 1, and a taken or off-map cell is skipped without marking the
      // scenario invalid.
      if (Free(r, c, {1, 1})) General(house, type, r, c);
    }
  }
  // `count` units of the given types scattered on free cells of a box.
  void Units(const std::string& house, const std::vector<std::string>& types, int count, int top,
             int left, int bottom, int right, const std::vector<std::string>& actions) {
    // The try limit ends the loop when the box has too few free cells. Fewer than `count` units
    // are then placed, with no message and no invalid mark.
    for (int placed = 0, tries = 0; placed < count && tries < 10000; ++tries) {
      // Both box edges are inclusive. A box from row 25 to row 36 rolls Roll(12), which gives rows
      // 25 to 36.
      const int row = top + dice_.Roll(bottom - top + 1);
      const int column = left + dice_.Roll(right - left + 1);
      // A rejected cell has still used two rolls, so later positions depend on what was placed
      // earlier.
      if (!Free(row, column, {1, 1})) continue;
      // A unit takes just its own cell and is marked here directly, because unit types have no
      // entry in StructureSizes.
      taken_[Cell(row, column)] = true;
      const std::string& type =
          types[static_cast<std::size_t>(dice_.Roll(static_cast<int>(types.size())))];
      // Five steps of health: 128, 160, 192, 224 or 256.
      const int health = 128 + 32 * dice_.Roll(5);
      // Eight facings, 32 apart: 0 through 224.
      const int facing = 32 * dice_.Roll(8);
      const std::string& action =
          actions[static_cast<std::size_t>(dice_.Roll(static_cast<int>(actions.size())))];
      unitLines_.push_back(Id(nextUnitId_) + "=" + house + "," + type + "," +
                           std::to_string(health) + "," + std::to_string(Cell(row, column)) + "," +
                           std::to_string(facing) + "," + action);
      ++placed;
    }
  }

  bool Valid() const { return valid_; }
  const std::string& FileName() const { return fileName_; }

  // Sections come in a fixed order: BASIC, MAP, the optional Fremen section, the houses, CHOAM,
  // TEAMS, UNITS, STRUCTURES, then REINFORCEMENTS.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    auto heading = [&](std::string name) {
      // A blank line goes between sections, never before the first one.
      if (!lines.empty()) lines.push_back("");
      if (lowerCaseHeadings) {
        // Only ASCII capitals are lowered, so "CHOAM" becomes "choam" and "Const" is untouched
        // because headings hold only section names.
        for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      }
      // Headings get two trailing blanks when trailingBlanks is set.
      lines.push_back("[" + name + "]" + (trailingBlanks ? "  " : ""));
    };
    auto body = [&](const std::vector<std::string>& entries) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only entries at index 1, 4, 7 and so on get three trailing blanks, so a file mixes lines
        // with and without blanks.
        lines.push_back(entries[i] + (trailingBlanks && i % 3 == 1 ? "   " : ""));
      }
    };
    heading("BASIC");
    body(basic);
    heading("MAP");
    body(map);
    if (!fremen.empty()) {
      heading("Fremen");
      body(fremen);
    }
    for (const HouseSection& house : houses) {
      heading(house.name);
      body({"Quota=" + std::to_string(house.quota), "Credits=" + std::to_string(house.credits),
            std::string("Brain=") + (house.human ? "Human" : "CPU"),
            "MaxUnit=" + std::to_string(house.maxUnit)});
    }
    // CHOAM, TEAMS and REINFORCEMENTS appear only when they have entries. UNITS and STRUCTURES are
    // written even when empty.
    if (!choam.empty()) {
      heading("CHOAM");
      std::vector<std::string> stock;
      for (const auto& [name, count] : choam) stock.push_back(name + "=" + std::to_string(count));
      body(stock);
    }
    if (!teams.empty()) {
      heading("TEAMS");
      body(teams);
    }
    heading("UNITS");
    body(unitLines_);
    heading("STRUCTURES");
    // General entries come first under [STRUCTURES], followed by the ID entries.
    body(generalLines_);
    body(structureLines_);
    if (!reinforcements.empty()) {
      heading("REINFORCEMENTS");
      body(reinforcements);
    }
    return lines;
  }

 private:
  // Units and structures are numbered separately, each from ID000.
  static std::string Id(int& next) {
    char id[16];
    // The counter is taken by reference and advanced after use. "%03d" pads to three digits,
    // giving ID000, ID001 and so on; the 16-byte buffer also holds wider numbers.
    std::snprintf(id, sizeof id, "ID%03d", next++);
    return id;
  }
  bool Free(int row, int column, Footprint size) const {
    // The whole footprint must lie within rows and columns 1..64. A 3 x 3 Palace fits at row 62
    // (62 + 2 = 64) but not at row 63.
    if (row < 1 || column < 1 || row + size.rows - 1 > kMapSide ||
        column + size.columns - 1 > kMapSide) {
      return false;
    }
    for (int y = 0; y < size.rows; ++y) {
      for (int x = 0; x < size.columns; ++x) {
        if (taken_[Cell(row + y, column + x)]) return false;
      }
    }
    return true;
  }
  void Occupy(const std::string& type, int row, int column) {
    const auto size = StructureSizes().find(type);
    // An unknown type or an overlap is reported on stderr and clears valid_. Nothing is marked, so
    // later objects may still use those cells.
    if (size == StructureSizes().end() || !Free(row, column, size->second)) {
      std::fprintf(stderr, "%s: %s does not fit at row %d, column %d\n", fileName_.c_str(),
                   type.c_str(), row, column);
      valid_ = false;
      return;
    }
    for (int y = 0; y < size->second.rows; ++y) {
      for (int x = 0; x < size->second.columns; ++x) taken_[Cell(row + y, column + x)] = true;
    }
  }

  std::string fileName_;
  Dice dice_;
  int nextUnitId_ = 0;
  int nextStructureId_ = 0;
  bool valid_ = true;
  // Indexed by Cell, which runs from 1 to 4096, so entry 0 is never used. The braces start every
  // entry as false.
  std::array<bool, kMapSide * kMapSide + 1> taken_{};
  std::vector<std::string> unitLines_, structureLines_, generalLines_;
};

std::vector<std::string> Basic(const std::string& brief, const std::string& win,
                               const std::string& lose, int cursor, int tactical, int timeOut) {
  // The keys come in a fixed order. Only the three pictures, the two positions and TimeOut vary
  // between scenarios.
  return {"LosePicture=" + lose,
          "WinPicture=" + win,
          "BriefPicture=" + brief,
          "TimeOut=" + std::to_string(timeOut),
          "MapScale=0",
          "CursorPos=" + std::to_string(cursor),
          "TacticalPos=" + std::to_string(tactical),
          "LoseFlags=1",
          "WinFlags=3"};
}

std::vector<std::pair<std::string, int>> Stock(int trikes, int quads, int tanks, int harvesters) {
  // Each stock has one MCV and no 'Thopter; only the first four counts vary.
  return {{"Trike", trikes},         {"Quad", quads}, {"Tank", tanks},
          {"Harvester", harvesters}, {"MCV", 1},      {"'Thopter", 0}};
}

// Actions are picked from these lists with equal chance.
const std::vector<std::string> kAttackActions = {"Hunt", "Area Guard", "Ambush", "Guard"};
const std::vector<std::string> kDefendActions = {"Guard", "Area Guard", "Sticky"};

// A small base: yard, windtraps, refinery, silo, concrete under the yard.
void SmallBase(Scenario& s, const std::string& house, int row, int column) {
  // The pieces fit together without overlap. The 2 x 2 concrete and the yard share rows
  // row..row+1; the windtrap and the 3 x 2 refinery share rows row+2..row+3; the silo takes rows
  // row+4..row+5 at columns column+3..column+4. The base needs rows up to row+5 and columns up to
  // column+4.
  s.General(house, "Concrete4", row, column);
  s.Structure(house, "Const Yard", row, column + 2);
  s.Structure(house, "Windtrap", row + 2, column);
  s.Structure(house, "Refinery", row + 2, column + 2);
  s.Structure(house, "Spice Silo", row + 4, column + 3);
}

Scenario FirstMission() {
  Scenario s("SCENA001.INI", 1001);
  s.basic = Basic("HARVEST.WSA", "WIN1.WSA", "LOSTBILD.WSA", 1690, 1305, 0);
  s.map = {"Field=1180,1181,1244,1245,1308", "Bloom=2210,2275", "Seed=4"};
  s.houses = {{"Atreides", 1000, 1000, true, 25}, {"Harkonnen", 0, 400, false, 10}};
  s.choam = Stock(2, 0, 0, 1);
  // The base covers rows 27..32 and columns 20..24. The Atreides unit box below includes that
  // area, so units land only on the cells left free.
  SmallBase(s, "Atreides", 27, 20);
  s.Structure("Harkonnen", "Outpost", 8, 50);
  s.Structure("Harkonnen", "Windtrap", 8, 53);
  s.Units("Atreides", {"Soldier", "Infantry", "Trike"}, 6, 25, 16, 36, 30, kDefendActions);
  s.Units("Harkonnen", {"Soldier", "Trooper", "Infantry"}, 7, 4, 44, 18, 62, kAttackActions);
  s.Units("Harkonnen", {"Trike"}, 2, 20, 30, 30, 50, {"Hunt"});
  s.reinforcements = {"1=Harkonnen,Infantry,Homebase,20+", "2=Harkonnen,Trike,Enemybase,35"};
  return s;
}

Scenario HarkonnenLowerCase() {
  Scenario s("SCENH002.INI", 2002);
  s.lowerCaseHeadings = true;
  s.trailingBlanks = true;
  s.basic = Basic("HEADHARK.WSA", "WIN2.WSA", "LOSTVEHC.WSA", 2470, 2085, 0);
  s.map = {"Field=3410,3411,3474,3475,1600,1601", "Bloom=3000", "Seed=27"};
  s.houses = {{"Atreides", 0, 600, false, 15},
              {"Ordos", 0, 600, false, 15},
              {"Harkonnen", 1500, 1200, true, 30}};
  s.choam = Stock(3, 3, 1, 1);
  s.teams = {"1=Atreides,Normal,Foot,2,4", "2=Ordos,Kamikaze,Wheel,1,3"};
  SmallBase(s, "Harkonnen", 38, 12);
  // The SmallBase at column 12 ends at column 16, which leaves the barracks at columns 20..21
  // clear.
  s.Structure("Harkonnen", "Barracks", 38, 20);
  s.Structure("Atreides", "Const Yard", 6, 44);
  s.Structure("Atreides", "Windtrap", 6, 47);
  s.Structure("Atreides", "Barracks", 9, 44);
  s.Structure("Ordos", "Outpost", 50, 50);
  s.Structure("Ordos", "Windtrap", 53, 50);
  // The wall runs along row 12 from column 42 to column 49, just below the Atreides barracks at
  // rows 9..10.
  s.GeneralRun("Atreides", "Wall", 12, 42, 8, true);
  s.Units("Harkonnen", {"Trooper", "Troopers", "Quad", "Trike"}, 10, 34, 8, 46, 26, kDefendActions);
  s.Units("Atreides", {"Infantry", "Soldier", "Trike"}, 9, 2, 38, 16, 62, kAttackActions);
  s.Units("Ordos", {"Raider Trike", "Soldier"}, 6, 46, 44, 60, 62, kAttackActions);
  s.reinforcements = {"1=Atreides,Trike,Enemybase,25+", "2=Ordos,Raider Trike,Homebase,40"};
  return s;
}

Scenario OrdosWithoutStarport() {
  Scenario s("SCENO003.INI", 3003);
  s.basic = Basic("ORDOS.WSA", "WIN1.WSA", "LOSTBILD.WSA", 1885, 1500, 0);
  s.map = {"Field=900,901,964,965,2900,2901,2964", "Bloom=1410,3010", "Seed=112"};
  s.houses = {{"Ordos", 0, 1500, true, 35},
              {"Harkonnen", 0, 1000, false, 30},
              {"Sardaukar", 0, 500, false, 12}};
  s.teams = {"1=Harkonnen,Normal,Tracked,2,5", "2=Harkonnen,Staging,Foot,3,6",
             "3=Sardaukar,Kamikaze,Foot,2,3"};
  SmallBase(s, "Ordos", 30, 8);
  s.Structure("Ordos", "Light Fctry", 30, 14);
  s.Structure("Ordos", "Outpost", 33, 14);
  s.Structure("Harkonnen", "Const Yard", 10, 48);
  s.Structure("Harkonnen", "Heavy Fctry", 10, 51);
  s.Structure("Harkonnen", "Refinery", 13, 48);
  s.Structure("Harkonnen", "Windtrap", 13, 52);
  s.Structure("Harkonnen", "Windtrap", 13, 54);
  s.Structure("Harkonnen", "Barracks", 16, 48);
  s.General("Harkonnen", "Turret", 9, 47);
  s.General("Harkonnen", "Turret", 9, 55);
  // The wall runs along row 18 from column 46 to column 57, below the barracks at rows 16..17.
  s.GeneralRun("Harkonnen", "Wall", 18, 46, 12, true);
  s.Units("Ordos", {"Raider Trike", "Quad", "Trooper", "Soldier"}, 9, 26, 4, 38, 22,
          kDefendActions);
  s.Units("Harkonnen", {"Tank", "Quad", "Trooper", "Launcher"}, 12, 5, 40, 22, 62, kAttackActions);
  s.Units("Sardaukar", {"Trooper", "Troopers"}, 4, 40, 44, 50, 60, {"Ambush", "Hunt"});
  s.reinforcements = {"1=Harkonnen,Tank,Enemybase,30+", "2=Sardaukar,Troopers,Homebase,45"};
  return s;
}

Scenario AtreidesFortress() {
  Scenario s("SCENA004.INI", 4004);
  s.basic = Basic("SARDUKAR.WSA", "WIN2.WSA", "LOSTVEHC.WSA", 2600, 2200, 90);
  s.map = {"Field=450,451,514,515,3600,3601,3664,3665", "Bloom=800,1900,3300", "Seed=301"};
  s.houses = {{"Atreides", 2500, 2000, true, 40},
              {"Ordos", 0, 1500, false, 35},
              {"Harkonnen", 0, 2000, false, 40},
              {"Sardaukar", 0, 800, false, 20}};
  s.choam = Stock(5, 5, 4, 2);
  s.teams = {"1=Harkonnen,Normal,Tracked,3,6", "2=Ordos,Staging,Wheel,2,5",
             "3=Harkonnen,Kamikaze,Foot,2,4", "4=Sardaukar,Normal,Foot,3,5"};
  // The human base, walled on two sides, with concrete under most buildings.
  SmallBase(s, "Atreides", 40, 6);
  s.Structure("Atreides", "Barracks", 40, 13);
  s.Structure("Atreides", "Light Fctry", 43, 13);
  s.Structure("Atreides", "Windtrap", 46, 13);
  // Rows 40, 42, 44 and 46 give four 2 x 2 concrete slabs covering columns 16..17, rows 40..47.
  // That is beside the column-13 buildings, which end at column 14.
  for (int row = 40; row <= 47; row += 2) s.General("Atreides", "Concrete4", row, 16);
  s.GeneralRun("Atreides", "Wall", 38, 4, 10, true);
  // With `across` false, this wall runs down column 22, rows 39..41.
  s.GeneralRun("Atreides", "Wall", 39, 22, 3, false);
  s.General("Atreides", "Turret", 37, 10);
  s.General("Atreides", "R-Turret", 37, 16);
  // Harkonnen in the north-east, Ordos in the south-east.
  s.Structure("Harkonnen", "Const Yard", 4, 50);
  s.Structure("Harkonnen", "Heavy Fctry", 4, 53);
  s.Structure("Harkonnen", "Hi-Tech", 4, 57);
  s.Structure("Harkonnen", "Refinery", 7, 50);
  s.Structure("Harkonnen", "Palace", 7, 54);
  s.Structure("Harkonnen", "Windtrap", 7, 58);
  s.Structure("Harkonnen", "Windtrap", 10, 58);
  s.Structure("Harkonnen", "Spice Silo", 10, 50);
  // The 3 x 3 starport takes rows 12..14 and columns 53..55, so the wall below it has to start at
  // row 16.
  s.Structure("Harkonnen", "Starport", 12, 53);
  s.Structure("Harkonnen", "Repair", 12, 57);
  s.GeneralRun("Harkonnen", "Wall", 16, 52, 9, true);
  s.General("Harkonnen", "R-Turret", 15, 48);
  s.General("Harkonnen", "R-Turret", 15, 63);
  s.Structure("Ordos", "Const Yard", 52, 48);
  s.Structure("Ordos", "Windtrap", 52, 51);
  s.Structure("Ordos", "IX", 52, 54);
  s.Structure("Ordos", "Refinery", 55, 48);
  s.Structure("Ordos", "Light Fctry", 55, 52);
  s.Structure("Ordos", "WOR", 58, 48);
  s.General("Ordos", "Turret", 51, 47);
  s.Units("Atreides", {"Tank", "Siege Tank", "Launcher", "Quad", "Trike", "Infantry"}, 10, 32, 4,
          50, 30, kDefendActions);
  // One harvester in a small box near the base, always with the "Harvest" action.
  s.Units("Atreides", {"Harvester"}, 1, 48, 6, 50, 10, {"Harvest"});
  s.Units("Harkonnen", {"Tank", "Siege Tank", "Devastator", "Launcher", "Trooper"}, 10, 2, 36, 24,
          63, kAttackActions);
  s.Units("Ordos", {"Raider Trike", "Quad", "Deviator", "Tank"}, 7, 44, 36, 62, 63, kAttackActions);
  s.Units("Sardaukar", {"Trooper", "Troopers"}, 4, 24, 30, 34, 46, {"Ambush"});
  s.reinforcements = {"1=Harkonnen,Tank,Enemybase,20+", "2=Harkonnen,Devastator,Enemybase,60",
                      "3=Ordos,Deviator,Homebase,40+", "4=Sardaukar,Troopers,Enemybase,80"};
  return s;
}

Scenario HarkonnenDesertWithFremen() {
  Scenario s("SCENH005.INI", 5005);
  s.basic = Basic("FREMEN.WSA", "WIN1.WSA", "LOSTBILD.WSA", 1420, 1100, 0);
  s.map = {"Field=2000,2001,2064,2065,2128", "Bloom=700,2900", "Seed=77"};
  // The editor does not know this section; it sits under [MAP], where its
  // lines are kept as they are.
  s.fremen = {"Quota=0", "Credits=0", "Brain=CPU", "MaxUnit=12"};
  s.houses = {{"Atreides", 0, 900, false, 20}, {"Harkonnen", 1200, 1100, true, 30}};
  s.choam = Stock(2, 4, 2, 1);
  s.teams = {"1=Atreides,Normal,Foot,2,4"};
  SmallBase(s, "Harkonnen", 22, 28);
  s.Structure("Harkonnen", "Outpost", 22, 34);
  s.Structure("Atreides", "Const Yard", 50, 8);
  s.Structure("Atreides", "Barracks", 50, 11);
  s.Structure("Atreides", "Windtrap", 53, 8);
  s.Units("Harkonnen", {"Trooper", "Quad", "Trike", "Tank"}, 8, 18, 22, 32, 40, kDefendActions);
  s.Units("Atreides", {"Infantry", "Trike", "Quad"}, 6, 44, 4, 60, 20, kAttackActions);
  // "Fremen" is not in `houses`, so these units name a house that has no house section.
  s.Units("Fremen", {"Trooper", "Troopers"}, 5, 2, 2, 14, 20, {"Ambush", "Area Guard"});
  // A single Sandworm is placed the same way as any other unit, on one free cell.
  s.Units("Fremen", {"Sandworm"}, 1, 30, 50, 40, 60, {"Ambush"});
  s.reinforcements = {"1=Atreides,Quad,Enemybase,30+"};
  return s;
}

// One sample file: its name and its bytes (CR LF line ends). `valid` is
// false when two objects of the scenario would overlap; such a file is not
// written.
struct SampleFile {
  std::string name;
  std::string bytes;
  bool valid = true;
};

std::vector<SampleFile> SampleScenarioFiles() {
  // Each scenario has its own seeded Dice, so the construction order does not change any file's
  // contents.
  const std::vector<Scenario> scenarios = {FirstMission(), HarkonnenLowerCase(),
                                           OrdosWithoutStarport(), AtreidesFortress(),
                                           HarkonnenDesertWithFremen()};
  std::vector<SampleFile> files;
  for (const Scenario& scenario : scenarios) {
    // The bytes are built even for an invalid scenario; only main decides whether to write them.
    SampleFile file{scenario.FileName(), {}, scenario.Valid()};
    for (const std::string& line : scenario.Lines()) file.bytes += line + "\r\n";
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace

// The tests include this file for SampleScenarioFiles() and leave out main.
#ifndef SAMPLE_SCENARIOS_NO_MAIN
int main(int argc, char** argv) {
  // Exactly one argument, the output folder, is accepted.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code error;
  // A failure here is held in `error` and not reported. It shows up later as a failed write.
  fs::create_directories(folder, error);
  int status = 0;
  for (const SampleFile& file : SampleScenarioFiles()) {
    // An invalid scenario is skipped, the remaining files are still written, and the exit status
    // becomes 1.
    if (!file.valid) {
      status = 1;
      continue;
    }
    // Binary mode keeps the CR LF ends byte for byte. In text mode on some platforms each "\n"
    // would gain a second CR.
    std::ofstream out(folder / file.name, std::ios::binary);
    out << file.bytes;
    // Closing flushes the stream first, so a failed write is visible in the stream state checked
    // next.
    out.close();
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (folder / file.name).c_str());
      status = 1;
    }
  }
  // 0 only when every scenario was valid and every file was written.
  return status;
}
#endif
