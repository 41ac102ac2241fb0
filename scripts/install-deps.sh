#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the sample data
# need, when they are missing. Safe to run again.
set -euo pipefail
packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev tmux python3
  # VGA fonts for the pixel-exact screens, PNG export, the window
  console-data zlib1g-dev libpng-dev libsdl2-dev
  # picture tests: a sixel decoder, a real terminal and window under a
  # virtual X server, screenshots; man page checks; the .deb package
  libsixel-dev xvfb xterm xdotool x11-apps imagemagick groff man-db dpkg-dev fakeroot)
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
