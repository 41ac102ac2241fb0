#!/usr/bin/env bash
# orvane's Alt-E in a real terminal: the configured editor command runs
# through the shell on the scenario file (its name quoted, blanks and quotes
# included), the editor's change is read back, and the terminal is restored.
source "$E2E_LIB"
set -e

e2e_need ORVANE SAMPLE_SCENARIOS

e2e_workdir

"$SAMPLE_SCENARIOS" "$work" >/dev/null
name="my scen's.ini"
cp "$work/SCENA001.INI" "$work/$name"
grep -q '^Credits=1000' "$work/$name" || { echo "sample has no Credits=1000 line" >&2; exit 1; }
# The "editor" is a stream edit of the credits line.
printf ' 99 \r\n 99 \r\n-1 \r\nscen*.ini\r\nsed -i s/^Credits=1000/Credits=4321/\r\n' >"$work/VORN2EDB.CFG"

e2e_start orv 80 25 "$work" "$ORVANE" "$name"
e2e_wait orv "Credits: 1000"
e2e_keys orv M-e
e2e_wait orv "Credits: 4321"
grep -q '^Credits=4321' "$work/$name"

e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session"
e2e_keys orv q
e2e_wait orv "[exited] 0"
if e2e_screen orv | grep -qE "Topic=|Alt\[ADEGMPRSWX\]"; then
  echo "FAIL: program screen left behind after exit:" >&2
  e2e_screen orv >&2
  exit 1
fi
echo "orvane external editor: ok"
