#!/usr/bin/env python3
"""Instructions per key in orvane's map view, counted by callgrind.

The real program with the real terminal backend: orvane runs under
`valgrind --tool=callgrind` in a pseudo-terminal (TERM=xterm-256color) on a
sample scenario, opens the map (Alt-M), answers the terminal's graphics
questions as a terminal without pictures does, and then gets N keys, one at
a time, each sent when the program has written everything for the one
before; at the end SIGTERM stops it (callgrind still writes its totals).
Two runs differ only in the N keys, so

    instructions per key = (total with N keys - total with none) / N

counts everything a key costs: decoding it, the map's work, the display and
the terminal renderer's bytes. Arrow keys go Right, Down, Left, Up in turn.
"*" redraws the whole map, which may send nothing (the terminal already
shows it), so each "*" is followed by an arrow key whose output says it is
done: the run with k "*" and k arrows is compared with the run with the
same k arrows alone. Two terminal sizes: 88 x 32, where the map shows
as the text map (every cell), and 80 x 25, where the screen does not fit.

Usage: python3 bench/map_keys_callgrind.py BUILD_DIR
"""

import fcntl
import os
import pty
import signal
import struct
import subprocess
import sys
import tempfile
import termios

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import alternate  # noqa: E402

ARROWS = [b"\x1b[C", b"\x1b[B", b"\x1b[D", b"\x1b[A"]
# Device attributes of a terminal without sixel.
TEXT_TERMINAL_REPLY = b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"
TARGETS = {"arrow": 100000, "*": 3000000}


def drain(fd, quiet, wait_output=False):
    """Output until quiet, the graphics questions (they end with DA1)
    answered as a terminal without pictures answers them."""
    return alternate.drain(fd, quiet, wait_output=wait_output,
                           answers=[(b"\x1b[c", TEXT_TERMINAL_REPLY)])


def run(orvane, folder, keys, rows, columns):
    """Total instructions of one run that presses `keys` in the map."""
    with tempfile.TemporaryDirectory() as out_folder:
        out = os.path.join(out_folder, "callgrind.out")
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(folder)
            for name in ("COLORTERM", "TMUX", "STY", "VORN_GRAPHICS", "KITTY_WINDOW_ID"):
                os.environ.pop(name, None)
            os.environ["TERM"] = "xterm-256color"
            os.execvp("valgrind", ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                                   orvane, "SCENA004.INI"])
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        if b"{UNITS}" not in drain(fd, quiet=2.0, wait_output=True):
            raise RuntimeError("orvane did not show its main screen")
        os.write(fd, b"\x1bm")  # Alt-M: the map
        if b"Map Coordinate:" not in drain(fd, quiet=1.5, wait_output=True):
            raise RuntimeError("orvane did not show the map")
        for key in keys:
            os.write(fd, key)
            if key in ARROWS and not drain(fd, quiet=0.3, wait_output=True):
                raise RuntimeError("no output after key %r" % key)
        os.kill(pid, signal.SIGTERM)
        drain(fd, quiet=0.5)
        os.waitpid(pid, 0)
        os.close(fd)
        return alternate.callgrind_total(out)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: %s BUILD_DIR" % sys.argv[0])
    build = os.path.abspath(sys.argv[1])
    orvane = os.path.join(build, "scenedit", "orvane")
    samples = os.path.join(build, "tools", "sample_scenarios")
    for program in (orvane, samples):
        if not os.access(program, os.X_OK):
            sys.exit("%s is not built" % program)
    arrows, stars = 24, 4
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([samples, folder], check=True, stdout=subprocess.DEVNULL)
        print("instructions per key in the map view (callgrind, (N keys - 0 keys) / N)")
        for rows, columns, label in ((32, 88, "text map"), (25, 80, "screen cut")):
            moves = [ARROWS[i % 4] for i in range(arrows)]
            base = run(orvane, folder, [], rows, columns)
            arrow = run(orvane, folder, moves, rows, columns)
            few = run(orvane, folder, moves[:stars], rows, columns)
            star = run(orvane, folder, [k for m in moves[:stars] for k in (b"*", m)], rows, columns)
            for name, total, without, count in (("arrow", arrow, base, arrows),
                                                ("*", star, few, stars)):
                per_key = (total - without) / count
                print("%dx%d (%s) %-6s %12.0f per key   target < %9d  %s" % (
                    columns, rows, label, name, per_key, TARGETS[name],
                    "ok" if per_key < TARGETS[name] else "OVER"))


if __name__ == "__main__":
    main()
