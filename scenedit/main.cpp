// orvane, the scenario editor: `orvane [scenario file]`.
#include "scenedit/startup.h"
#include "toolkit/backends/program_main.h"

int main(int argc, char** argv) {
  const std::string tail = toolkit::CommandTail(argc, argv);
  return toolkit::RunInteractiveProgram(
      [&](toolkit::Machine& machine) { return orvane::RunOrvane(machine, tail); });
}
