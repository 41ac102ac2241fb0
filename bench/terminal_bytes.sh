#!/usr/bin/env bash
# How many bytes the terminal backend writes: runs tavrik on a sample save
# in a pseudo-terminal of 80 x 25, opens the unit list (F2, a whole new
# screen) and moves the cursor down 20 times, one key at a time, waiting
# after each key until the program has written everything; then makes the
# terminal one row taller, which repaints every cell. Prints the bytes per
# Down key against that full repaint: a key that moves one bar should cost
# a small part of it.
# Usage: bench/terminal_bytes.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
tavrik=$build/saveedit/tavrik
samples=$build/tools/sample_saves
root=$(cd "$(dirname "$0")/.." && pwd)
for program in "$tavrik" "$samples"; do
  [[ -x $program ]] || { echo "$program is not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$samples" "$work" "$root/data" >/dev/null

python3 - "$tavrik" "$work" "$root/bench" <<'PY'
import fcntl, os, pty, signal, struct, sys, termios

program, folder = sys.argv[1], sys.argv[2]
sys.path.insert(0, sys.argv[3])
import alternate  # noqa: E402
pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    os.environ["TERM"] = "xterm-256color"
    os.environ.pop("COLORTERM", None)
    os.execv(program, [program, "_SAVE001.DAT"])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

def drain(quiet=0.4, limit=10.0):
    """Bytes written until the program has been quiet for `quiet` seconds."""
    return alternate.drain(fd, quiet, limit)

startup = drain(quiet=1.0)
os.write(fd, b"\x1bOQ")  # F2: the unit list
full = drain()
per_key = []
for _ in range(20):
    os.write(fd, b"\x1b[B")  # Down
    per_key.append(len(drain(quiet=0.2)))
# A taller terminal makes the program repaint every cell of the same screen.
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 26, 80, 0, 0))
os.kill(pid, signal.SIGWINCH)
repaint = drain()
os.kill(pid, signal.SIGTERM)
drain(quiet=0.3)
os.waitpid(pid, 0)

if not startup or len(full) < 1000:
    sys.exit("tavrik did not draw its screens (startup %d bytes, unit list %d)" % (len(startup), len(full)))
average = sum(per_key) / len(per_key)
print("main menu, first paint:         %7d bytes" % len(startup))
print("unit list, whole screen (F2):   %7d bytes" % len(full))
print("Down, 20 keys:                  %7d bytes (%s)" % (sum(per_key), " ".join(map(str, per_key))))
print("unit list, full repaint:        %7d bytes" % len(repaint))
if repaint:
    print("Down, per key:                  %9.1f bytes = %.1f%% of a full repaint" % (average, 100.0 * average / len(repaint)))
PY
