#!/usr/bin/env bash
# Parametric study of the example building: one job per pair of mesh
# densities (nL web columns, nH rows), run in parallel with GNU parallel.
# Each job gets its own folder OUT/nL<nL>_nH<nH>/ holding sam.json,
# model.tcl, building.svg and log.txt (everything the three programs print).
#   bash scripts/study.sh [OUT [NL_VALUES [NH_VALUES]]]
# Defaults: OUT out/study, nL 1..5, nH 0 and 2..10 (50 jobs). The programs
# come from BIN_DIR when set (a directory holding all three), otherwise from
# the build directory BUILD_DIR (default build/), otherwise from PATH.
# Prints the number of jobs that finished; exits 1 when one failed (see
# OUT/joblog.txt, one line per job with its exit status).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/study}
nl=${2:-"1 2 3 4 5"}
nh=${3:-"0 2 3 4 5 6 7 8 9 10"}
build=${BUILD_DIR:-build}
find_program() {
  if [ -n "${BIN_DIR:-}" ]; then echo "$BIN_DIR/$1"
  elif [ -x "$build/$2/$1" ]; then echo "$PWD/$build/$2/$1"
  else command -v "$1"
  fi
}
wallmesh=$(find_program wallmesh SAMBuilder)
wallscript=$(find_program wallscript TclBuilder)
wallview=$(find_program wallview WallView)
ex=$PWD/examples/building
command -v parallel >/dev/null || { echo "study.sh: GNU parallel is not installed (apt-get install parallel)" >&2; exit 1; }
mkdir -p "$out"
job() {  # job nL nH: one variant, in its own folder
  local dir="$out/nL$1_nH$2"
  mkdir -p "$dir"
  {
    "$wallmesh" "$ex/bim.json" "$dir/sam.json" "$1" "$2" 0.6 2.0 0.5 0.75 &&
    "$wallscript" "$ex/bim.json" "$dir/sam.json" "$ex/event.json" "$ex/edp.json" "$dir/model.tcl" &&
    "$wallview" "$dir/sam.json" "$dir/building.svg" "$ex/event.json" "$ex/edp.json"
  } >"$dir/log.txt" 2>&1
}
export -f job
export out ex wallmesh wallscript wallview
# shellcheck disable=SC2086
parallel --will-cite --halt never --joblog "$out/joblog.txt" job {1} {2} ::: $nl ::: $nh || true
total=$(($(wc -l <"$out/joblog.txt") - 1))
failed=$(awk 'NR > 1 && $7 != 0' "$out/joblog.txt" | wc -l)
echo "$((total - failed)) of $total jobs finished in $out"
[ "$failed" -eq 0 ]
