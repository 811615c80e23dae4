#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on its default root folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DTIRSAL_BUILD_TESTS=OFF
exec build/src/app/tirsal
