#!/usr/bin/env bash
# brannic in a real terminal (tmux): pack the sample scenarios, list the
# archive, unpack it into another folder; bright white on blue while it
# runs, the terminal's own colours afterwards. Then the same commands with
# output into a file: plain lines, no control sequences.
source "$E2E_LIB"
e2e_need BRANNIC
e2e_workdir
mkdir "$work/IN" "$work/OUT"
if [ -n "${SAMPLE_SCENARIOS:-}" ] && [ -x "$SAMPLE_SCENARIOS" ]; then
  "$SAMPLE_SCENARIOS" "$work/IN" || exit 1
else
  printf '[BASIC]\r\nTimeOut=0\r\n' >"$work/IN/SCENA001.INI"
  head -c 25000 /dev/urandom >"$work/IN/SCENH002.INI"
fi
count=$(ls "$work/IN" | wc -l)
fail=0
check() {
  if ! "$@"; then
    echo "FAIL: $*" >&2
    fail=1
  fi
}

# Pack: one "Added." line per file, exit status 0.
e2e_start pack 100 30 "$work/IN" "$BRANNIC" -a scenario.pak '*.INI'
e2e_wait pack "[exited] 0" || exit 1
screen=$(e2e_screen pack)
check grep -q "^Creating SCENARIO.PAK" <<<"$screen"
check test "$(grep -c '   Added\.$' <<<"$screen")" -eq "$count"
# While it ran the text was bright white (97) on blue (44); the shell's
# line after it has the terminal's own colours again.
colours=$(tmx capture-pane -p -e -t pack)
check grep -q $'\e\\[97m\e\\[44mCreating' <<<"$colours"
exited_line=$(grep -F '[exited] 0' <<<"$colours")
check test -n "$exited_line"
if grep -q $'\e\\[[0-9;]*44' <<<"$exited_line"; then
  echo "FAIL: the shell's line after brannic is still blue: $exited_line" >&2
  fail=1
fi
tmx kill-session -t pack

# List: header and one line per member.
e2e_start list 100 30 "$work/IN" "$BRANNIC" -v SCENARIO.PAK
e2e_wait list "[exited] 0" || exit 1
screen=$(e2e_screen list)
check grep -q "^Norcliff PAK File:SCENARIO.PAK" <<<"$screen"
check test "$(grep -c "^Viewing .*\[ [0-9]* / $count \]$" <<<"$screen")" -eq "$count"
tmx kill-session -t list

# Unpack into another folder: the same bytes come back.
e2e_start unpack 100 30 "$work/OUT" "$BRANNIC" -e ../IN/scenario.pak
e2e_wait unpack "[exited] 0" || exit 1
for file in "$work/IN"/*.INI; do
  check cmp -s "$file" "$work/OUT/$(basename "$file")"
done
tmx kill-session -t unpack

# Typed at a shell that expands *.INI itself: the same archive, byte for
# byte, and it unpacks to the same files.
mkdir "$work/SHELL"
e2e_start shell 100 30 "$work/IN" env LC_ALL=C bash -c "\"\$0\" -a T.PAK *.INI" "$BRANNIC"
e2e_wait shell "[exited] 0" || exit 1
check cmp -s "$work/IN/T.PAK" "$work/IN/SCENARIO.PAK"
tmx kill-session -t shell
(cd "$work/SHELL" && "$BRANNIC" -e ../IN/T.PAK >/dev/null)
check test $? -eq 0
for file in "$work/IN"/*.INI; do
  check cmp -s "$file" "$work/SHELL/$(basename "$file")"
done
rm "$work/IN/T.PAK"

# No command prints the usage text and fails; an unknown option is a
# one-line hint and status 2.
e2e_start usage 100 30 "$work/IN" "$BRANNIC"
e2e_wait usage "[exited] 1" || exit 1
check grep -q "^BRANNIC -v scenario.pak" <<<"$(e2e_screen usage)"
tmx kill-session -t usage
e2e_start unknown 100 30 "$work/IN" "$BRANNIC" -q
e2e_wait unknown "[exited] 2" || exit 1
check grep -q "^brannic: unknown option '-q' (try 'brannic --help')$" <<<"$(e2e_screen unknown)"
tmx kill-session -t unknown

# Not a terminal: the same lines, and not one escape byte.
(cd "$work/IN" && "$BRANNIC" -v SCENARIO.PAK >"$work/list.txt")
check test $? -eq 0
check grep -q "^Norcliff PAK File:SCENARIO.PAK$" "$work/list.txt"
if grep -q $'\e' "$work/list.txt"; then
  echo "FAIL: control sequences in output that is not a terminal" >&2
  fail=1
fi

# A member name holding an escape sequence is shown as code page 437
# glyphs (ESC is the left arrow), never sent to the terminal.
printf '\x0f\x00\x00\x00A\x1b[2JB\x00\x00\x00\x00\x00xyz' >"$work/IN/ESC.PAK"
(cd "$work/IN" && "$BRANNIC" -v ESC.PAK >"$work/esc.txt")
check grep -q "^Viewing A"$'\xe2\x86\x90'"\\[2JB " "$work/esc.txt"
if grep -q $'\e' "$work/esc.txt"; then
  echo "FAIL: a member name sent an escape sequence" >&2
  fail=1
fi
exit $fail
