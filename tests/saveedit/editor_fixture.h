// A save editor on the headless backend with a crafted save game in memory,
// for the screen tests of the list editors and the bulk commands.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "saveedit/operations.h"
#include "saveedit/tavrik_state.h"
#include "toolkit/backends/headless.h"
#include "toolkit/cp437.h"
#include "toolkit/machine.h"

namespace tavrik::testing {

inline UnitRecord MakeUnit(int type, int house, int hits, int seq1 = 0, int seq2 = 0,
                           int house1 = 0, int house2 = 0) {
  UnitRecord r;
  for (std::size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<std::uint8_t>(i % 7);
  r.bytes[2] = static_cast<std::uint8_t>(seq1);
  r.SetTypeNum(static_cast<std::uint8_t>(type));
  r.SetHouseID0(static_cast<std::uint8_t>(house));
  r.bytes[11] = static_cast<std::uint8_t>(house1);
  r.bytes[13] = static_cast<std::uint8_t>(seq2);
  r.bytes[15] = static_cast<std::uint8_t>(house2);
  r.SetHits(static_cast<std::int16_t>(hits));
  return r;
}

inline BuildingRecord MakeBuilding(int type, int house, int hits, int seq1 = 0) {
  BuildingRecord r;
  for (std::size_t i = 0; i < r.bytes.size(); ++i) r.bytes[i] = static_cast<std::uint8_t>(i % 5);
  r.bytes[0] = static_cast<std::uint8_t>(seq1);
  r.SetTypeNum(static_cast<std::uint8_t>(type));
  r.SetHouseID0(static_cast<std::uint8_t>(house));
  r.SetHits(static_cast<std::int16_t>(hits));
  return r;
}

// The headless backend that can also keep, at each Present (each key read),
// the screen and the cells marked changed since the Present before.
class RecordingBackend : public toolkit::HeadlessBackend {
 public:
  struct Frame {
    std::vector<toolkit::Cell> cells;  // row by row
    std::vector<bool> damaged;
  };
  void Present(toolkit::Display& display) override {
    if (recordFrames) {
      Frame frame;
      for (int r = 1; r <= display.Rows(); ++r) {
        for (int c = 1; c <= display.Columns(); ++c) {
          frame.cells.push_back(display.At(r, c));
          frame.damaged.push_back(display.Damaged(r, c));
        }
      }
      frames.push_back(std::move(frame));
    }
    HeadlessBackend::Present(display);
  }
  bool recordFrames = false;
  std::vector<Frame> frames;
};

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() : dir_(MakeDir()), machine_(backend_, toolkit::FileSystem(dir_)), state_(machine_) {
    state_.SaveFileName = "_SAVE001.DAT";
    state_.SelectedHouse = 1;
    state_.VideoModeIndex = 1;
  }
  ~EditorTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void AddUnit(const UnitRecord& r) { state_.game.units.EditCopy[++state_.game.units.count] = r; }
  void AddBuilding(const BuildingRecord& r) {
    state_.game.buildings.EditCopy[++state_.game.buildings.count] = r;
  }

  // Runs a command with the keys given so far; the script must end it.
  void Run(const std::function<void(TavrikState&)>& command) {
    try {
      command(state_);
    } catch (const toolkit::ScriptExhausted&) {
      ADD_FAILURE() << "key script ran dry; screen:\n" << Screen();
    }
  }

  std::string Row(int row) const { return machine_.display.TextRow(row); }
  // Columns first..last (1-based) of a row, as UTF-8.
  std::string Cols(int row, int first, int last) const {
    std::string text;
    for (int c = first; c <= last; ++c) {
      text += toolkit::Cp437ToUtf8(machine_.display.At(row, c).ch);
    }
    return text;
  }
  std::string Screen() const { return machine_.display.Text(); }
  const toolkit::Cell& At(int row, int column) const { return machine_.display.At(row, column); }
  // The screen as it stood when the n-th key (0-based) was read.
  const std::string& ScreenAtKey(std::size_t n) const { return backend_.screens.at(n); }
  // Row `row` (1-based) of the screen as it stood when the n-th key was read.
  std::string RowAtKey(std::size_t n, int row) const {
    const std::string& screen = ScreenAtKey(n);
    std::size_t start = 0;
    for (int r = 1; r < row && start != std::string::npos; ++r) {
      start = screen.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "";
    return screen.substr(start, screen.find('\n', start) - start);
  }

  UnitRecord& Unit(int n) { return state_.game.units.EditCopy[n]; }
  BuildingRecord& Building(int n) { return state_.game.buildings.EditCopy[n]; }

  static std::filesystem::path MakeDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("tavrik-editors-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    return dir;
  }

  std::filesystem::path dir_;
  RecordingBackend backend_;
  toolkit::Machine machine_;
  TavrikState state_;
};

}  // namespace tavrik::testing
