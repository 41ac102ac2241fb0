// orvane's non-interactive commands:
//   orvane --terrain FILE     the landscape classes of the file's map, 64 lines
//                             of 64 letters (S r D d R k M m x X, B a bloom)
//   orvane --check FILE...    the scenario check's findings, one a line as
//                             "FILE:LINE: warning: text", and a summary per file
// A scenario inside an archive is named by the archive and the member:
// `orvane --check SCENARIO.PAK SCENA001.INI`, and is called
// "SCENARIO.PAK:SCENA001.INI" in what is printed.
// Exit status: --terrain 0, 1 when the file has no terrain (no readable
// Seed= in [MAP]), 2 when it cannot be read; --check 0 when nothing was
// found, 1 when something was, 2 when a file could not be read.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "scenedit/format/scenario_place.h"
#include "toolkit/files.h"

namespace orvane {

int PrintTerrain(const ScenarioPlace& place, const toolkit::FileSystem& files, std::ostream& out,
                 std::ostream& err);
int CheckFiles(const std::vector<ScenarioPlace>& places, const toolkit::FileSystem& files,
               std::ostream& out, std::ostream& err);

// The class letters of a scenario's terrain, row 0 first; empty without terrain.
std::vector<std::string> TerrainLetters(const std::vector<std::string>& lines);

// Runs --terrain or --check when the arguments (without the program's name)
// begin with one of them; nullopt when they ask for the editor.
std::optional<int> RunScenarioTool(const std::vector<std::string>& arguments,
                                   const toolkit::FileSystem& files, std::ostream& out,
                                   std::ostream& err);

}  // namespace orvane
