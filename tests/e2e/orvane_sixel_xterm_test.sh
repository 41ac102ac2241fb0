#!/usr/bin/env bash
# orvane's map as a sixel picture in a real xterm: `xterm -ti vt340` with
# the 8 x 16 font and 80 x 31 cells under Xvfb runs orvane on a sample
# scenario, Alt-M enters the map, and a screenshot of the window holds the
# picture `orvane --map-png` composes, pixel for pixel (colours matched to
# the nearest VGA colour: sixel colours are given in percent). A cursor
# moved away and back (partial updates) leaves the same picture; leaving
# the map takes it away. Skips where Xvfb, xterm or the tools are missing.
source "$E2E_LIB"
set -e

e2e_need ORVANE SAMPLE_SCENARIOS
for tool in Xvfb xterm xdotool xwd convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed; skipping" >&2
    exit 77
  fi
done

e2e_workdir
"$SAMPLE_SCENARIOS" "$work" >/dev/null
"$ORVANE" --map-png "$work/expected.png" "$work/SCENA004.INI"

# The 16 VGA colours, to match each screenshot pixel to.
convert xc:'#000000' xc:'#0000AA' xc:'#00AA00' xc:'#00AAAA' xc:'#AA0000' xc:'#AA00AA' \
  xc:'#AA5500' xc:'#AAAAAA' xc:'#555555' xc:'#5555FF' xc:'#55FF55' xc:'#55FFFF' \
  xc:'#FF5555' xc:'#FF55FF' xc:'#FFFF55' xc:'#FFFFFF' +append "$work/vga.png"
convert "$work/expected.png" -type TrueColor "PNG24:$work/expected24.png"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
xterm_pid=""
stop_x() {
  [[ -n "$xterm_pid" ]] && kill "$xterm_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  e2e_cleanup
}
trap stop_x EXIT
for ((i = 0; i < 100; i++)); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start; skipping" >&2; exit 77; }
export DISPLAY=":$(cat "$work/display")"

(cd "$work" && exec xterm -ti vt340 -fn 8x16 -b 0 -bw 0 -geometry 80x31+0+0 \
  -xrm 'XTerm*metaSendsEscape: true' \
  -e env -u TMUX -u STY TERM=xterm VORN_GRAPHICS=auto "$ORVANE" SCENA004.INI) &
xterm_pid=$!

window=""
for ((i = 0; i < 100; i++)); do
  window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | head -1) && [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || { echo "FAIL: no xterm window" >&2; exit 1; }

# The number of pixels of the window's top left 640 x 480 that differ from
# the composed picture.
differing() {
  xwd -id "$window" -silent | convert xwd:- -crop 640x480+0+0 +repage +dither \
    -remap "$work/vga.png" -type TrueColor "PNG24:$work/shot.png"
  compare -metric AE "$work/shot.png" "$work/expected24.png" null: 2>&1 || true
}
# Polls until the window shows the picture (prints the last count).
wait_picture() {
  local n=""
  for ((i = 0; i < 50; i++)); do
    n=$(differing)
    [[ "$n" == "0" ]] && return 0
    sleep 0.2
  done
  echo "$n"
  return 1
}

# Keys go to the focused window (xterm ignores synthetic key events).
press() {
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key "$1"
}
sleep 1.5  # the main screen
press alt+m
if ! n=$(wait_picture); then
  cp "$work/shot.png" /tmp/orvane_sixel_xterm_failed.png 2>/dev/null || true
  echo "FAIL: $n pixels differ from the composed picture (/tmp/orvane_sixel_xterm_failed.png)" >&2
  exit 1
fi
# The window is 80 x 31 cells: the picture and one spare row below it.
size=$(xwd -id "$window" -silent | convert xwd:- -format '%wx%h' info:)
[[ "$size" == "640x496" ]] || { echo "FAIL: window is $size" >&2; exit 1; }

# Away and back: the updates restore the same picture.
press Right
sleep 0.3
press Down
sleep 0.3
[[ "$(differing)" != "0" ]] || { echo "FAIL: the cursor did not move" >&2; exit 1; }
press Up
sleep 0.3
press Left
n=$(wait_picture) || { echo "FAIL: $n pixels differ after the cursor came back" >&2; exit 1; }

# Leaving the map takes the picture away (the main screen is text).
press Escape
sleep 1
n=$(differing)
(( n > 100000 )) || { echo "FAIL: the picture stayed after leaving the map ($n pixels differ)" >&2; exit 1; }
echo "ok"
