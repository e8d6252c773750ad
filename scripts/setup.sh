#!/usr/bin/env bash
# Installs what Quillet needs on Debian 12 (through sudo when not root), then configures
# and builds it in ./build: the given targets, or everything (the program, its tests and
# benchmarks) when none is given.  Usage: scripts/setup.sh [--tests] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

tests=0
if [ "${1:-}" = "--tests" ]; then
  tests=1
  shift
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done

packages=(g++ make cmake pkg-config qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools
          qt6-l10n-tools libmpv-dev libicu-dev fonts-dejavu-core libgl1-mesa-dri)
if [ "$tests" -eq 1 ]; then
  # openbox: the window-manager road runs the program under a real window manager, and reads
  # the frames it draws from the X server (libxcb1-dev). fonts-noto-mono: a second monospace
  # font, as many desktops have, so that the tests run where it is the subtitle font.
  packages+=(xvfb xauth openbox libxcb1-dev fonts-noto-mono)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" "${targets[@]}"
