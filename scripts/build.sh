#!/usr/bin/env bash
# Configures and builds the project into BUILD_DIR (default: build/).
# Extra arguments go to the cmake configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
