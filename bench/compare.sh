#!/usr/bin/env bash
# One bench program, this tree's build against a build of another commit, in one run: the two
# programs take turns, so that both meet the machine in the same state. The other commit is
# built in a folder of its own (a git worktree under build-compare/), with this tree's source
# of the bench program; this tree is built apart in build-compare/this, and both builds are
# configured alike. Each turn prints the program's table rows.
#   bench/compare.sh BENCH OLD_COMMIT [pairs] [bench arguments...]   (default 4 pairs)
# e.g. bench/compare.sh bench_edit 33a6e0d 4 1000000
#      bench/compare.sh bench_seek 36b8c3d 3 1000 100000 1000000 --movie film.mov
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:?usage: bench/compare.sh BENCH OLD_COMMIT [pairs] [bench arguments...]}
old=${2:?usage: bench/compare.sh BENCH OLD_COMMIT [pairs] [bench arguments...]}
pairs=${3:-4}
shift $(($# < 3 ? $# : 3))

tree=build-compare/$(git rev-parse --short "$old")
if [ ! -d "$tree" ]; then
  mkdir -p build-compare
  git worktree add --detach "$tree" "$old" >/dev/null
fi
cp "bench/$bench.cpp" "$tree/bench/"
configuration=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_SANITIZE=OFF -DQUILLET_BUILD_BENCH=ON)
for side in "$tree" .; do
  out=$([ "$side" = . ] && echo build-compare/this || echo "$side/build")
  cmake -S "$side" -B "$out" "${configuration[@]}" >/dev/null
  cmake --build "$out" --target "$bench" -j"$(nproc)" >/dev/null
done

for i in $(seq "$pairs"); do
  for side in old new; do
    if [ "$side" = old ]; then program="$tree/build/bench/$bench"; else program=build-compare/this/bench/$bench; fi
    echo "$side $(git -C "$([ "$side" = old ] && echo "$tree" || echo .)" rev-parse --short HEAD), pair $i:"
    "$program" "$@" 2>/dev/null | grep -E '^\|'
  done
done
