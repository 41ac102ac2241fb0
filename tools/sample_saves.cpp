// Writes sample save games of the game's own layout into a folder, for
// trying the save editor and for its tests:
//
//   sample_saves FOLDER [DATA_FOLDER]
//
// Each save is an IFF-style file: "FORM", a big-endian length, "SCEN", then
// chunks (4-byte tag, big-endian 32-bit length, data): "NAME" (the 50-byte
// comment, which lands at offset 20), "INFO", "PLYR", "UNIT" (128-byte unit
// records), "BLDG" (88-byte structure records), "MAP " and "TEAM". The
// chunk lengths are chosen so that the editor's slot counts come out as the
// number of records written. The help documents of DATA_FOLDER (the
// project's data/ folder by default) are copied beside the saves, and a
// settings file with the default settings is written.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Tag(Bytes& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}
void BigEndian32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}
void Chunk(Bytes& out, const char* tag, const Bytes& data) {
  Tag(out, tag);
  BigEndian32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}
void Little16(Bytes& out, std::size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// A small deterministic generator, so the samples are the same every time.
struct Dice {
  std::uint32_t state;
  int Roll(int below) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(below));
  }
};

struct Unit {
  int type, house, hits;
};
struct Structure {
  int type, house, hits;
};

struct SavePlan {
  const char* fileName;
  const char* comment;
  std::uint32_t seed;
  std::vector<Unit> units;
  std::vector<Structure> structures;
};

// The unit chunk as the editor sees it: slot k starts 6 bytes after the
// marker, i.e. 2 bytes before the chunk data, so the chunk holds 128 bytes
// per unit and the first two bytes of slot 1 are the end of the length.
Bytes UnitChunkData(const std::vector<Unit>& units, Dice& dice) {
  Bytes slots(units.size() * 128 + 2, 0);
  for (std::size_t k = 0; k < units.size(); ++k) {
    std::size_t s = k * 128;
    const Unit& u = units[k];
    slots[s + 0] = 0x01;
    slots[s + 1] = 0x00;
    slots[s + 2] = static_cast<std::uint8_t>(k + 1);  // Sequence1
    slots[s + 3] = static_cast<std::uint8_t>(dice.Roll(4));
    slots[s + 4] = static_cast<std::uint8_t>(u.type);
    for (int i = 5; i <= 9; ++i) slots[s + i] = static_cast<std::uint8_t>(dice.Roll(64));
    slots[s + 10] = static_cast<std::uint8_t>(u.house);  // HouseID0
    slots[s + 11] = static_cast<std::uint8_t>(u.house);  // HouseID1
    slots[s + 12] = 0;
    slots[s + 13] = static_cast<std::uint8_t>(units.size() - k);  // Sequence2
    slots[s + 14] = static_cast<std::uint8_t>(dice.Roll(3));
    slots[s + 15] = static_cast<std::uint8_t>(u.house);  // HouseID2
    Little16(slots, s + 16, u.hits);
    Little16(slots, s + 18, 100 + dice.Roll(3000));  // x position
    Little16(slots, s + 20, 100 + dice.Roll(3000));  // y position
    for (int i = 22; i < 40; ++i) slots[s + i] = static_cast<std::uint8_t>(dice.Roll(8));
  }
  // Chunk data = slot bytes from offset 2 on (the first two overlap the length).
  return Bytes(slots.begin() + 2, slots.end());
}

// Structure slots start right at the chunk data; two bytes follow the last.
Bytes StructureChunkData(const std::vector<Structure>& structures, Dice& dice) {
  Bytes data(structures.size() * 88 + 2, 0);
  for (std::size_t k = 0; k < structures.size(); ++k) {
    std::size_t s = k * 88;
    const Structure& b = structures[k];
    data[s + 0] = static_cast<std::uint8_t>(k + 1);  // Sequence1
    data[s + 2] = static_cast<std::uint8_t>(b.type);
    data[s + 4] = static_cast<std::uint8_t>(dice.Roll(64));  // cell column
    data[s + 6] = static_cast<std::uint8_t>(dice.Roll(64));  // cell row
    data[s + 8] = static_cast<std::uint8_t>(b.house);
    Little16(data, s + 14, b.hits);
    for (int i = 20; i < 32; ++i) data[s + i] = static_cast<std::uint8_t>(dice.Roll(5));
  }
  return data;
}

