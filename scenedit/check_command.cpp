/*
 * Implements the --terrain and --check commands. RunScenarioTool decides from the first argument
 * whether one of them was asked for, turns the remaining arguments into scenario places, and
 * dispatches to PrintTerrain or CheckFiles. Both read their places through ReadFile, which prints
 * any read failure on err, and both write results on out. A read failure returns 2, missing
 * terrain or any finding returns 1, and success returns 0.
 */
#include "scenedit/check_command.h"

#include <ostream>

#include "scenedit/check/scenario_check.h"
#include "scenedit/scenario_source.h"
#include "scenedit/terrain/scenario_terrain.h"
#include "toolkit/fatal.h"

namespace orvane {
namespace {

// The scenario's lines, or nullopt after a message naming it on `err`.
std::optional<std::vector<std::string>> ReadFile(const ScenarioPlace& place,
                                                 const toolkit::FileSystem& files,
                                                 std::ostream& err) {
  std::vector<std::string> lines;
  // ReadScenarioLines reports failure by returning a message, so an engaged optional here means
  // the read failed and lines must not be used.
  if (std::optional<std::string> failure = ReadScenarioLines(files, place, lines)) {
    err << "orvane: " << *failure << "\n";
    return std::nullopt;
  }
  return lines;
}

}  // namespace

std::vector<std::string> TerrainLetters(const std::vector<std::string>& lines) {
  const terrain::ScenarioTerrain terrain = terrain::ReadScenarioTerrain(GameIni(lines));
  std::vector<std::string> rows;
  // Without map terrain there are no rows, which PrintTerrain turns into exit status 1.
  if (!terrain.present) return rows;
  for (int row = 0; row < terrain::kSide; ++row) {
    std::string text;
    for (int column = 0; column < terrain::kSide; ++column) {
      // Cells are stored row-major, with index kSide*row+column, so each string holds one map row
      // and row 0 comes first.
      text += terrain::ClassLetter(terrain.ClassAt(terrain::kSide * row + column));
    }
    rows.push_back(text);
  }
  return rows;
}

int PrintTerrain(const ScenarioPlace& place, const toolkit::FileSystem& files, std::ostream& out,
                 std::ostream& err) {
  const std::string fileName = place.Label();
  const std::optional<std::vector<std::string>> lines = ReadFile(place, files, err);
  if (!lines) return 2;
  const std::vector<std::string> rows = TerrainLetters(*lines);
  if (rows.empty()) {
    err << "orvane: " << fileName << ": no terrain ("
        << terrain::ReadScenarioTerrain(GameIni(*lines)).absentReason << ")\n";
    return 1;
  }
  for (const std::string& row : rows) out << row << "\n";
  return 0;
}

int CheckFiles(const std::vector<ScenarioPlace>& places, const toolkit::FileSystem& files,
               std::ostream& out, std::ostream& err) {
  int status = 0;
  for (const ScenarioPlace& place : places) {
    const std::string fileName = place.Label();
    const std::optional<std::vector<std::string>> lines = ReadFile(place, files, err);
    if (!lines) {
      status = 2;
      continue;
    }
    const std::vector<Finding> findings = CheckScenario(*lines, fileName);
    // Each file's findings, already sorted by line, are printed before that file's summary.
    for (const Finding& finding : findings) out << FormatFinding(fileName, finding) << "\n";
    out << FindingSummary(fileName, findings) << "\n";
    // Once a read failure has set 2, later findings never lower it to 1, and notices count as
    // findings. Example: an unreadable first file and a second file with one notice return 2.
    if (!findings.empty() && status == 0) status = 1;
  }
  out.flush();
  return status;
}

std::optional<int> RunScenarioTool(const std::vector<std::string>& arguments,
                                   const toolkit::FileSystem& files, std::ostream& out,
                                   std::ostream& err) {
  if (arguments.empty()) return std::nullopt;
  // Any other first argument, including a plain file name, is left to the editor.
  if (arguments[0] != "--terrain" && arguments[0] != "--check") return std::nullopt;
  // The operands exclude the flag itself. Parse errors are reported before either command checks
  // how many places it got.
  const PlaceList operands =
      PlacesFromArguments(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  if (!operands.error.empty()) {
    err << "orvane: " << operands.error << "\n";
    return 2;
  }
  if (arguments[0] == "--terrain") {
    if (operands.places.size() != 1) {
      err << "orvane: --terrain takes one scenario file\n";
      return 2;
    }
    return PrintTerrain(operands.places[0], files, out, err);
  }
  if (operands.places.empty()) {
    err << "orvane: --check takes one or more scenario files\n";
    return 2;
  }
  return CheckFiles(operands.places, files, out, err);
}

}  // namespace orvane
