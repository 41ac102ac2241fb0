#!/usr/bin/env bash
# orvane's undo in a real terminal: Alt-D removes the tank lines and Ctrl-Z
# brings them back; in the map Alt-T adds a turret and Ctrl-Z takes it away,
# Ctrl-Y and Ctrl-Z again; S saves. The file on disk is byte for byte the
# original, the save started a new history, and the terminal is given back.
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
  "ID002=Atreides,Quad,256,3,64,Guard" \
  "" \
  "[STRUCTURES]" \
  "GEN900=Atreides,Wall" \
  "ID004=Ordos,Windtrap,256,1500" >"$work/SCENA001.INI"
file="$work/SCENA001.INI"
cp "$file" "$work/original.ini"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2
  exit 1
}

e2e_start orv 80 30 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "{UNITS}" || fail "first screen"
e2e_wait orv "ID001=Atreides,Tank" || fail "tank listed"

# A removal and its undo on the main screen.
e2e_keys orv M-d
e2e_wait orv "Search for What word" || fail "word prompt"
e2e_type orv "tank"
e2e_keys orv Enter
e2e_wait_gone orv "ID001=Atreides,Tank" || fail "tank line removed"
e2e_keys orv C-z
e2e_wait orv "Undone: Alt-D removal" || fail "undo note"
e2e_wait orv "ID001=Atreides,Tank" || fail "tank line back"
e2e_keys orv C-y
e2e_wait orv "Redone: Alt-D removal" || fail "redo note"
e2e_wait_gone orv "ID001=Atreides,Tank" || fail "tank line removed again"
e2e_keys orv C-z
e2e_wait orv "ID001=Atreides,Tank" || fail "tank line back again"

# A turret in the map and its undo.
e2e_keys orv M-m
e2e_wait orv "Map Coordinate:1" || fail "map panel"
e2e_keys orv M-t
e2e_wait orv "Structure:Turret" || fail "turret on the map"
e2e_keys orv C-z
e2e_wait orv "Undone: @T turret" || fail "map undo note"
e2e_wait_gone orv "Structure:Turret" || fail "turret gone"
e2e_keys orv Escape
e2e_wait orv "{UNITS}" || fail "back on the main screen"

e2e_keys orv s
e2e_wait orv "ID001=Atreides,Tank,256,2,64,Guard" || fail "screen after save"
cmp "$file" "$work/original.ini" || {
  echo "saved file:" >&2
  cat -A "$file" >&2
  fail "saved file differs from the original"
}
# The save read the file again: a new history.
e2e_keys orv C-z
e2e_wait orv "Nothing to undo" || fail "history after the save"

e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session" || fail "end question"
e2e_keys orv y
e2e_wait orv "[exited] 0" || fail "exit"
echo "orvane undo: ok"
