// orvane, the scenario editor: `orvane [scenario file]`; the file tools
// `orvane --map-png OUT.png [--scale N] FILE` (the map view as a PNG),
// `orvane --terrain FILE` and `orvane --check FILE...`; `--window` shows the
// editor in a window of its own.
#include <iostream>

#include "scenedit/check_command.h"
#include "scenedit/map_png_command.h"
#include "scenedit/startup.h"
#include "toolkit/backends/program_main.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = orvane::RunMapPngCommand(argc, argv)) return *status;
  if (auto status = orvane::RunScenarioTool(std::vector<std::string>(argv + 1, argv + argc),
                                            toolkit::FileSystem(), std::cout, std::cerr)) {
    return *status;
  }
  const toolkit::ProgramOptions options{toolkit::TakeWindowOption(argc, argv), "orvane"};
  const std::string tail = toolkit::CommandTail(argc, argv);
  return toolkit::RunInteractiveProgram(
      [&](toolkit::Machine& machine) { return orvane::RunOrvane(machine, tail); }, options);
}
