#!/usr/bin/env bash
# orvane in a real terminal: start without an argument in a folder of sample
# scenarios, walk the picker's pattern cycle with Tab, pick a file, move
# through sections and houses, switch to 80 x 30, read the help, save, and
# leave with Esc Y. The file is written back byte for byte and the terminal
# is given back.
source "$E2E_LIB"
set -e

e2e_need ORVANE SAMPLE_SCENARIOS

e2e_workdir

"$SAMPLE_SCENARIOS" "$work" >/dev/null
cp "$DATA_DIR"/Orvane0*.Hlp "$work"/
# Every pattern of the cycle must list something, or the program ends at
# start-up with "No files".
for prefix in SCENA SCENO SCENH; do
  if ! ls "$work" | grep -qi "^${prefix}.*\.ini$"; then
    printf '[BASIC]\r\n' >"$work/${prefix}999.INI"
  fi
done
first=$(cd "$work" && ls | grep -i '^scen.*\.ini$' | LC_ALL=C sort -f | head -n 1)
# The file to edit gets LF line ends; saving it must give back the CR LF
# original byte for byte.
cp "$work/$first" "$work/expected.bin"
sed -i 's/\r$//' "$work/$first"
if cmp -s "$work/$first" "$work/expected.bin"; then
  echo "FAIL: the sample scenario has no CR LF ends to test with" >&2
  exit 1
fi

check_screen() {  # NAME TEXT: the screen shows TEXT now
  if ! e2e_screen orv | grep -qF -- "$2"; then
    echo "FAIL ($1): '$2' not on screen:" >&2
    e2e_screen orv >&2
    exit 1
  fi
}

e2e_start orv 80 30 "$work" "$ORVANE"
e2e_wait orv "LOOK MA!  NO BETA!"
e2e_wait orv "═scen*.ini"

# The pattern cycle, back to where it started.
for pattern in "scena*.ini" "sceno*.ini" "scenh*.ini" "*.*" "*.ini" "scen*.ini"; do
  e2e_keys orv Tab
  e2e_wait orv "═$pattern"
done

e2e_keys orv Home Enter
e2e_wait orv "Topic=[08/11]"
check_screen "first load" "$(echo "$first" | tr a-z A-Z)"

e2e_keys orv '*'
e2e_wait orv "Topic=[09/11]"
e2e_keys orv '/'
e2e_wait orv "Topic=[08/11]"
e2e_keys orv '-' '-' '-' '-'
e2e_wait orv "House: ALL"
e2e_keys orv '+'
e2e_wait orv "House: Atreides"
e2e_keys orv '-'
e2e_wait orv "House: ALL"
e2e_keys orv '*' '*' Space
e2e_wait orv "Topic=[08/11]"

# The file picker opened from the main screen is ScreenRows - 2 high: its
# bottom frame stands on row 29 in 80 x 30 and on row 24 in 80 x 25. Esc
# returns to the same file.
picker_bottom_on() {  # ROW
  local i row=""
  for ((i = 0; i < 200; i++)); do
    row=$(e2e_screen orv | grep -n "╚════════════╩╛" | cut -d: -f1)
    [[ "$row" == "$1" ]] && return 0
    sleep 0.05
  done
  echo "FAIL: picker bottom on row '$row', wanted $1" >&2
  e2e_screen orv >&2
  exit 1
}
picker_gone() {
  local i
  for ((i = 0; i < 200; i++)); do
    e2e_screen orv | grep -qF "╚════════════╩╛" || return 0
    sleep 0.05
  done
  echo "FAIL: the picker did not close" >&2
  e2e_screen orv >&2
  exit 1
}
e2e_keys orv 2 F1
picker_bottom_on 29
e2e_keys orv Escape
picker_gone
e2e_keys orv 1 F1
picker_bottom_on 24
e2e_keys orv Escape
picker_gone
e2e_wait orv "Topic=[08/11]"

e2e_keys orv '?'
e2e_wait orv "Viewing Orvane02.Hlp"
e2e_keys orv Escape
e2e_wait orv "Topic=[08/11]"
check_screen "back from help" "House: Atreides"

e2e_keys orv S
for ((i = 0; i < 200; i++)); do
  cmp -s "$work/$first" "$work/expected.bin" && break
  sleep 0.05
done
cmp "$work/$first" "$work/expected.bin"
e2e_wait orv "Topic=[08/11]"

e2e_keys orv Escape
e2e_wait orv "Y/Q = End Session"
e2e_keys orv y
e2e_wait orv "[exited] 0"

# The terminal is restored: the program's screen is gone, only the shell's
# line is left.
if e2e_screen orv | grep -qE "Topic=|LOOK MA|Alt\[ADEGMPRSWX\]"; then
  echo "FAIL: program screen left behind after exit:" >&2
  e2e_screen orv >&2
  exit 1
fi
[[ ! -e "$work/VORN2EDB.CFG" ]]
echo "orvane session: ok"
