#!/usr/bin/env bash
# Configures and builds into build/ (extra arguments go to cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRSAL_UNITY_BUILD=ON "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
