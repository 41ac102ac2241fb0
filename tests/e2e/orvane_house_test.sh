#!/usr/bin/env bash
# orvane's house, CHOAM and removal keys in a real terminal: new credits
# with C, the removal of a word's lines with Alt-D, the CONFIG panel with
# Shift-F10, then the full preparation with Shift-F1, which saves and opens
# the file picker; Esc there returns to the saved document. The saved file
# holds the CHOAM stock and the human player's limits and no walls,
# concrete or turrets, and the terminal is given back at the end.
source "$E2E_LIB"
set -e

e2e_need ORVANE

e2e_workdir

printf '%s\r\n' \
  "[BASIC]" \
  "[Atreides]" \
  "Quota=0" \
  "Credits=1000" \
  "Brain=Human" \
  "MaxUnit=25" \
  "[Ordos]" \
  "Credits=500" \
  "Brain=CPU" \
  "[CHOAM]" \
  "Tank=5" \
  "" \
  "[UNITS]" \
  "ID001=Atreides,Tank,256,200,64,Guard" \
  "ID002=Atreides,Quad,256,300,64,Guard" \
  "ID003=Ordos,Quad,256,400,64,Guard" \
  "[STRUCTURES]" \
  "GEN1000=Atreides,Wall" \
  "GEN1001=Ordos,Concrete" \
  "ID004=Ordos,R-Turret,256,1200" \
  "ID005=Ordos,Windtrap,256,1500" >"$work/SCENA001.INI"
file="$work/SCENA001.INI"

fail() {
  echo "FAIL: $1" >&2
  e2e_screen orv >&2
  exit 1
}
saved_has() { grep -qF -- "$1" "$file"; }

e2e_start orv 80 25 "$work" "$ORVANE" SCENA001.INI
e2e_wait orv "Topic=[08/11] (3) {UNITS}" || fail "first screen"

e2e_keys orv C
e2e_wait orv "New Credits for Player:" || fail "credits prompt"
e2e_type orv "777"
e2e_keys orv Enter
e2e_wait orv "Credits: 777" || fail "new credits"

e2e_keys orv M-d
e2e_wait orv "Search for What word to remove from file:" || fail "word prompt"
e2e_type orv "quad"
e2e_keys orv Enter
e2e_wait orv "Topic=[08/11] (1) {UNITS}" || fail "units after removing quad"

e2e_keys orv S-F10
e2e_wait orv "Input Max Choam:" || fail "CONFIG panel"
e2e_type orv "42"
e2e_keys orv Enter
e2e_wait orv "Input Max Credits:" || fail "max credits prompt"
e2e_type orv "5000"
e2e_keys orv Enter
e2e_wait orv "Input Max Units:" || fail "max units prompt"
e2e_keys orv Enter
e2e_wait orv "Input New Editor:" || fail "editor prompt"
e2e_keys orv Enter
e2e_wait orv "Topic=[08/11]" || fail "back from CONFIG"
[[ -f "$work/VORN2EDB.CFG" ]] || fail "VORN2EDB.CFG not written"

e2e_keys orv S-F1
e2e_wait orv "═scen*.ini" || fail "file picker after Shift-F1"
for ((i = 0; i < 100; i++)); do
  saved_has "Carryall=42" && break
  sleep 0.05
done
for line in "Devastator=42" "Carryall=42" "Credits=5000" "MaxUnit=99" \
  "ID001=Atreides,Tank,256,200,64,Guard" "ID005=Ordos,Windtrap,256,1500"; do
  saved_has "$line"$'\r' || fail "saved file lacks $line"
done
for gone in ",Quad," "Wall" "Concrete" "Turret" "Tank=5" "Credits=777"; do
  ! saved_has "$gone" || fail "saved file still holds $gone"
done

e2e_keys orv Escape
e2e_wait orv "Topic=[08/11] (1) {UNITS}" || fail "main screen after the picker"
e2e_wait orv "Choam=Yes" || fail "CHOAM present"

e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session" || fail "end question"
e2e_keys orv y
e2e_wait orv "[exited] 0" || fail "exit"
if e2e_screen orv | grep -qE "Topic=|Alt\[ADEGMPRSWX\]"; then
  fail "program screen left behind after exit"
fi
echo "orvane house: ok"
