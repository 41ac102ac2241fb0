#!/usr/bin/env bash
# Installs what is missing, builds the programs, writes the sample game folder and
# starts one of the programs in it.
# Usage: ./run.sh [orvane|tavrik|brannic] [arguments...]
# (brannic without arguments lists the sample SCENARIO.PAK; orvane --window
# and tavrik --window show the editor in a window of its own)
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
program=${1:-orvane}
shift || true
"$root/scripts/install-deps.sh"
# Only the programs and the sample writers: the tests are test.sh's.
BUILD_TARGETS="tavrik orvane brannic sample_scenarios sample_saves" \
  "$root/scripts/build.sh" "$root/build" -DVORN_BENCH=OFF
"$root/scripts/make-sample.sh" "$root/build" "$root/sample" >/dev/null
cd "$root/sample"
case "$program" in
  orvane) exec "$root/build/scenedit/orvane" "$@" ;;
  tavrik) exec "$root/build/saveedit/tavrik" "$@" ;;
  brannic)
    if (($# == 0)); then set -- -v SCENARIO.PAK; fi
    exec "$root/build/archive/brannic" "$@" ;;
  *) echo "usage: ./run.sh [orvane|tavrik|brannic] [--window] [arguments...]" >&2; exit 2 ;;
esac
