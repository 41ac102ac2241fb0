#!/usr/bin/env bash
# Every speed figure the programs are held to, in one run: each program
# against its plain baseline (a minimal C tool, a trivial C screen, cp),
# timed in alternation, and the instructions per key from callgrind.
# Needs a build tree with the benchmarks (VORN_BENCH=ON, the default) and
# valgrind. Takes a few minutes.
# Usage: bench/ratios.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

section() { printf '\n== %s\n' "$1"; }

section "brannic against a minimal C archive tool and cp"
python3 "$here/brannic_ratios.py" "$build"
section "orvane: start-up to the first full screen against a trivial C screen"
python3 "$here/startup_ratio.py" "$build"
section "orvane: instructions per key in the map view"
python3 "$here/map_keys_callgrind.py" "$build"
section "tavrik: instructions per key in the unit list"
python3 "$here/tavrik_keys_callgrind.py" "$build"
