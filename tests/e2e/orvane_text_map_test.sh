#!/usr/bin/env bash
# orvane's map in an 88 x 32 terminal that shows no pictures (tmux): every
# one of the 64 x 64 cells is one half of a character, read back with its
# colours through capture-pane -e. A unit, a 2 x 2 structure and the cursor
# stand in their own cells in their own colours; every other cell is an
# empty (grey) one. The panel stands to the right of the map.
source "$E2E_LIB"
set -e

e2e_need ORVANE
command -v python3 >/dev/null || { echo "python3 is missing; skipping" >&2; exit 77; }

e2e_workdir
printf '%s\r\n' \
  "[Atreides]" \
  "Brain=Human" \
  "[Ordos]" \
  "Brain=CPU" \
  "[UNITS]" \
  "ID001=Atreides,Tank,256,2,64,Guard" \
  "ID002=Harkonnen,Quad,256,4096,64,Guard" \
  "" \
  "[STRUCTURES]" \
  "ID004=Ordos,Windtrap,256,1500" >"$work/SCENA001.INI"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2
  exit 1
}

# The 64 x 64 cell colours (PC colour numbers, hex digits, one row per
# line) from the SGR-coded screen on stdin.
decode_map() {
  python3 -c '
import re, sys
ansi = {30: 0, 34: 1, 32: 2, 36: 3, 31: 4, 35: 5, 33: 6, 37: 7}
def pc(n):
    if 30 <= n <= 37: return ansi[n]
    if 90 <= n <= 97: return ansi[n - 60] + 8
    return None
grid = [[None] * 64 for _ in range(64)]
lines = sys.stdin.read().split("\n")
fg = bg = None  # colours carry over from one line to the next
for trow, line in enumerate(lines[:32]):
    col = 0
    for token in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
        if token[1] == "":
            for p in (token[0] or "0").split(";"):
                n = int(p or 0)
                if n == 0: fg = bg = None
                elif pc(n) is not None: fg = pc(n)
                elif pc(n - 10) is not None: bg = pc(n - 10)
            continue
        if col < 64:
            if token[1] != "\u2580": sys.exit("not a half block at %d,%d" % (trow + 1, col + 1))
            grid[2 * trow][col] = fg
            grid[2 * trow + 1][col] = bg
        col += 1
for row in grid:
    print("".join("?" if v is None else "%X" % v for v in row))
'
}

# The expected colours: grey (7) everywhere but the cells named
# "cell=colour" in the arguments (colours as hex digits).
expected_map() {
  python3 -c '
import sys
grid = [["7"] * 64 for _ in range(64)]
for arg in sys.argv[1:]:
    cell, colour = arg.split("=")
    n = int(cell) - 1
    grid[n // 64][n % 64] = colour
for row in grid: print("".join(row))
' "$@"
}

check_map() {
  local got want
  got=$(tmx capture-pane -e -p -t orv | decode_map) || fail "the map is not all half blocks"
  want=$(expected_map "$@")
  if [[ "$got" != "$want" ]]; then
    diff <(echo "$want") <(echo "$got") >&2 || true
    fail "map colours differ (expected, then shown)"
  fi
}

e2e_start orv 88 32 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "{UNITS}" || fail "first screen"
e2e_keys orv M-m
e2e_wait orv "Map Coordinate:1" || fail "map panel"
# Cursor (light red 12) on cell 1, the tank (light blue 9) on cell 2, the
# windtrap (Ordos: light green 10) on 1500, 1501, 1564 and 1565, the quad
# (Harkonnen: red 4) on 4096.
check_map 1=C 2=9 1500=A 1501=A 1564=A 1565=A 4096=4
# The panel's texts stand right of the map and its bar.
e2e_screen orv | head -1 | grep -q "^.\{64\}  Map Coordinate:1" || fail "panel beside the map"

# The cursor moves onto the tank; the cell it left is empty again.
e2e_keys orv Right
e2e_wait orv "Map Coordinate:2" || fail "cursor moved"
check_map 2=C 1500=A 1501=A 1564=A 1565=A 4096=4

e2e_keys orv Escape
e2e_wait orv "{UNITS}" || fail "back on the main screen"
