// keyecho: shows the KeyCode of every key pressed, one "KEY 0x3B00" line
// each (with a running count), so the terminal key decoding can be checked
// by hand and by the end-to-end tests. "q" twice in a row ends it.
//
// An optional argument names a video mode (1..5): the screen is then
// switched to it and painted bright white on blue, the way the save
// editor's menu paints every mode, graphics modes included, so the
// terminal's picture of such a screen can be checked as well.
#include <cstdio>
#include <cstdlib>

#include "toolkit/backends/program_main.h"
#include "toolkit/video.h"

int main(int argc, char** argv) {
  const int mode = argc > 1 ? std::atoi(argv[1]) : 0;
  if (argc > 1 && !toolkit::ValidVideoModeIndex(mode)) {
    std::fprintf(stderr, "usage: keyecho [video mode 1..5]\n");
    return 2;
  }
  return toolkit::RunInteractiveProgram([mode](toolkit::Machine& machine) {
    toolkit::Console& console = machine.console;
    if (mode == 0) {
      console.ApplyVideoMode(1, 7, 0);
    } else {
      console.ApplyVideoMode(mode, 15, 1);
      console.Color(15, 1);
      console.Cls();
    }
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
