#!/usr/bin/env bash
# Installs what is missing, builds, and runs one whole job on the example
# building of examples/building: wallmesh writes the SAM document, then
# wallscript writes the continuum OpenSees script, and wallview draws the
# picture of the mesh with its loading. Outputs go to out/example/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh -DBUILD_TESTING=OFF
bin=${BUILD_DIR:-build}
ex=examples/building
out=out/example
mkdir -p "$out"
# Mesh: 4 web columns per wall, rows chosen by the mesher (about square
# elements); plastic-damage concrete parameters beta An Ap Bn.
"$bin/SAMBuilder/wallmesh" "$ex/bim.json" "$out/sam.json" 4 0 0.6 2.0 0.5 0.75
echo "SAM document written to $out/sam.json"
"$bin/TclBuilder/wallscript" "$ex/bim.json" "$out/sam.json" "$ex/event.json" "$ex/edp.json" "$out/model.tcl"
echo "OpenSees script written to $out/model.tcl"
"$bin/WallView/wallview" "$out/sam.json" "$out/building.svg" "$ex/event.json" "$ex/edp.json" >/dev/null
echo "Picture of the mesh written to $out/building.svg"
