#!/usr/bin/env bash
# The terrain in orvane's map, in a real terminal: T switches it on, the
# line under the map names the class under the cursor on rock, spice and
# thick spice, T again gives the plain map back; F6 on the main screen
# shows the check's verdict. Then --check and --terrain from the shell:
# their lines and exit statuses.
source "$E2E_LIB"
set -e

e2e_need ORVANE

e2e_workdir

# Seed 353: cell 1628 is entire rock, 2274 is the thick centre of a field
# and 2273 spice beside it.
printf '%s\r\n' \
  "[BASIC]" \
  "MapScale=1" \
  "TacticalPos=1616" \
  "[MAP]" \
  "Seed=353" \
  "Field=2274" \
  "[Atreides]" \
  "Brain=Human" \
  "[UNITS]" \
  "ID001=Atreides,Tank,256,1300,64,Guard" \
  "[STRUCTURES]" \
  "ID001=Atreides,Const Yard,256,1626" >"$work/SCENA001.INI"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2 || true
  exit 1
}

e2e_start orv 88 32 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "{UNITS}" || fail "first screen"
e2e_keys orv M-m
e2e_wait orv "Map Coordinate:1" || fail "map panel"
e2e_keys orv t
e2e_wait orv "Terrain {T} outside" || fail "terrain on at cell 1"

# To cell 1628: row 26, column 28.
e2e_keys orv 2 2 Down Down Down Down Down 6 6 Right Right Right Right Right Right Right
e2e_wait orv "Map Coordinate:1628" || fail "cursor on 1628"
e2e_wait orv "entire rock" || fail "rock named"
# To cell 2274 (row 36, column 34), then one to the left.
e2e_keys orv 2 Right Right Right Right Right Right
e2e_wait orv "Map Coordinate:2274" || fail "cursor on 2274"
e2e_wait orv "thick spice" || fail "thick spice named"
e2e_keys orv Left
e2e_wait orv "Map Coordinate:2273" || fail "cursor on 2273"
e2e_wait_gone orv "thick spice" && e2e_wait orv "spice" || fail "spice named"

e2e_keys orv T
e2e_wait orv "Shift+Dir=Move+10" || fail "terrain off"

e2e_keys orv Escape
e2e_wait orv "{UNITS}" || fail "back on the main screen"
e2e_keys orv F6
e2e_wait orv "No findings" || fail "F6 findings"
e2e_keys orv Enter
e2e_wait orv "{UNITS}" || fail "back from the findings"
e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session" || fail "end question"
e2e_keys orv y
e2e_wait orv "[exited] 0" || fail "exit"

# From the shell: no terminal needed.
cd "$work"
status=0
env -u TERM "$ORVANE" --check SCENA001.INI >out.txt 2>err.txt || status=$?
[[ $status == 0 && "$(cat out.txt)" == "SCENA001.INI: no findings" && ! -s err.txt ]] ||
  fail "--check of a clean file: status $status, $(cat out.txt err.txt)"

sed 's/Tank,256,1300/Devistator,256,1300/; s/^Brain=Human/Brain=Human\r\nMaxUnits=20/' SCENA001.INI >SCENA008.INI
status=0
"$ORVANE" --check SCENA008.INI >out.txt 2>err.txt || status=$?
expected='SCENA008.INI:9: warning: the game does not read the key "MaxUnits" (did you mean "MaxUnit"?); the editor reads it as MaxUnit
SCENA008.INI:11: warning: the game does not know the unit "Devistator" (did you mean "Devastator"?)
SCENA008.INI: 2 warnings, 0 notices'
[[ $status == 1 && "$(cat out.txt)" == "$expected" ]] || fail "--check findings: status $status, $(cat out.txt err.txt)"

status=0
"$ORVANE" --check SCENA001.INI NONE.INI >out.txt 2>err.txt || status=$?
[[ $status == 2 ]] || fail "--check of a missing file ended with $status"
grep -qF "orvane: NONE.INI: File not found" err.txt || fail "missing file not named: $(cat err.txt)"

"$ORVANE" --terrain SCENA001.INI >grid.txt 2>err.txt || fail "--terrain failed: $(cat err.txt)"
[[ $(wc -l <grid.txt) == 64 && ! -s err.txt ]] || fail "--terrain printed $(wc -l <grid.txt) lines"
[[ "$(sed -n 26p grid.txt | cut -c29)" == "R" ]] || fail "cell 1628 is not rock in the grid"
[[ "$(sed -n 36p grid.txt | cut -c35)" == "X" ]] || fail "cell 2274 is not thick spice in the grid"
echo "orvane terrain: ok"
