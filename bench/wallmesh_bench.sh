#!/usr/bin/env bash
# Builds wallmesh and its benchmark (release flags) and prints wall time and
# peak memory of wallmesh on a 250,000-element building next to a plain
# jansson load and dump of the SAM document it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-bench}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j --target wallmesh wallmesh_bench >/dev/null
"$dir/bench/wallmesh_bench" "$dir/SAMBuilder/wallmesh" "$(mktemp -d)"
