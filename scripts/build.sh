#!/usr/bin/env bash
# Configures and builds the project into BUILD_DIR (default: build/ in the
# repository; a relative BUILD_DIR is taken from the caller's directory).
# Extra arguments go to the cmake configure step.
set -euo pipefail
build=$(realpath -m -- "${BUILD_DIR:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
