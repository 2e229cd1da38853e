#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build} bash scripts/build.sh -DBUILD_TESTING=ON
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure -j"$(nproc)")
