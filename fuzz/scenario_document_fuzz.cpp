// Fuzz target: scenario file bytes through loading, evaluation, the line
// operations and saving. Any crash, sanitizer report or broken invariant is
// a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenedit/format/scenario_document.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The invariants every evaluation must leave behind.
void CheckEvaluated(const orvane::ScenarioDocument& document, const orvane::MapGrid& grid,
                    const orvane::EvaluationResult& result) {
  using namespace orvane;
  Require(grid.Record(0) == MapCell{});
  if (result.strange) {
    Require(result.messages.size() == 2);
    return;
  }
  for (int k = 1; k <= kSectionCount; ++k) {
    const SectionInfo& a = document.sections[static_cast<std::size_t>(k)];
    if (!a.present) {
      Require(a.headerLine == 0 && a.lastLine == 0 && a.entryCount == 0);
      continue;
    }
    Require(1 <= a.headerLine && a.headerLine <= a.lastLine && a.lastLine <= document.lineCount);
    Require(a.entryCount == a.lastLine - a.headerLine);
    for (int m = k + 1; m <= kSectionCount; ++m) {
      const SectionInfo& b = document.sections[static_cast<std::size_t>(m)];
      if (b.present) Require(a.lastLine < b.headerLine || b.lastLine < a.headerLine);
    }
  }
  for (int h = 1; h <= 4; ++h) {
    const HouseSettings& house = document.houses[static_cast<std::size_t>(h)];
    const SectionInfo& section = document.sections[static_cast<std::size_t>(h)];
    Require(house.brain.size() == 5);
    for (std::int16_t line :
         {house.quotaLine, house.creditsLine, house.brainLine, house.maxUnitLine}) {
      Require(line == 0 || (line > section.headerLine && line <= section.lastLine));
    }
  }
  Require(document.humanHouse >= 0 && document.humanHouse <= 3);
  for (int n = 1; n <= kCellCount; ++n) {
    const MapCell& cell = grid.Record(n);
    if (cell.Fline != 0) {
      Require(cell.Fline >= 1 && cell.Fline <= document.lineCount);
      Require(cell.Fwho >= 1 && cell.Fwho <= 5);
      Require(cell.Ftype >= 1 && cell.Ftype <= 3);
    }
    Require(cell.Fpart >= 0 && cell.Fpart <= kCellCount);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ScenarioDocument document;
  document.fileName = "FUZZ.INI";
  if (!LoadDocument(document, bytes).ok) {
    Require(document.lineCount == 0);
    return 0;
  }
  MapGrid grid;
  std::int16_t houseFilter = 0;
  // Evaluation only reads the lines: what would be saved stays the same.
  const std::string saved = SaveDocument(document);
  CheckEvaluated(document, grid, EvaluateDocument(document, grid, houseFilter));
  Require(SaveDocument(document) == saved);

  // Loading the saved bytes again gives the same lines, and saving those
  // gives the same bytes.
  ScenarioDocument again;
  Require(LoadDocument(again, saved).ok);
  Require(again.lineCount == document.lineCount);
  Require(SaveDocument(again) == saved);

  // Line operations driven by the first bytes, then evaluation once more.
  const int count = document.lineCount;
  const int position = size > 0 ? data[0] % (count + 2) : 0;
  const int insert = size > 1 ? data[1] % 40 : 0;
  const bool inserted = InsertLines(document, position, insert).ok;
  Require(inserted == (position >= 1 && position <= count + 1 && count + insert <= kMaxLines));
  Require(document.lineCount == count + (inserted ? insert : 0));
  const int before = document.lineCount;
  const bool deleted = DeleteLine(document, position).ok;
  Require(document.lineCount == before - (deleted ? 1 : 0));
  for (int n = document.lineCount + 1; n <= kMaxLines; ++n) Require(document.Line(n).empty());
  CheckEvaluated(document, grid, EvaluateDocument(document, grid, houseFilter));
  return 0;
}
