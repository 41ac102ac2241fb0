// `orvane --map-png OUT.png [--scale N] [--with-terrain] FILE`: writes the
// map view of a scenario file as a PNG, without opening a screen; with
// --with-terrain the view shows the terrain, as T shows it in the map. A
// scenario inside an archive is named by both: `... SCENARIO.PAK SCENA001.INI`.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvane {

struct MapPngRequest {
  std::string output;                // the PNG to write
  std::vector<std::string> sources;  // what to draw: the file, or an archive and a member
  int scale = 1;                     // 1..4, pixel-doubled
  bool withTerrain = false;          // the terrain under the map
};

// The command line's request, or why it is not a valid one. `wanted` is
// false when the arguments do not ask for the export at all.
struct MapPngArguments {
  bool wanted = false;
  MapPngRequest request;
  std::string error;
};
MapPngArguments ParseMapPngArguments(const std::vector<std::string>& arguments);

// Reads the scenario, composes its map view and writes the PNG. Returns the
// exit status: 0 when written, 1 with a message on `errors` otherwise.
int ExportMapPng(const MapPngRequest& request, std::ostream& errors);

// For main(): the exit status when the arguments (without the program's
// name) ask for the export, after running it or reporting a usage error on
// `errors`; nullopt when they do not.
std::optional<int> RunMapPngCommand(const std::vector<std::string>& arguments,
                                    std::ostream& errors);

}  // namespace orvane
