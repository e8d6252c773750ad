#!/usr/bin/env bash
# Installs, builds and runs the whole test suite twice: the normal build (./build), then a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (./build-asan). Tests that need a
# display run on Xvfb. Fails when either run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests

status=0
(cd build && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j"$(nproc)") || status=1

echo "== The test suite with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_SANITIZE=ON -DQUILLET_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
# Leaks are not reported: fontconfig, Mesa and Qt's plugin loader keep allocations for the life
# of the process on purpose, and they would bury any leak of ours. Every other error stops the
# test at once (the build also sets -fno-sanitize-recover).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j"$(nproc)") || status=1
exit $status
