#!/usr/bin/env bash
# Shift with an arrow moves the map's cursor 10 cells, as the panel's
# "Shift+Dir=Move+10" says: Shift+Down from cell 1 lands on cell 641,
# Shift+Right then on 651; the plain arrows still move one cell.
source "$E2E_LIB"
set -e

e2e_need ORVANE SAMPLE_SCENARIOS
e2e_workdir
"$SAMPLE_SCENARIOS" "$work" >/dev/null

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2
  exit 1
}

# Waits until the panel names cell $1 (the number ends the row).
wait_cell() {
  local i
  for ((i = 0; i < 200; i++)); do
    e2e_screen orv | grep -qE "Map Coordinate:$1 *\$" && return 0
    sleep 0.05
  done
  return 1
}

e2e_start orv 80 30 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "{UNITS}" || fail "first screen"
e2e_keys orv M-m
wait_cell 1 || fail "map panel"
e2e_keys orv S-Down
wait_cell 641 || fail "Shift+Down"
e2e_keys orv S-Right
wait_cell 651 || fail "Shift+Right"
e2e_keys orv S-Up S-Left
wait_cell 1 || fail "Shift+Up, Shift+Left"
e2e_keys orv Down
wait_cell 65 || fail "Down"
e2e_keys orv Escape
e2e_wait orv "{UNITS}" || fail "back on the main screen"
e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session" || fail "end question"
e2e_keys orv y
e2e_wait orv "[exited] 0" || fail "orvane did not end"
echo "ok"
