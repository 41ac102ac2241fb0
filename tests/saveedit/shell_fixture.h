// Shared fixture of the save editor's shell tests: a private folder with
// small save games, the program run in-process on the headless backend.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "saveedit/startup.h"
#include "toolkit/backends/headless.h"
#include "toolkit/cp437.h"
#include "toolkit/machine.h"
#include "toolkit/text.h"

namespace tavrik::testing {

using Bytes = std::vector<std::uint8_t>;

// A save game in the game's chunked layout with `units` unit slots and
// `buildings` building slots; unit k has hit points 10 * k, building k
// 100 + k, and every slot byte a value that shows where it came from.
inline Bytes MakeSave(const std::string& comment, int units, int buildings) {
  Bytes file;
  // Byte by byte: a range insert from a string literal into the growing
  // vector trips g++ 12's -Wstringop-overflow (a false alarm on the
  // reallocating path), and the tags are four bytes.
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(t[i]));
  };
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<std::uint8_t>(v >> s));
  };
  tag("FORM");
  be32(0);
  tag("SCEN");
  tag("NAME");
  be32(50);
  Bytes name(50, 0);
  for (std::size_t i = 0; i < comment.size() && i < 50; ++i) name[i] = comment[i];
  file.insert(file.end(), name.begin(), name.end());
  tag("UNIT");
  be32(static_cast<std::uint32_t>(units * 128));
  std::size_t unitSlots = file.size() - 2;
  file.resize(unitSlots + units * 128 + 2, 0);
  for (int k = 0; k < units; ++k) {
    std::uint8_t* slot = &file[unitSlots + k * 128];
    for (int i = 18; i < 128; ++i) slot[i] = static_cast<std::uint8_t>(k + i);
    slot[2] = static_cast<std::uint8_t>(k + 1);
    slot[4] = static_cast<std::uint8_t>(k % 18);
    slot[10] = static_cast<std::uint8_t>(k % 5);
    slot[16] = static_cast<std::uint8_t>((10 * (k + 1)) & 0xFF);
    slot[17] = static_cast<std::uint8_t>((10 * (k + 1)) >> 8);
  }
  tag("BLDG");
  be32(static_cast<std::uint32_t>(buildings * 88 + 2));
  std::size_t buildingSlots = file.size();
  file.resize(buildingSlots + buildings * 88 + 2, 0);
  for (int k = 0; k < buildings; ++k) {
    std::uint8_t* slot = &file[buildingSlots + k * 88];
    for (int i = 16; i < 88; ++i) slot[i] = static_cast<std::uint8_t>(200 - k - i);
    slot[0] = static_cast<std::uint8_t>(k + 1);
    slot[2] = static_cast<std::uint8_t>(k % 19);
    slot[8] = static_cast<std::uint8_t>(k % 5);
    slot[14] = static_cast<std::uint8_t>(100 + k + 1);
  }
  tag("MAP ");
  be32(2000);
  file.resize(file.size() + 2000, 7);
  std::uint32_t length = static_cast<std::uint32_t>(file.size() - 8);
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  return file;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("tavrik-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path Path(const std::string& name) const { return folder_ / name; }

  void WriteFile(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& name, const std::string& text) const {
    WriteFile(name, Bytes(text.begin(), text.end()));
  }
  Bytes ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string ReadText(const std::string& name) const {
    Bytes b = ReadFile(name);
    return std::string(b.begin(), b.end());
  }

  // A fresh machine over the folder with `keys` scripted.
  std::unique_ptr<toolkit::Machine> NewMachine(std::initializer_list<toolkit::KeyCode> keys = {}) {
    backend_ = std::make_unique<toolkit::HeadlessBackend>(keys);
    return std::make_unique<toolkit::Machine>(*backend_, toolkit::FileSystem(folder_));
  }

  // Runs the whole program with the scripted keys; true when it ended by
  // itself (quit), false when the script ran dry first.
  bool Run(std::initializer_list<toolkit::KeyCode> keys, const std::string& tail = "") {
    machine_ = NewMachine(keys);
    try {
      status_ = RunTavrik(*machine_, tail);
      return true;
    } catch (const toolkit::ScriptExhausted&) {
      return false;
    }
  }

  std::string Row(int row) const { return machine_->display.TextRow(row); }
  std::string Screen() const { return machine_->display.Text(); }
  static std::string U(std::string_view cp437) { return toolkit::Cp437ToUtf8(cp437); }

  std::filesystem::path folder_;
  std::unique_ptr<toolkit::HeadlessBackend> backend_;
  std::unique_ptr<toolkit::Machine> machine_;
  int status_ = -1;
};

}  // namespace tavrik::testing
