#!/usr/bin/env bash
# orvane --map-png as a person runs it: no terminal at all (no TERM, input
# and output not a terminal), the sample scenario's map view written as a
# PNG equal to the checked-in golden picture, --scale 2 twice as large, and
# clear failures with exit status 1 for files that cannot be read or written.
source "$E2E_LIB"
set -e

e2e_need ORVANE SAMPLE_SCENARIOS
if ! command -v compare >/dev/null 2>&1; then
  echo "ImageMagick is not installed; skipping" >&2
  exit 77
fi
golden="$(cd "$(dirname "$0")/../data" && pwd)/map_view_scena004.png"

e2e_workdir
"$SAMPLE_SCENARIOS" "$work" >/dev/null

fail() {
  echo "FAIL: $1" >&2
  exit 1
}
# Number of pixels in which two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

cd "$work"
env -u TERM "$ORVANE" --map-png map.png scena004.ini </dev/null >out.txt 2>err.txt ||
  fail "export failed: $(cat err.txt)"
[[ ! -s out.txt && ! -s err.txt ]] || fail "export printed something: $(cat out.txt err.txt)"
[[ "$(identify -format '%w x %h' map.png)" == "640 x 480" ]] || fail "map.png is not 640 x 480"
[[ "$(differing map.png "$golden")" == "0" ]] || fail "map.png differs from the golden picture"

env -u TERM "$ORVANE" --scale 2 --map-png big.png SCENA004.INI </dev/null || fail "--scale 2 failed"
[[ "$(identify -format '%w x %h' big.png)" == "1280 x 960" ]] || fail "big.png is not 1280 x 960"
convert "$golden" -scale 200% golden2.png
[[ "$(differing big.png golden2.png)" == "0" ]] || fail "big.png is not the golden picture doubled"

# The terrain under the map: the same size, other pixels.
env -u TERM "$ORVANE" --map-png land.png --with-terrain SCENA004.INI </dev/null || fail "--with-terrain failed"
[[ "$(identify -format '%w x %h' land.png)" == "640 x 480" ]] || fail "land.png is not 640 x 480"
[[ "$(differing land.png "$golden")" != "0" ]] || fail "land.png shows no terrain"

# Failures: a message on stderr, status 1, nothing written.
check_failure() {
  local expected=$1
  shift
  local status=0
  "$ORVANE" "$@" </dev/null >/dev/null 2>err.txt || status=$?
  [[ $status == 1 ]] || fail "$* ended with status $status, not 1"
  grep -qF -- "$expected" err.txt || fail "$* said '$(cat err.txt)', not '$expected'"
}
check_failure "cannot read NONE.INI: File not found" --map-png none.png NONE.INI
[[ ! -e none.png ]] || fail "none.png was written"
mkdir locked && chmod 500 locked
if [[ $(id -u) != 0 ]]; then
  check_failure "cannot write locked/map.png: Permission denied" --map-png locked/map.png SCENA004.INI
fi
check_failure "cannot write nowhere/map.png: Path not found" --map-png nowhere/map.png SCENA004.INI
check_failure "--scale takes a whole number from 1 to 4" --map-png x.png --scale 9 SCENA004.INI
check_failure "usage: orvane --map-png OUT.png [--scale N] [--with-terrain] FILE" --map-png x.png
echo "ok"
