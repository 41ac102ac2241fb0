#!/usr/bin/env bash
# Bytes the terminal backend writes for orvane's map, in each way a terminal
# can show it: a sixel picture, a kitty picture, and the text map (half
# blocks). Runs orvane on a sample scenario in a pseudo-terminal of 88 x 32
# cells of 8 x 16 pixels that answers the graphics queries like a terminal
# of that kind, enters the map (Alt-M), presses one cursor key (Right), then
# "*" (the whole map again). Kitty twice: the picture sent again after a
# key, and edited in place (kitty itself). The baseline in the same run is the text map:
# what a terminal without pictures gets.
# Usage: bench/map_picture_bytes.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
orvane=$build/scenedit/orvane
samples=$build/tools/sample_scenarios
for program in "$orvane" "$samples"; do
  [[ -x $program ]] || { echo "$program is not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$samples" "$work" >/dev/null

python3 - "$orvane" "$work" "$(dirname "$0")" <<'PY'
import fcntl, os, pty, signal, struct, sys, termios

program, folder = sys.argv[1], sys.argv[2]
sys.path.insert(0, sys.argv[3])
import alternate  # noqa: E402
# Device attributes with and without sixel (4), and kitty's answer.
REPLIES = {
    "sixel": b"\x1b[?63;1;2;4;6;9;15;16;22;28c",
    "kitty": b"\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;c",
    "text": b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
}
REPLIES["kitty-edit"] = REPLIES["kitty"]

def run(mode):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ["TERM"] = "xterm-256color"
        for name in ("COLORTERM", "TMUX", "STY", "VORN_GRAPHICS", "KITTY_WINDOW_ID"):
            os.environ.pop(name, None)
        if mode == "kitty-edit":  # kitty itself: images are edited in place
            os.environ["KITTY_WINDOW_ID"] = "1"
        os.execv(program, [program, "SCENA004.INI"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 32, 88, 88 * 8, 32 * 16))

    def drain(quiet=0.4, limit=10.0):
        # The queries end with DA1: answer them.
        return alternate.drain(fd, quiet, limit, answers=[(b"\x1b[c", REPLIES[mode])])

    drain(quiet=1.0)
    os.write(fd, b"\x1bm")  # Alt-M
    entry = drain()
    os.write(fd, b"\x1b[C")  # Right
    key = drain()
    os.write(fd, b"*")
    redraw = drain()
    os.kill(pid, signal.SIGTERM)
    drain(quiet=0.3)
    os.waitpid(pid, 0)
    return entry, key, redraw

results = {mode: run(mode) for mode in ("text", "sixel", "kitty", "kitty-edit")}
base_entry = len(results["text"][0])
base_key = len(results["text"][1])
kinds = {"text": b"\xe2\x96\x80", "sixel": b"\x1bP", "kitty": b"\x1b_G", "kitty-edit": b"\x1b_G"}
print("88 x 32 cells of 8 x 16 pixels; bytes written (x the text map's)")
print("%-10s %16s %16s %16s" % ("", "enter the map", "one cursor key", "* (redraw)"))
for mode, (entry, key, redraw) in results.items():
    if kinds[mode] not in entry:
        sys.exit("%s: the map was not shown as %s" % (mode, mode))
    print("%-10s %8d (%5.1fx) %8d (%5.1fx) %8d" % (mode, len(entry), len(entry) / base_entry,
                                               len(key), len(key) / max(base_key, 1), len(redraw)))
PY
