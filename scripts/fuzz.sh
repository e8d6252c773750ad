#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and runs each for a bounded time. Every input
# that crashes a target, hangs it, exhausts its memory or breaks one of its properties is kept
# in tests/data/fuzz/<target>/, where the test suite replays it through the same checks: fix
# the fault, then run scripts/test.sh.
#
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
#   targets: ensemble ftime encodages tableau preferences (default: all of them)
# Needs what scripts/setup.sh installs, plus clang and its libFuzzer (installed when missing).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ensemble ftime encodages tableau preferences)

compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ] || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
  compiler=$(command -v clang++)
fi

build=build-fuzz
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S fuzz -B "$build" >/dev/null # keeps the compiler it was first configured with
else
  cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

# Leaks are not looked for: the Qt application objects and the table window live for the
# whole run, and what Qt keeps in its caches would be reported for every input.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

found=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  artifacts="$build/artifacts/$t"
  kept="tests/data/fuzz/$t"
  mkdir -p "$work" "$artifacts"
  echo "== $t: ${seconds} s"
  # Fork mode keeps fuzzing after a finding, so one run can report several.
  "$build/fuzz_$t" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$t" \
    >"$build/$t.log" 2>&1 || true
  grep -E "^#[0-9]+: cov" "$build/$t.log" | tail -1 || true
  for f in "$artifacts"/*; do
    [ -f "$f" ] || continue
    name=$(basename "$f")
    if [ ! -f "$kept/$name" ]; then
      mkdir -p "$kept"
      cp "$f" "$kept/$name"
      echo "   new finding: $kept/$name"
      found=$((found + 1))
    fi
    rm -f "$f"
  done
done

if [ "$found" -gt 0 ]; then
  echo "$found new finding(s) kept in tests/data/fuzz/: the regression tests now replay them (see $build/<target>.log)."
  exit 1
fi
echo "No finding."
