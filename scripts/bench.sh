#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs them (extra
# arguments go to the benchmark programs, e.g. --benchmark_filter=CostAll).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh libbenchmark-dev
scripts/build.sh -DTIRSAL_BUILD_BENCHMARKS=ON
for b in build/bench/bench_*; do
  if [ -f "$b" ] && [ -x "$b" ]; then "$b" "$@"; fi
done
