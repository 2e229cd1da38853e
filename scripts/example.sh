#!/usr/bin/env bash
# Installs what is missing, builds, and runs one whole job on the example
# building of examples/building: wallmesh writes the SAM document, then
# wallscript writes the continuum OpenSees script and its recorder manifest,
# and wallview draws the picture of the mesh with its loading. When an
# OpenSees interpreter is found ($OPENSEES, else OpenSees on PATH) the
# script is run in out/example/ and wallresults turns its recorder files into
# the results document and the picture of the response. Outputs go to
# out/example/. Exits 1 when OpenSees reports a failed analysis.
set -euo pipefail
# An interpreter given by a relative path is taken from where the command was started.
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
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
echo "OpenSees script written to $out/model.tcl, its recorder manifest to $out/model.tcl.recorders.json"
"$bin/WallView/wallview" "$out/sam.json" "$out/building.svg" "$ex/event.json" "$ex/edp.json" >/dev/null
echo "Picture of the mesh written to $out/building.svg"

opensees=${OPENSEES:-$(command -v OpenSees || true)}
if [ -z "$opensees" ]; then
  echo "No OpenSees interpreter found (set OPENSEES or put OpenSees on PATH): the analysis was not run"
  exit 0
fi
echo "Running $out/model.tcl in $opensees (log in $out/opensees.log) ..."
status=0
(cd "$out" && "$opensees" model.tcl </dev/null >opensees.log 2>&1) || status=$?
# A failed analysis is what the run reports, even when it left too little
# for wallresults to read.
results=0
"$bin/WallResults/wallresults" "$out/model.tcl.recorders.json" "$out" "$out/results.json" "$out/response.svg" >/dev/null ||
  results=$?
[ "$results" -ne 0 ] || echo "Results written to $out/results.json, picture of the response to $out/response.svg"
if [ "$status" -ne 0 ]; then
  echo "OpenSees ended with exit status $status: an analysis failed, see $out/opensees.log" >&2
  exit 1
fi
exit "$results"
