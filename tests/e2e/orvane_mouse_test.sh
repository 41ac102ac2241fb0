#!/usr/bin/env bash
# The mouse in orvane's map, in a real terminal (tmux): a click on a cell
# moves the cursor there, the wheel moves it a row, shown in the panel's
# "Map Coordinate:". The terminal reports the mouse only while the map is
# shown, and not after the program ends, by Esc or by a signal.
source "$E2E_LIB"
e2e_need ORVANE
e2e_workdir
printf '%s\r\n' "[Atreides]" "Brain=Human" "[Ordos]" "Brain=CPU" "[UNITS]" \
  "ID001=Atreides,Tank,256,200,64,Guard" "" "[STRUCTURES]" "ID004=Ordos,Windtrap,256,1500" \
  >"$work/SCENA001.INI"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2
  exit 1
}
# Whether the program in the pane has asked for mouse reports.
mouse_flag() { tmx display -p -t orv '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
# A press and release of the left button on terminal cell (column, row).
click() { e2e_type orv $'\e'"[<0;$1;$2M"$'\e'"[<0;$1;$2m"; }

e2e_start orv 80 30 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "{UNITS}" || fail "first screen"
[[ $(mouse_flag) == 00 ]] || fail "mouse reported on the main screen"
e2e_keys orv M-m
e2e_wait orv "Map Coordinate:1" || fail "map panel"
[[ $(mouse_flag) == 11 ]] || fail "no mouse reports in the map ($(mouse_flag))"

# Terminal cell (7, 2) shows pixels 48..55 x 16..31, centre (52, 24):
# map row 4, column 8, the tank's cell 200.
click 7 2
e2e_wait orv "Map Coordinate:200" || fail "click on cell 200"
e2e_wait orv "Equipment:Tank" || fail "the tank under the cursor"
e2e_type orv $'\e[<65;7;2M'
e2e_wait orv "Map Coordinate:264" || fail "wheel down one row"
e2e_type orv $'\e[<64;7;2M\e[<64;7;2M'
e2e_wait orv "Map Coordinate:136" || fail "wheel up two rows"
# The panel is no map cell; the keys still work after the mouse.
click 70 10
e2e_keys orv Right
e2e_wait orv "Map Coordinate:137" || fail "arrow key after a click on the panel"

e2e_keys orv Escape
e2e_wait orv "{UNITS}" || fail "back on the main screen"
[[ $(mouse_flag) == 00 ]] || fail "mouse still reported after the map"

# Killed while in the map: the terminal is given back without reports.
e2e_keys orv M-m
e2e_wait orv "Map Coordinate:1" || fail "map again"
[[ $(mouse_flag) == 11 ]] || fail "no mouse reports in the map the second time"
pane_pid=$(tmx display -p -t orv '#{pane_pid}')
# The pane runs a shell that runs orvane: signal orvane itself.
orvane_pid=$(pgrep -P "$pane_pid" -x orvane || true)
[[ -n $orvane_pid ]] || fail "orvane's process not found"
kill -TERM "$orvane_pid"
e2e_wait orv "[exited]" || fail "end by signal"
[[ $(mouse_flag) == 00 ]] || fail "mouse still reported after a signal"
exit 0
