#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh poppler-utils
scripts/build.sh -DTIRSAL_BUILD_TESTS=ON
cd build
ctest --output-on-failure --parallel "$(nproc)"
