// tavrik, the save-game editor: edits the units and buildings of a saved
// game of Vorn ][ in place.
#include <iostream>
#include <string>

#include "saveedit/program_info.h"
#include "saveedit/startup.h"
#include "toolkit/backends/program_main.h"

int main(int argc, char** argv) {
  const toolkit::ProgramInfo& program = tavrik::TavrikProgramInfo();
  const toolkit::ParsedOptions parsed = toolkit::ParseOptions(program, argc, argv);
  if (auto status = toolkit::AnswerOptions(program, parsed, std::cout, std::cerr)) return *status;
  const toolkit::ProgramOptions options{parsed.Has("window"), "tavrik"};
  const std::string tail = parsed.OperandTail();
  // A save file that is not there is said plainly, before the screen changes.
  if (auto note = tavrik::MissingSaveFileNote(toolkit::FileSystem(), tail)) {
    std::cerr << *note << std::endl;
    return 1;
  }
  return toolkit::RunInteractiveProgram(
      [&tail](toolkit::Machine& machine) { return tavrik::RunTavrik(machine, tail); }, options);
}
