// keyecho: shows the KeyCode of every key pressed, one "KEY 0x3B00" line
// each (with a running count), so the terminal key decoding can be checked
// by hand and by the end-to-end tests. "q" twice in a row ends it.
#include <cstdio>

#include "toolkit/backends/program_main.h"

int main() {
  return toolkit::RunInteractiveProgram([](toolkit::Machine& machine) {
    toolkit::Console& console = machine.console;
    console.ApplyVideoMode(1, 7, 0);
    console.PrintLine("keyecho: press keys to see their codes; q twice ends.");
    int count = 0;
    toolkit::KeyCode previous = 0;
    for (;;) {
      toolkit::KeyCode key = console.GetKey();
      char line[40];
      std::snprintf(line, sizeof line, "KEY 0x%04X (%d)", key, ++count);
      console.PrintLine(line);
      if (key == 'q' && previous == 'q') break;
      previous = key;
    }
    return 0;
  });
}
