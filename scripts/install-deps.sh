#!/usr/bin/env bash
# Installs the Debian packages that are missing. Safe to run again.
#   scripts/install-deps.sh                what building and running need
#   WITH_TESTS=1 scripts/install-deps.sh   also what the tests need
#   WITH_FUZZ=1 scripts/install-deps.sh    also the fuzzing compiler (and the tests' set)
set -euo pipefail
# Build and run: the compiler, VGA fonts for the pixel-exact screens, PNG
# export, the window.
packages=(cmake make g++ console-data zlib1g-dev libpng-dev libsdl2-dev)
if [[ "${WITH_FUZZ:-0}" == 1 ]]; then WITH_TESTS=1; fi
if [[ "${WITH_TESTS:-0}" == 1 ]]; then
  # Unit tests and benchmarks; the terminal end-to-end tests; picture
  # tests: a sixel decoder, a real terminal and window under a virtual X
  # server, screenshots; manual page checks; the .deb package.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev tmux python3
    libsixel-dev xvfb xterm xdotool x11-apps imagemagick groff man-db dpkg-dev fakeroot)
fi
if [[ "${WITH_FUZZ:-0}" == 1 ]]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
