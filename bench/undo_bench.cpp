// What the undo history costs the scenario editor per key: the snapshot
// taken around every key (BeginStep and EndStep on an unchanged document)
// and one undo with its redo, against drawing the main screen, which most
// keys do anyway. The document is full: 500 entry lines, a unit or a
// structure on many cells. Prints the ratios and the size of one step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "scenedit/document_history.h"
#include "scenedit/main_screen.h"
#include "scenedit/orvane_state.h"
#include "toolkit/backends/headless.h"

namespace {

std::vector<std::string> FullDocument() {
  std::vector<std::string> lines = {"[Atreides]", "Credits=1000", "Brain=Human", "MaxUnit=25",
                                    "[UNITS]"};
  for (int n = 1; lines.size() < 400; ++n) {
    lines.push_back("ID" + std::to_string(100 + n) + "=Atreides,Tank,256," + std::to_string(9 * n) +
                    ",64,Guard");
  }
  lines.push_back("[STRUCTURES]");
  for (int n = 1; lines.size() < 500; ++n) {
    lines.push_back("ID" + std::to_string(600 + n) + "=Atreides,Windtrap,256," +
                    std::to_string(2048 + 20 * n));
  }
  return lines;
}

struct Editor {
  toolkit::HeadlessBackend backend;
  toolkit::Machine machine{backend, toolkit::FileSystem()};
  orvane::OrvaneState state{machine};
  Editor() {
    orvane::LoadDocument(state.document, FullDocument());
    orvane::EvaluateDocument(state.document, state.grid, state.houseFilter);
    machine.console.ApplyVideoMode(1, 7, 9);
  }
};

Editor& Shared() {
  static Editor editor;
  return editor;
}

void BM_MainScreenRedraw(benchmark::State& run) {
  Editor& e = Shared();
  for (auto _ : run) orvane::Redraw(e.state);
}

void BM_StepAroundAKey(benchmark::State& run) {
  Editor& e = Shared();
  for (auto _ : run) {
    orvane::StepMark mark = orvane::BeginStep(e.state);
    orvane::EndStep(e.state, std::move(mark), "bench");
  }
}

void BM_UndoAndRedo(benchmark::State& run) {
  Editor& e = Shared();
  e.state.history.Record(orvane::TakeSnapshot(e.state.document, e.state.grid), "bench");
  for (auto _ : run) {
    orvane::UndoOrRedo(e.state, orvane::kUndoKey);
    orvane::UndoOrRedo(e.state, orvane::kRedoKey);
  }
  e.state.history.Clear();
}

BENCHMARK(BM_MainScreenRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAroundAKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMicrosecond);

// The bytes one step holds: the lines with their text, the derived fields,
// and the grid records that are not blank.
std::size_t StepBytes(const orvane::DocumentSnapshot& snapshot) {
  std::size_t bytes = sizeof snapshot + snapshot.cells.capacity() * sizeof snapshot.cells[0];
  for (const std::string& line : snapshot.document.lines) {
    if (line.capacity() > 15) bytes += line.capacity() + 1;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  std::printf("\nTime against drawing the main screen once (1.00x = as long):\n");
  reporter.PrintRatio("snapshot and compare around one key", "BM_StepAroundAKey",
                      "BM_MainScreenRedraw");
  reporter.PrintRatio("one undo and one redo", "BM_UndoAndRedo", "BM_MainScreenRedraw");
  const Editor& e = Shared();
  const std::size_t bytes = StepBytes(orvane::TakeSnapshot(e.state.document, e.state.grid));
  std::printf("one step of a 500-line document: %zu KiB; 100 steps: %zu KiB\n", bytes / 1024,
              100 * bytes / 1024);
  benchmark::Shutdown();
  return 0;
}
