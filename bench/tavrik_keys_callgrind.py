#!/usr/bin/env python3
"""Instructions tavrik spends on one cursor key in its unit list.

Method: the real program with the real terminal backend, on a sample save
(written by tools/sample_saves), in a pseudo-terminal of 80 x 25 with
TERM=xterm-256color, run whole under `valgrind --tool=callgrind`. One run
opens the unit list (F2), presses the key N times, then leaves the list
(Esc) and quits (Q, Y); a second run does the same with the key pressed 0
times. Everything but the keys is the same in both runs (start-up, first
paint of the list, leaving, quitting), so the difference of the two totals
divided by N is what one key costs: reading it, the editor's drawing and
the backend's sending to the terminal. After each key the script waits
until the program has written its answer and gone quiet, so every key is
read and shown on its own, as when a person types.

Down is pressed 20 times from the top of the first page, so the bar moves
within the page and the list never scrolls; PgDn and PgUp are pressed in
turn (each scrolls the whole list), to show what a page of new rows costs;
and Down again with the data window on ("V" first, in both runs of that
pair), where every key shows another unit's bytes.

Usage: python3 bench/tavrik_keys_callgrind.py BUILD_DIR [--profile FOLDER]
With --profile, the callgrind files of the runs are kept in FOLDER for
callgrind_annotate.
"""

import argparse
import fcntl
import os
import pty
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import alternate  # noqa: E402

DOWN = b"\x1b[B"
PAGE_DOWN = b"\x1b[6~"
PAGE_UP = b"\x1b[5~"
F2 = b"\x1bOQ"
ESC = b"\x1b"


def drain(fd, quiet, limit=120.0):
    """Output from the first bytes until quiet for `quiet` seconds."""
    return alternate.drain(fd, quiet, limit, wait_output=True)


def instructions_of_session(tavrik, folder, keys, out_file):
    """Total instructions of one callgrind run of tavrik that gets `keys`
    in the unit list, one at a time."""
    log = out_file + ".log"
    pid, fd = pty.fork()
    if pid == 0:
        try:
            os.chdir(folder)
            env = dict(os.environ, TERM="xterm-256color")
            env.pop("COLORTERM", None)
            os.execvpe("valgrind", ["valgrind", "--tool=callgrind", "--log-file=" + log,
                                    "--callgrind-out-file=" + out_file, tavrik, "_SAVE001.DAT"],
                       env)
        finally:
            os._exit(127)
    try:
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        if not drain(fd, quiet=1.5):
            raise RuntimeError("tavrik drew nothing")
        for key in [F2] + keys + [ESC, b"Q"]:
            os.write(fd, key)
            if not drain(fd, quiet=0.5):
                raise RuntimeError("tavrik did not answer %r" % key)
        os.write(fd, b"Y")
        drain(fd, quiet=0.5, limit=30.0)
        _, status = os.waitpid(pid, 0)
        pid = 0
        if status != 0:
            raise RuntimeError("tavrik under valgrind ended with status %d (see %s)" % (status, log))
    finally:
        if pid:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        os.close(fd)
    return alternate.callgrind_total(out_file)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--profile", help="keep the callgrind files in this folder")
    parser.add_argument("--keys", type=int, default=20, help="Down keys in the long run")
    args = parser.parse_args()
    build = os.path.abspath(args.build_dir)
    tavrik = os.path.join(build, "saveedit", "tavrik")
    samples = os.path.join(build, "tools", "sample_saves")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for program in (tavrik, samples):
        if not os.access(program, os.X_OK):
            sys.exit(program + " is not built")
    if shutil.which("valgrind") is None:
        sys.exit("valgrind is not installed")

    work = tempfile.mkdtemp()
    try:
        subprocess.run([samples, work, os.path.join(root, "data")], check=True,
                       stdout=subprocess.DEVNULL)
        profiles = args.profile or work
        os.makedirs(profiles, exist_ok=True)
        n = args.keys
        runs = {
            "none": [],
            "down": [DOWN] * n,
            "pages": [PAGE_DOWN, PAGE_UP] * (n // 2),
            "window": [b"V"],
            "window-down": [b"V"] + [DOWN] * n,
        }
        totals = {}
        for name, keys in runs.items():
            totals[name] = instructions_of_session(
                tavrik, work, keys, os.path.join(profiles, "callgrind.%s.out" % name))
        print("tavrik, unit list of _SAVE001.DAT, 80 x 25 terminal, callgrind")
        print("whole run without cursor keys:  %12d instructions" % totals["none"])
        print("Down, per key (%d keys):        %12.0f instructions" %
              (n, (totals["down"] - totals["none"]) / n))
        pages = len(runs["pages"])
        print("PgDn/PgUp, per key (%d keys):   %12.0f instructions" %
              (pages, (totals["pages"] - totals["none"]) / pages))
        print("Down with the data window, per key: %8.0f instructions" %
              ((totals["window-down"] - totals["window"]) / n))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
