#!/usr/bin/env bash
# Installs, builds and runs the whole test suite. Tests that need a display run on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
cd build
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j"$(nproc)"
