#!/usr/bin/env bash
# Writes the sample game folder: scenario files, the SCENARIO.PAK that
# holds them (made by brannic), save games and the help documents.
# Usage: scripts/make-sample.sh BUILD_DIR TARGET_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
target=$2
mkdir -p "$target"
target=$(cd "$target" && pwd)
"$build/tools/sample_scenarios" "$target"
if [[ -x "$build/tools/sample_saves" ]]; then "$build/tools/sample_saves" "$target"; fi
cp "$root"/data/*.Hlp "$root"/data/*.Doc "$target"/ 2>/dev/null || true
(cd "$target" && rm -f SCENARIO.PAK && "$build/archive/brannic" -a SCENARIO.PAK '*.INI' >/dev/null)
echo "Sample folder: $target"
