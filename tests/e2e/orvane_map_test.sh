#!/usr/bin/env bash
# orvane's map in a real terminal: Alt-M opens it, the panel follows the
# cursor, Alt-T puts a turret on the cursor cell for the current house,
# M moves a unit, Esc goes back to the main screen and S saves. The saved
# file holds exactly those changes, and the terminal is given back.
source "$E2E_LIB"
set -e

e2e_need ORVANE

e2e_workdir

printf '%s\r\n' \
  "[Atreides]" \
  "Brain=Human" \
  "[Ordos]" \
  "Brain=CPU" \
  "[UNITS]" \
  "ID001=Atreides,Tank,256,2,64,Guard" \
  "" \
  "[STRUCTURES]" \
  "ID004=Ordos,Windtrap,256,1500" >"$work/SCENA001.INI"
file="$work/SCENA001.INI"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2
  exit 1
}

e2e_start orv 80 30 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "{UNITS}" || fail "first screen"

e2e_keys orv M-m
e2e_wait orv "Map Coordinate:1" || fail "map panel"
e2e_wait orv "[1] Atreides  {Alt-H}" || fail "current house"
e2e_keys orv 2
e2e_wait orv "Map Coordinate:641" || fail "ten rows down"
e2e_keys orv M-t
e2e_keys orv Right
e2e_keys orv Left
e2e_wait orv "Structure:Turret" || fail "turret on the map"

# Move the tank from cell 2 to cell 3.
e2e_keys orv 8
e2e_keys orv Right
e2e_wait orv "Equipment:Tank" || fail "tank under the cursor"
e2e_keys orv m
e2e_keys orv Right
e2e_wait orv "Map Coordinate:3" || fail "move target"
e2e_keys orv m
e2e_wait orv "Equipment:Tank" || fail "tank moved"

e2e_keys orv Escape
e2e_wait orv "{UNITS}" || fail "back on the main screen"
e2e_keys orv s
e2e_wait orv "ID001=Atreides,Tank,256,3,64,Guard" || fail "screen after save"
expected=$(printf '%s\r\n' \
  "[Atreides]" \
  "Brain=Human" \
  "[Ordos]" \
  "Brain=CPU" \
  "[UNITS]" \
  "ID001=Atreides,Tank,256,3,64,Guard" \
  "" \
  "[STRUCTURES]" \
  "ID004=Ordos,Windtrap,256,1500" \
  "ID005=Atreides,Turret,256,641")
e2e_wait_file "$file" "$expected" || {
  echo "saved file:" >&2
  cat -A "$file" >&2
  fail "saved file differs"
}

e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session" || fail "end question"
e2e_keys orv y
e2e_wait orv "[exited] 0" || fail "exit"
if e2e_screen orv | grep -qE "Topic=|Map Coordinate"; then
  fail "program screen left behind after exit"
fi
echo "orvane map: ok"
