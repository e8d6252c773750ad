#!/usr/bin/env bash
# One edit at 1,000,000 subtitles (bench_edit), this tree's build against a build of another
# commit, in one run: the two programs take turns, so that both meet the machine in the same
# state. The other commit is built in a folder of its own (a git worktree under
# build-compare/), with this tree's bench_edit.cpp.
#   bench/compare_edits.sh OLD_COMMIT [pairs] [subtitles]   (default 4 pairs, 1,000,000)
set -euo pipefail
cd "$(dirname "$0")/.."
old=${1:?usage: bench/compare_edits.sh OLD_COMMIT [pairs] [subtitles]}
pairs=${2:-4}
n=${3:-1000000}

tree=build-compare/$(git rev-parse --short "$old")
if [ ! -d "$tree" ]; then
  mkdir -p build-compare
  git worktree add --detach "$tree" "$old" >/dev/null
fi
cp bench/bench_edit.cpp "$tree/bench/"
cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree/build" --target bench_edit -j"$(nproc)" >/dev/null
cmake --build build --target bench_edit -j"$(nproc)" >/dev/null

for i in $(seq "$pairs"); do
  for side in old new; do
    if [ "$side" = old ]; then program="$tree/build/bench/bench_edit"; else program=build/bench/bench_edit; fi
    echo "$side $(git -C "$([ "$side" = old ] && echo "$tree" || echo .)" rev-parse --short HEAD), pair $i:"
    "$program" "$n" 2>/dev/null | tail -1
  done
done
