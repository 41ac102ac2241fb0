// tavrik, the save-game editor: edits the units and buildings of a saved
// game of Vorn ][ in place.
#include <string>

#include "saveedit/startup.h"
#include "toolkit/backends/program_main.h"

int main(int argc, char** argv) {
  const toolkit::ProgramOptions options{toolkit::TakeWindowOption(argc, argv), "tavrik"};
  const std::string tail = toolkit::CommandTail(argc, argv);
  return toolkit::RunInteractiveProgram(
      [&tail](toolkit::Machine& machine) { return tavrik::RunTavrik(machine, tail); }, options);
}
