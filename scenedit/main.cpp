// orvane, the scenario editor: `orvane [scenario file]`; the file tools
// `orvane --map-png OUT.png [--scale N] FILE` (the map view as a PNG),
// `orvane --terrain FILE` and `orvane --check FILE...`; `--window` shows the
// editor in a window of its own.
#include <iostream>

#include "scenedit/program_info.h"
#include "scenedit/startup.h"
#include "toolkit/backends/program_main.h"

int main(int argc, char** argv) {
  const toolkit::ProgramInfo& program = orvane::OrvaneProgramInfo();
  const toolkit::ParsedOptions parsed = toolkit::ParseOptions(program, argc, argv);
  if (auto status = toolkit::AnswerOptions(program, parsed, std::cout, std::cerr)) return *status;
  if (auto status = orvane::RunFileTool(parsed, std::cout, std::cerr)) return *status;
  const toolkit::ProgramOptions options{parsed.Has("window"), "orvane"};
  const std::string tail = parsed.OperandTail();
  return toolkit::RunInteractiveProgram(
      [&](toolkit::Machine& machine) { return orvane::RunOrvane(machine, tail); }, options);
}
