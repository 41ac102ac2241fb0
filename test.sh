#!/usr/bin/env bash
# Installs what is missing, builds the suite twice (normal, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in
# both builds, the tmux end-to-end tests included; then runs every fuzzer
# for a few seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
WITH_FUZZ=1 "$root/scripts/install-deps.sh"
jobs=$(nproc)

echo "== normal build"
"$root/scripts/build.sh" "$root/build-test"
(cd "$root/build-test" && ctest --output-on-failure -j"$jobs" -E '^e2e_' && ctest --output-on-failure -R '^e2e_')

echo "== sanitizer build"
"$root/scripts/build.sh" "$root/build-asan" -DVORN_SANITIZE=ON -DVORN_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs" -E '^e2e_' && ctest --output-on-failure -R '^e2e_')

echo "== fuzzing (every parser of outside input, briefly)"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
fuzzers=$(cd "$root/fuzz" && ls *_fuzz.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$root/build-fuzz" -j"$jobs" --target $fuzzers
for fuzzer in $fuzzers; do
  echo "-- $fuzzer"
  "$root/build-fuzz/fuzz/$fuzzer" -max_total_time="${FUZZ_SECONDS:-15}" 2>&1 | grep -a "^Done"
done

echo "== all tests passed in both builds; fuzzers found nothing"
