// Fuzz target: scenario file text through the game's reading of it, the
// terrain (seed, blooms, fields, playable area) and the scenario check.
// Any crash or sanitizer report is a finding, and so is a finding that
// names a line the file does not have or a class outside the game's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "scenedit/check/scenario_check.h"
#include "scenedit/terrain/scenario_terrain.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else if (data[i] != '\r') {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  const terrain::ScenarioTerrain terrain = terrain::ReadScenarioTerrain(GameIni(lines));
  if (terrain.present) {
    for (int cell = 0; cell < terrain::kCells; ++cell) {
      const int landscape = terrain.ClassAt(cell);
      Require((landscape >= 0 && landscape <= 9) || landscape == terrain::kClassBloom);
    }
  }
  const std::vector<Finding> findings = CheckScenario(lines, "SCENA008.INI");
  const int last = static_cast<int>(lines.size());
  for (const Finding& finding : findings) {
    Require(finding.line >= 1 && (finding.line <= last || finding.line == 501));
    Require(!finding.text.empty());
  }
  return 0;
}
