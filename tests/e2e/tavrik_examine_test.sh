#!/usr/bin/env bash
# tavrik's unit examine view in a real terminal: debug mode, X, a key at the
# pause, a byte marked known with "+", Esc back to the menu, and the mark
# shown beside that byte the next time X runs. Then quit and check that the
# terminal was given back.
source "$E2E_LIB"
e2e_need TAVRIK SAMPLE_SAVES

e2e_workdir
"$SAMPLE_SAVES" "$work" "$DATA_DIR" >/dev/null

fail() {
  echo "FAIL: $*" >&2
  e2e_screen ex >&2
  exit 1
}
# Polls until the screen no longer shows TEXT.
wait_gone() { e2e_wait_gone ex "$1" || exit 1; }
# Polls until a screen line matches the extended regular expression RE.
wait_match() {
  local re=$1 i
  for ((i = 0; i < 200; i++)); do
    e2e_screen ex | grep -qE -- "$re" && return 0
    sleep 0.05
  done
  fail "no screen line matches '$re'"
}
# Polls until FILE holds LINE as a whole line (CR LF ends).
wait_line_in_file() {
  local file=$1 line=$2 i
  for ((i = 0; i < 200; i++)); do
    [[ -f "$file" ]] && tr -d '\r' <"$file" | grep -qx -- "$line" && return 0
    sleep 0.05
  done
  fail "$file never held the line '$line'"
}
pause_line="===---===---===---===---===---===---===---===---===---===---===---===---==="

e2e_start ex 80 25 "$work" "$TAVRIK" _SAVE000.DAT
e2e_wait ex "Save Game Section" || exit 1
e2e_keys ex '!'
e2e_wait ex "X ═ Examine Units" || exit 1

# First look: rows 1..22, then the pause line.
e2e_keys ex X
e2e_wait ex "$pause_line" || exit 1
e2e_screen ex | grep -q '^22 ' || fail "row 22 is not shown at the first pause"
e2e_screen ex | grep -q '^16 .*╞' && fail "byte 16 is marked before any note was added"

# A key at the pause goes on to rows 23..44.
e2e_keys ex Space
wait_match '^44 '

# "+": mark byte 16 as known; 0 ends the prompts.
e2e_keys ex +
e2e_wait ex "Add NULL Line:" || exit 1
e2e_type ex 16
e2e_keys ex Enter
wait_line_in_file "$work/descfl01.lst" 16
e2e_type ex 0
e2e_keys ex Enter
e2e_wait ex "$pause_line" || exit 1

# Esc leaves the view; the menu comes back.
e2e_keys ex Escape
wait_gone "$pause_line"
e2e_wait ex "X ═ Examine Units" || exit 1

# The next X loads the notes again: byte 16 carries the mark at column 59.
e2e_keys ex X
e2e_wait ex "$pause_line" || exit 1
row16=$(e2e_screen ex | grep '^16 ' | head -n 1)
[[ -n "$row16" ]] || fail "row 16 is not on the screen"
[[ "${row16:58:1}" == "╞" ]] || fail "byte 16 is not marked at column 59: '$row16'"

# Leave the view and quit; the shell gets its screen back.
e2e_keys ex Escape
wait_gone "$pause_line"
e2e_keys ex Q
e2e_wait ex "(Y/Q)=Quit" || exit 1
e2e_keys ex y
e2e_wait ex "[exited] 0" || exit 1
screen=$(e2e_screen ex)
grep -qF "Save Game Section" <<<"$screen" && fail "the editor's screen was left behind"
grep -qF "(Y/Q)=Quit" <<<"$screen" && fail "the quit prompt was left behind"
echo "PASS"
