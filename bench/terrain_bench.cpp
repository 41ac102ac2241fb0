// The terrain and the scenario check against plain baselines, in one run:
// generating a landscape and checking a sample scenario against evaluating
// the same document (what every load of the editor does), and the map view
// with the terrain against the plain map view.
#include <benchmark/benchmark.h>

#include "scenedit/check/scenario_check.h"
#include "scenedit/map/map_picture.h"
#include "scenedit/terrain/terrain_generator.h"

#define SAMPLE_SCENARIOS_NO_MAIN
#include "tools/sample_scenarios.cpp"

namespace {

orvane::ScenarioDocument SampleDocument() {
  orvane::ScenarioDocument document;
  for (const SampleFile& file : SampleScenarioFiles()) {
    if (file.name == "SCENA004.INI") {
      document.fileName = file.name;
      orvane::LoadDocument(document, file.bytes);
    }
  }
  return document;
}

std::vector<std::string> SampleLines() {
  const orvane::ScenarioDocument document = SampleDocument();
  std::vector<std::string> lines;
  for (int n = 1; n <= document.lineCount; ++n) lines.push_back(document.Line(n));
  return lines;
}

void BM_BaselineEvaluateDocument(benchmark::State& state) {
  orvane::ScenarioDocument document = SampleDocument();
  for (auto _ : state) {
    orvane::MapGrid grid;
    std::int16_t filter = 0;
    benchmark::DoNotOptimize(orvane::EvaluateDocument(document, grid, filter));
  }
}
BENCHMARK(BM_BaselineEvaluateDocument);

void BM_GenerateTerrain(benchmark::State& state) {
  std::uint16_t seed = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvane::terrain::GenerateTerrain(seed));
    seed = static_cast<std::uint16_t>((seed + 97) & 0x7FFF);
  }
}
BENCHMARK(BM_GenerateTerrain);

void BM_CheckScenario(benchmark::State& state) {
  const std::vector<std::string> lines = SampleLines();
  for (auto _ : state) benchmark::DoNotOptimize(orvane::CheckScenario(lines, "SCENA004.INI"));
}
BENCHMARK(BM_CheckScenario);

void BM_MapViewPlain(benchmark::State& state) {
  const orvane::ScenarioDocument document = SampleDocument();
  for (auto _ : state) benchmark::DoNotOptimize(orvane::ComposeMapView(document, false));
}
BENCHMARK(BM_MapViewPlain);

void BM_MapViewWithTerrain(benchmark::State& state) {
  const orvane::ScenarioDocument document = SampleDocument();
  for (auto _ : state) benchmark::DoNotOptimize(orvane::ComposeMapView(document, true));
}
BENCHMARK(BM_MapViewWithTerrain);

}  // namespace

BENCHMARK_MAIN();
