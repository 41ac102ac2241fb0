#!/usr/bin/env python3
"""orvane's start-up to its first full screen against a plain C floor.

Both run in a fresh pseudo-terminal of 80 x 25 with TERM=xterm-256color,
in alternation (alternate.py): orvane on a sample scenario named on the
command line (the folder scripts/make-sample.sh writes), and
bench/first_screen_floor.c, which writes one 80 x 25 coloured screen of the
same layout the way a plain C program would. The clock stops when each has
written the last bytes of its first full screen: the blank bottom row and
the hidden cursor that end both (orvane's main screen, the floor's copy).

Usage: python3 bench/startup_ratio.py BUILD_DIR [ROUNDS]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import alternate  # noqa: E402

# The last bytes of the first screen: row 25 (blank) and the cursor hidden.
MARKER = b"\x1b[25H" + b" " * 80 + b"\x1b[?25l"


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: %s BUILD_DIR [ROUNDS]" % sys.argv[0])
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    orvane = os.path.join(build, "scenedit", "orvane")
    floor = os.path.join(build, "bench", "first_screen_floor")
    for program in (orvane, floor):
        if not os.access(program, os.X_OK):
            sys.exit("%s is not built" % program)
    env = {k: v for k, v in os.environ.items()
           if k not in ("COLORTERM", "TMUX", "STY", "VORN_GRAPHICS", "KITTY_WINDOW_ID")}
    env["TERM"] = "xterm-256color"
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([os.path.join(root, "scripts", "make-sample.sh"), build, folder],
                       check=True, stdout=subprocess.DEVNULL)
        contenders = {
            "orvane": lambda: alternate.run_until_output(
                [orvane, "SCENA004.INI"], MARKER, cwd=folder, env=env),
            "floor": lambda: alternate.run_until_output([floor], MARKER, cwd=folder, env=env),
        }
        times = alternate.alternate(contenders, rounds)
    print("first full screen, 80 x 25 (medians of %d alternated runs): orvane %.1f ms, "
          "C floor %.1f ms" % (rounds, times["orvane"] * 1000, times["floor"] * 1000))
    alternate.print_ratio("orvane start-up / C floor (target 2x)", times["orvane"], times["floor"])


if __name__ == "__main__":
    main()
