#!/usr/bin/env bash
# orvane's entry editing in a real terminal: F5 changes the human house's
# tanks into quads through the two unit lists, F10 changes a typed value
# after the confirmation, Alt-A adds a run of units with falling
# positions, S saves. The saved file holds exactly those changes, and the
# terminal is given back at the end.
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
  "ID002=Atreides,Tank,256,300,64,Guard" \
  "ID001=Atreides,Tank,256,200,64,Guard" \
  "ID003=Ordos,Tank,256,400,64,Guard" \
  "" \
  "[STRUCTURES]" \
  "ID004=Ordos,Windtrap,256,1500" >"$work/SCENA001.INI"
file="$work/SCENA001.INI"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2
  exit 1
}
# Moves a unit list from its top to row $1 and chooses it.
pick_unit() {
  e2e_wait orv "Troopers" || fail "unit list"
  e2e_keys orv Home
  for ((i = 1; i < $1; i++)); do e2e_keys orv Down; done
  e2e_keys orv Enter
}

e2e_start orv 80 25 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "Topic=[08/11] (3) {UNITS}" || fail "first screen"

e2e_keys orv F5
pick_unit 13 # Tank
e2e_wait orv "[Tank] INTO What:" || fail "second question"
pick_unit 7 # Quad
e2e_wait orv "ID001=Atreides,Quad,256,200,64,Guard" || fail "F5 result"

e2e_keys orv F10
e2e_wait orv "Change what:" || fail "F10 first prompt"
e2e_type orv "256"
e2e_keys orv Enter
e2e_wait orv "into what:" || fail "F10 second prompt"
e2e_type orv "128"
e2e_keys orv Enter
e2e_wait orv "Correct? (Y)?" || fail "F10 confirmation"
e2e_keys orv y
e2e_wait orv "ID002=Atreides,Quad,128,300,64,Guard" || fail "F10 result"

e2e_keys orv M-a
pick_unit 14 # Trike
e2e_wait orv "Input Starting Coordinate:" || fail "start prompt"
e2e_type orv "100"
e2e_keys orv Enter
e2e_wait orv "Which way, Increment(+) or Decrement(-)" || fail "direction question"
e2e_type orv "-"
e2e_wait orv "Input amount to create:" || fail "amount prompt"
e2e_type orv "2"
e2e_keys orv Enter
e2e_wait orv "ID005=Atreides,Trike,128,99,64,Guard" || fail "bulk add result"

e2e_keys orv s
e2e_wait orv "Topic=[08/11] (5) {UNITS}" || fail "screen after save"
expected=$(printf '%s\r\n' \
  "[Atreides]" \
  "Brain=Human" \
  "[Ordos]" \
  "Brain=CPU" \
  "[UNITS]" \
  "ID001=Atreides,Quad,128,200,64,Guard" \
  "ID002=Atreides,Quad,128,300,64,Guard" \
  "ID003=Ordos,Tank,256,400,64,Guard" \
  "ID004=Atreides,Trike,128,100,64,Guard" \
  "ID005=Atreides,Trike,128,99,64,Guard" \
  "" \
  "[STRUCTURES]" \
  "ID004=Ordos,Windtrap,256,1500")
e2e_wait_file "$file" "$expected" || {
  echo "saved file:" >&2
  cat -A "$file" >&2
  fail "saved file differs"
}

e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session" || fail "end question"
e2e_keys orv y
e2e_wait orv "[exited] 0" || fail "exit"
if e2e_screen orv | grep -qE "Topic=|Alt\[ADEGMPRSWX\]"; then
  fail "program screen left behind after exit"
fi
echo "orvane entries: ok"
