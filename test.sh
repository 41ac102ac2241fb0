#!/usr/bin/env bash
# Installs what is missing, builds the suite twice (normal, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in
# both builds, the tmux end-to-end tests included.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

echo "== normal build"
"$root/scripts/build.sh" "$root/build-test"
(cd "$root/build-test" && ctest --output-on-failure -j"$jobs" -E '^e2e_' && ctest --output-on-failure -R '^e2e_')

echo "== sanitizer build"
"$root/scripts/build.sh" "$root/build-asan" -DVORN_SANITIZE=ON -DVORN_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs" -E '^e2e_' && ctest --output-on-failure -R '^e2e_')

echo "== all tests passed in both builds"
