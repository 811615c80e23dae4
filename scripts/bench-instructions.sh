#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs each under
# callgrind, which counts the instructions of the timed work, on every
# thread it starts, instead of timing it (bench/ratio.h): the same counts and ratios from one run to the
# next, whatever else the machine is doing. Arguments name the programs to
# run (bench_animal_chart ...); all of them by default. Some minutes each,
# several at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh libbenchmark-dev valgrind
scripts/build.sh -DTIRSAL_BUILD_BENCHMARKS=ON
# A build made before valgrind's headers were there cannot count: build again.
if ! grep -q "callgrind's counts were not found" build/bench/bench_calc; then
  touch bench/ratio.h
  scripts/build.sh -DTIRSAL_BUILD_BENCHMARKS=ON
fi
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for b in build/bench/bench_*; do
    if [ -f "$b" ] && [ -x "$b" ]; then programs+=("$(basename "$b")"); fi
  done
fi
export root=$PWD work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Side by side, one a processor (valgrind runs a program's threads one at a
# time), each in a folder of its own: callgrind writes its counts into the
# working folder, where the program reads them.
status=0
printf '%s\n' "${programs[@]}" | xargs -P "$(nproc)" -I{} sh -c '
  mkdir "$work/$1" && cd "$work/$1" &&
  valgrind --tool=callgrind --collect-atstart=yes --instr-atstart=no -q "$root/build/bench/$1" >"$work/$1.out" 2>&1
  failed=$?
  rm -rf "${work:?}/$1"
  exit $failed' sh {} || status=$?
for p in "${programs[@]}"; do
  echo "== $p"
  cat "$work/$p.out"
done
exit "$status"
