#!/usr/bin/env bash
# orvane in a window on a virtual X display (Xvfb): the map view on the
# window is the picture `orvane --map-png` composes, pixel for pixel at the
# window's scale; keys typed into the window (Alt-M, arrows, Alt-T, Esc,
# S) add a turret and save it; Esc and Y end the program.
source "$E2E_LIB"
set -e

e2e_need ORVANE SAMPLE_SCENARIOS
for tool in Xvfb xdotool xwd xwininfo convert compare identify; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed; skipping" >&2
    exit 77
  fi
done

e2e_workdir
"$SAMPLE_SCENARIOS" "$work" >/dev/null
file="$work/SCENA001.INI"
[[ -f "$file" ]] || { echo "FAIL: the sample has no SCENA001.INI" >&2; exit 1; }
cp "$file" "$work/before.ini"

xvfb_pid=""
orvane_pid=""
stop_all() {
  if [[ -n "$orvane_pid" ]]; then kill "$orvane_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  e2e_cleanup
}
trap stop_all EXIT

# A display of its own; Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [[ -s "$work/display" ]] && break
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

fail() {
  echo "FAIL: $1" >&2
  cat "$work/orvane.log" >&2 2>/dev/null || true
  exit 1
}

# Against a real X server the desktop's own libraries (libX11, libdbus)
# keep allocations the leak checker of a sanitizer build reports; our own
# code's leaks are checked by the window tests on SDL's dummy driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
(cd "$work" && exec "$ORVANE" --window SCENA001.INI </dev/null >"$work/orvane.log" 2>&1) &
orvane_pid=$!

# The editor's window, once it stands: the same one found twice in a row
# and still there (a window seen while the program starts may go again).
window=""
for ((i = 0; i < 100; i++)); do
  found=$(xdotool search --onlyvisible --name '^orvane$' 2>/dev/null | tail -n1) || true
  if [[ -n "$found" && "$found" == "$window" ]] && xwininfo -id "$found" >/dev/null 2>&1; then
    break
  fi
  window=$found
  sleep 0.2
done
[[ -n "$window" ]] && xwininfo -id "$window" >/dev/null 2>&1 || fail "no orvane window"
xdotool windowfocus --sync "$window"

# Screenshot of the whole window, as PNG.
shot() { xwd -silent -id "$window" | convert xwd:- "png:$1"; }
# The 640 x 480 screen at twice its size, cut from the middle of a shot.
screen_of() {
  local size width height
  size=$(identify -format '%w %h' "$1")
  width=${size% *}
  height=${size#* }
  convert "$1" -crop "1280x960+$(((width - 1280) / 2))+$(((height - 960) / 2))" +repage "$2"
}
# Number of pixels where two pictures differ (compare prints it on stderr).
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

sleep 0.5
xdotool key alt+m
# The map view as orvane composes it, at the window's scale (a 1440 x 960
# window on this display: twice 640 x 480, with black beside it).
(cd "$work" && "$ORVANE" --map-png "$work/expected.png" --scale 2 SCENA001.INI) || fail "--map-png"
diff=""
for ((i = 0; i < 50; i++)); do
  shot "$work/window.png"
  screen_of "$work/window.png" "$work/map.png"
  diff=$(differing "$work/map.png" "$work/expected.png")
  [[ "$diff" == "0" ]] && break
  sleep 0.2
done
[[ "$diff" == "0" ]] || fail "the map in the window differs from the composed picture in $diff pixels ($work/map.png)"

# Two rows down, two columns right: cell 131; a cannon turret there.
xdotool key Down Down Right Right alt+t Escape s
for ((i = 0; i < 100; i++)); do
  grep -qE '^ID[0-9]+=[A-Za-z]+,Turret,256,131'$'\r''$' "$file" && break
  sleep 0.1
done
grep -qE '^ID[0-9]+=[A-Za-z]+,Turret,256,131'$'\r''$' "$file" || {
  diff "$work/before.ini" "$file" >&2 || true
  shot "$work/after.png"
  fail "the saved file has no turret on cell 131 (screen: $work/after.png)"
}
# Nothing but that line was added.
[[ $(diff "$work/before.ini" "$file" | grep -c '^[<>]') == 1 ]] || {
  diff "$work/before.ini" "$file" >&2
  fail "the save changed more than the turret line"
}
shot "$work/main.png"

xdotool key Escape y
for ((i = 0; i < 100; i++)); do
  kill -0 "$orvane_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$orvane_pid" 2>/dev/null; then fail "orvane did not end after Esc, Y"; fi
wait "$orvane_pid" || fail "orvane ended with status $?"
orvane_pid=""
if [[ -n "${KEEP_SCREENSHOTS:-}" ]]; then cp "$work"/*.png "$KEEP_SCREENSHOTS"/; fi
echo "orvane window: ok"
