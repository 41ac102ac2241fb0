// orvane, the scenario editor: `orvane [scenario file]`, or
// `orvane --map-png OUT.png [--scale N] FILE` to write the map view as a PNG.
#include "scenedit/map_png_command.h"
#include "scenedit/startup.h"
#include "toolkit/backends/program_main.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = orvane::RunMapPngCommand(argc, argv)) return *status;
  const std::string tail = toolkit::CommandTail(argc, argv);
  return toolkit::RunInteractiveProgram(
      [&](toolkit::Machine& machine) { return orvane::RunOrvane(machine, tail); });
}
