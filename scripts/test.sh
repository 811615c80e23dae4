#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through ctest, then
# says how long the configure, the build and the tests took (wall clock and
# CPU time, user and system, of all their processes).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh poppler-utils

tick=$(getconf CLK_TCK)
times_taken=()
# stage <name> <command...>: runs the command and notes how long it took.
stage() {
  local name=$1 start=$SECONDS rc=0 f
  shift
  read -r -a f </proc/$$/stat
  local cpu=$((f[15] + f[16]))  # the finished children's user and system ticks
  "$@" || rc=$?
  read -r -a f </proc/$$/stat
  times_taken+=("$(printf '%-10s %6d s  (CPU %d s)' "$name" $((SECONDS - start)) $(((f[15] + f[16] - cpu) / tick)))")
  return $rc
}
print_times() {
  [ ${#times_taken[@]} -gt 0 ] || return 0
  echo "Time taken on $(nproc) cores:"
  printf '  %s\n' "${times_taken[@]}"
}
trap print_times EXIT

# Line tables only in the debug info: the same code, built and linked faster.
stage configure cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRSAL_BUILD_TESTS=ON \
  -DTIRSAL_LINE_DEBUG_INFO=ON -DTIRSAL_UNITY_BUILD=ON >/dev/null
stage build cmake --build build --parallel "$(nproc)"
cd build
stage tests ctest --output-on-failure --parallel "$(nproc)"