Bytes BuildSave(const SavePlan& plan) {
  Dice dice{plan.seed};
  Bytes body;
  Tag(body, "SCEN");
  Bytes name(50, 0);
  std::string comment = plan.comment;
  for (std::size_t i = 0; i < comment.size() && i < 49; ++i) name[i] = comment[i];
  Chunk(body, "NAME", name);
  Bytes info(24, 0);
  for (auto& b : info) b = static_cast<std::uint8_t>(dice.Roll(16));
  Chunk(body, "INFO", info);
  Bytes players(6 * 40, 0);
  for (int p = 0; p < 6; ++p) {
    players[p * 40] = static_cast<std::uint8_t>(p);
    Little16(players, p * 40 + 2, 1000 + dice.Roll(9000));  // credits
  }
  Chunk(body, "PLYR", players);
  Chunk(body, "UNIT", UnitChunkData(plan.units, dice));
  Chunk(body, "BLDG", StructureChunkData(plan.structures, dice));
  Bytes map(64 * 64 * 2, 0);
  for (std::size_t i = 0; i < map.size(); i += 2) map[i] = static_cast<std::uint8_t>(dice.Roll(32));
  Chunk(body, "MAP ", map);
  Bytes teams(16 * 6, 0);
  for (auto& b : teams) b = static_cast<std::uint8_t>(dice.Roll(8));
  Chunk(body, "TEAM", teams);
  Bytes file;
  Tag(file, "FORM");
  BigEndian32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<Unit> Army(std::uint32_t seed, int count, const std::vector<int>& houses) {
  Dice dice{seed};
  static const int kTypes[] = {2, 3, 4, 5, 9, 10, 13, 14, 15, 16, 17, 7, 11, 12, 0, 1, 6, 8};
  static const int kHits[] = {50,  100, 60, 90,  200, 300, 100, 120, 130,
                              150, 150, 80, 400, 250, 100, 80,  40,  100};
  std::vector<Unit> units;
  for (int i = 0; i < count; ++i) {
    int t = dice.Roll(14);
    int hits = kHits[t] - dice.Roll(kHits[t] / 2);
    units.push_back({kTypes[t], houses[dice.Roll(static_cast<int>(houses.size()))], hits});
  }
  units.push_back({25, 5, 1000});  // a sandworm with no house name
  return units;
}

std::vector<Structure> Base(std::uint32_t seed, int count, const std::vector<int>& houses) {
  Dice dice{seed};
  static const int kHits[] = {20,  20,  1000, 350, 200, 400, 400, 400, 400, 200,
                              300, 500, 450,  200, 50,  200, 250, 150, 500};
  std::vector<Structure> structures;
  for (int i = 0; i < count; ++i) {
    int t = i < 3 ? 8 + i : dice.Roll(19);
    int hits = kHits[t] - dice.Roll(kHits[t] / 3 + 1);
    structures.push_back({t, houses[dice.Roll(static_cast<int>(houses.size()))], hits});
  }
  return structures;
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: sample_saves FOLDER [DATA_FOLDER]\n";
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::vector<SavePlan> saves = {
      {"_SAVE000.DAT", "Atreides, level 2: first harvest", 11, Army(1, 12, {1, 1, 1, 0}),
       Base(2, 9, {1, 1, 0})},
      {"_SAVE001.DAT", "Ordos vs Harkonnen - spice war at the ridge", 22, Army(3, 40, {2, 0, 3}),
       Base(4, 30, {2, 0, 0, 3})},
      {"_SAVE002.DAT", "Harkonnen last stand, Sardaukar at the gate", 33, Army(5, 64, {0, 4, 4, 1}),
       Base(6, 45, {0, 4, 1})},
  };
  for (const SavePlan& save : saves) {
    if (!WriteFile(folder / save.fileName, BuildSave(save))) {
      std::cerr << "cannot write " << (folder / save.fileName).string() << "\n";
      return 1;
    }
  }
  if (!WriteFile(
          folder / "VORN2ED.CFG",
          Bytes{' ',  '1',  ' ', '\r', '\n', ' ',  '1', ' ', '\r', '\n', ' ',  '0', ' ', '\r',
                '\n', ' ',  '0', ' ',  '\r', '\n', ' ', '0', ' ',  '\r', '\n', ' ', '1', ' ',
                '\r', '\n', ' ', '3',  '2',  '0',  '0', '0', ' ',  '\r', '\n', ' ', '1', ' ',
                '\r', '\n', ' ', '3',  '2',  '0',  '0', '0', ' ',  '\r', '\n'})) {
    std::cerr << "cannot write the settings file\n";
    return 1;
  }
  std::filesystem::path data =
      argc > 2 ? std::filesystem::path(argv[2])
               : std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
  for (const char* doc : {"Menu.Hlp", "Unit.Hlp", "Building.Hlp", "SaveEdit.Doc"}) {
    if (std::filesystem::exists(data / doc)) {
      std::filesystem::copy_file(data / doc, folder / doc,
                                 std::filesystem::copy_options::overwrite_existing, error);
    }
  }
  std::cout << "wrote " << saves.size() << " saves to " << folder.string() << "\n";
  return 0;
}
