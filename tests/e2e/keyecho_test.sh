#!/usr/bin/env bash
# keyecho in a real terminal (tmux): every key tmux can send comes out as
# the PC key code, and the terminal is given back when the program ends.
source "$E2E_LIB"
e2e_need KEYECHO
e2e_workdir

e2e_start keyecho 80 25 "$work" "$KEYECHO"
e2e_wait keyecho "keyecho: press keys" || exit 1

count=0
fail=0
# expect KEY-NAME... CODE: sends the keys, waits for the code's line.
expect() {
  local code=${*: -1}
  local keys=("${@:1:$#-1}")
  e2e_keys keyecho "${keys[@]}"
  count=$((count + 1))
  if ! e2e_wait keyecho "KEY $code ($count)" 5 >/dev/null 2>&1; then
    echo "FAIL: ${keys[*]} did not give $code" >&2
    e2e_screen keyecho >&2
    fail=1
    # resynchronise on whatever the key produced
    count=$(e2e_screen keyecho | sed -n 's/.*KEY 0x[0-9A-F]* (\([0-9]*\)).*/\1/p' | tail -1)
    count=${count:-0}
  fi
}

expect F1 0x3B00
expect F2 0x3C00
expect F3 0x3D00
expect F4 0x3E00
expect F5 0x3F00
expect F9 0x4300
expect F10 0x4400
expect F12 0x8600
expect S-F1 0x5400
expect S-F9 0x5C00
expect S-F10 0x5D00
expect Up 0x4800
expect Down 0x5000
expect Left 0x4B00
expect Right 0x4D00
expect Home 0x4700
expect End 0x4F00
expect PPage 0x4900
expect NPage 0x5100
expect DC 0x5300
expect C-Left 0x7300
expect C-Right 0x7400
# Every Alt key of the table, as tmux sends it (ESC and the letter).
for pair in q:1000 w:1100 e:1200 r:1300 t:1400 u:1600 p:1900 a:1E00 s:1F00 d:2000 \
  g:2200 h:2300 x:2D00 c:2E00 v:2F00 b:3000 n:3100 m:3200 1:7800 2:7900 3:7A00; do
  expect "M-${pair%%:*}" "0x${pair##*:}"
done
expect Escape 0x001B
expect BSpace 0x0008
expect C-h 0x0008
expect Enter 0x000D
expect C-j 0x000A
expect Tab 0x0009
expect BTab 0x0F00
expect C-s 0x0013
expect C-t 0x0014
expect C-u 0x0015
expect A 0x0041
# Esc, then a letter after a pause, are two keys, not Alt and the letter.
expect Escape 0x001B
sleep 0.1
expect x 0x0078
# The substitute for the character 255.
e2e_type keyecho "ÿ"
count=$((count + 1))
e2e_wait keyecho "KEY 0x00FF ($count)" 5 || fail=1
# Ctrl-Enter itself, where tmux reports modified keys.
if tmx show -gv extended-keys 2>/dev/null | grep -q on; then
  expect C-Enter 0x000A
fi
expect a 0x0061

# A terminal smaller than the screen shows what fits and a note; growing
# it back repaints the whole screen.
tmx resize-window -t keyecho -x 60 -y 20
e2e_wait keyecho "Terminal 60x20 is smaller than the 80x25 screen" 5 || fail=1
tmx resize-window -t keyecho -x 80 -y 25
expect b 0x0062
if e2e_screen keyecho | grep -q "is smaller than"; then
  echo "FAIL: the note stayed after the terminal grew" >&2
  fail=1
fi

# The graphics modes 2 and 5 on a screen painted blue: blanks are blanks on
# blue (ANSI 44), never block characters.
for mode in 2:30 5:60; do
  e2e_start "mode${mode%%:*}" 80 "${mode##*:}" "$work" "$KEYECHO" "${mode%%:*}"
  e2e_wait "mode${mode%%:*}" "keyecho: press keys" || exit 1
  e2e_keys "mode${mode%%:*}" F1
  e2e_wait "mode${mode%%:*}" "KEY 0x3B00 (1)" 5 || fail=1
  screen=$(e2e_screen "mode${mode%%:*}")
  if grep -q $'\xe2\x96\x80' <<<"$screen"; then
    echo "FAIL: half blocks on the screen of mode ${mode%%:*}" >&2
    fail=1
  fi
  if ! tmx capture-pane -p -e -t "mode${mode%%:*}" | grep -q $'\e\\[[0-9;]*44m'; then
    echo "FAIL: no blue background in mode ${mode%%:*}" >&2
    fail=1
  fi
  tmx kill-session -t "mode${mode%%:*}"
done

# q twice ends the program; the terminal must be back to normal.
e2e_type keyecho "qq"
e2e_wait keyecho "[exited] 0" 10 || fail=1
if [ "$(tmx display -p -t keyecho '#{alternate_on}')" != "0" ]; then
  echo "FAIL: the alternate screen is still on" >&2
  fail=1
fi
if e2e_screen keyecho | grep -q "KEY 0x"; then
  echo "FAIL: the program's screen was left on the terminal" >&2
  fail=1
fi
if [ "$(tmx display -p -t keyecho '#{cursor_flag}')" != "1" ]; then
  echo "FAIL: the cursor was left hidden" >&2
  fail=1
fi
# A termination signal also gives the terminal back.
if command -v pgrep >/dev/null 2>&1; then
e2e_start killed 80 25 "$work" "$KEYECHO"
e2e_wait killed "keyecho: press keys" || exit 1
pid=$(tmx display -p -t killed '#{pane_pid}')
program=$(pgrep -P "$pid" -f "$KEYECHO" | head -1)
# Stopped from outside it hands the terminal back; continued, it takes it
# again and repaints.
e2e_keys killed F1
e2e_wait killed "KEY 0x3B00 (1)" 5 || fail=1
kill -TSTP "$program"
for ((i = 0; i < 100; i++)); do
  [ "$(tmx display -p -t killed '#{alternate_on}')" = "0" ] && break
  sleep 0.05
done
if [ "$(tmx display -p -t killed '#{alternate_on}')" != "0" ]; then
  echo "FAIL: a stopped program kept the terminal" >&2
  fail=1
fi
kill -CONT "$program"
e2e_keys killed F2
e2e_wait killed "KEY 0x3C00 (2)" 5 || fail=1
e2e_wait killed "KEY 0x3B00 (1)" 1 || fail=1
kill -TERM "$program"
e2e_wait killed "[exited] 143" 10 || fail=1
if [ "$(tmx display -p -t killed '#{alternate_on}')" != "0" ] ||
  [ "$(tmx display -p -t killed '#{cursor_flag}')" != "1" ]; then
  echo "FAIL: the terminal was not given back after SIGTERM" >&2
  fail=1
fi
# The same for a hang-up.
e2e_start hungup 80 25 "$work" "$KEYECHO"
e2e_wait hungup "keyecho: press keys" || exit 1
pid=$(tmx display -p -t hungup '#{pane_pid}')
program=$(pgrep -P "$pid" -f "$KEYECHO" | head -1)
kill -HUP "$program"
e2e_wait hungup "[exited] 129" 10 || fail=1
if [ "$(tmx display -p -t hungup '#{alternate_on}')" != "0" ] ||
  [ "$(tmx display -p -t hungup '#{cursor_flag}')" != "1" ]; then
  echo "FAIL: the terminal was not given back after SIGHUP" >&2
  fail=1
fi
fi

echo "keyecho: $count keys checked"
exit $fail
