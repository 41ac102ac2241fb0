// A scenario editor on the headless backend over its own temporary folder,
// with helpers to write files and read the screen back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "scenedit/main_screen.h"
#include "scenedit/orvane_state.h"
#include "scenedit/startup.h"
#include "toolkit/backends/headless.h"
#include "toolkit/cp437.h"
#include "toolkit/machine.h"

namespace orvane::testing {

// A document loaded from `lines` and evaluated once (house filter 0).
inline ScenarioDocument Evaluated(const std::vector<std::string>& lines) {
  ScenarioDocument document;
  EXPECT_TRUE(LoadDocument(document, lines));
  MapGrid grid;
  std::int16_t filter = 0;
  EvaluateDocument(document, grid, filter);
  return document;
}

// The document's lines 1..lineCount.
inline std::vector<std::string> Lines(const ScenarioDocument& document) {
  std::vector<std::string> lines;
  for (int n = 1; n <= document.lineCount; ++n) lines.push_back(document.Line(n));
  return lines;
}

// A small scenario: two human-readable house sections (Atreides human),
// a CHOAM section, five units and two structures.
inline const std::vector<std::string> kSampleLines = {
    "[BASIC]",                                   // 1
    "LosePicture=LOSTBILD.WSA",                  // 2
    "",                                          // 3
    "[Atreides]",                                // 4
    "Quota=0",                                   // 5
    "Credits=1000",                              // 6
    "Brain=Human",                               // 7
    "MaxUnit=25",                                // 8
    "",                                          // 9
    "[Ordos]",                                   // 10
    "Quota=1500",                                // 11
    "Credits=500",                               // 12
    "Brain=CPU",                                 // 13
    "MaxUnit=30",                                // 14
    "",                                          // 15
    "[CHOAM]",                                   // 16
    "Tank=5",                                    // 17
    "",                                          // 18
    "[UNITS]",                                   // 19
    "ID003=Ordos,Trike,256,100,64,Guard",        // 20
    "ID001=Atreides,Tank,256,200,64,Guard",      // 21
    "ID002=Atreides,Quad,256,300,64,Guard",      // 22
    "ID004=Harkonnen,Tank,256,400,64,Hunt",      // 23
    "ID005=ordos,Harvester,256,500,64,Harvest",  // 24
    "",                                          // 25
    "[STRUCTURES]",                              // 26
    "GEN1000=Atreides,Wall",                     // 27
    "ID006=Atreides,Const Yard,256,1100",        // 28
};

inline std::string JoinLines(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    std::string templ = (std::filesystem::temp_directory_path() / "orvane-app-XXXXXX").string();
    folder_ = ::mkdtemp(templ.data());
    machine_ = std::make_unique<toolkit::Machine>(backend_, toolkit::FileSystem(folder_));
  }
  ~AppTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool FileExists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }
  void WriteSample(const std::string& name = "SCENA001.INI") const {
    WriteFile(name, JoinLines(kSampleLines));
  }

  // Runs the whole program until it ends (its exit status) or the key
  // script runs dry (-1; the screen then shows what waited for a key).
  int RunProgram(std::string_view commandTail) {
    try {
      return RunOrvane(*machine_, commandTail);
    } catch (const toolkit::ScriptExhausted&) {
      return -1;
    }
  }

  // A state whose document `name` has been loaded and drawn once.
  OrvaneState& LoadedState(const std::string& name = "SCENA001.INI") {
    state_ = std::make_unique<OrvaneState>(*machine_);
    state_->document.fileName = name;
    machine_->console.ApplyVideoMode(1, 7, 9);
    LoadSequence(*state_, /*firstEntry=*/true);
    Redraw(*state_);
    return *state_;
  }
  // Carries out one key with the scripted answers that follow it, then
  // draws the main screen again as the loop would.
  MainKeyResult Press(toolkit::KeyCode key) {
    MainKeyResult result = DispatchKey(*state_, key);
    if (result == MainKeyResult::kRedraw) Redraw(*state_);
    return result;
  }

  // Screen row as UTF-8 without trailing blanks.
  std::string Row(int row) const {
    std::string text = machine_->display.TextRow(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  std::string Screen() const { return machine_->display.Text(); }

  std::filesystem::path folder_;
  toolkit::HeadlessBackend backend_;
  std::unique_ptr<toolkit::Machine> machine_;
  std::unique_ptr<OrvaneState> state_;
};

// An 80-column row of blanks with texts placed at 1-based columns, as
// UTF-8 without trailing blanks (texts given in code page 437).
struct RowBuilder {
  std::string cells = std::string(80, ' ');
  RowBuilder& At(int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size() && column - 1 + i < cells.size(); ++i) {
      cells[column - 1 + i] = text[i];
    }
    return *this;
  }
  std::string Utf8() const {
    std::string text = cells;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return toolkit::Cp437ToUtf8(text);
  }
};

}  // namespace orvane::testing
