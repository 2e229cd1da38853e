#!/usr/bin/env bash
# The OpenSees time and the balance of a job's loading, for the script that
# wallscript writes now and for the one an earlier revision wrote (by default
# the last one before the retry ladder and the step log), one after the other
# in the same interpreter:
#   bash bench/analysis_bench.sh [-r REVISION] [-n nL] [JOB_DIR]
# JOB_DIR holds bim.json, event.json and edp.json (default examples/building);
# nL is wallmesh's column count per wall (default 4; nH is 0, the mesher's
# choice). Prints, per script, the OpenSees time, the loading steps per kind
# (first try, ladder, loose, failed: from the step log, which the earlier
# script does not write) and the largest vertical imbalance of a row, both
# over all rows and over those not logged loose: the base reactions in dof 2
# against the roof load and the self-weight. Needs git, jq and OPENSEES (or
# OpenSees on PATH).
set -euo pipefail
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
root=$(cd "$(dirname "$0")/.." && pwd)
revision=25e9aef nL=4
while getopts r:n: flag; do
  case $flag in
    r) revision=$OPTARG ;;
    n) nL=$OPTARG ;;
    *) echo "usage: analysis_bench.sh [-r REVISION] [-n nL] [JOB_DIR]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
job=$(realpath -- "${1:-$root/examples/building}")
opensees=${OPENSEES:-$(command -v OpenSees || true)}
[ -n "$opensees" ] || { echo "analysis_bench.sh: no OpenSees interpreter (set OPENSEES)" >&2; exit 1; }
command -v jq >/dev/null || { echo "analysis_bench.sh: jq is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/analysis_bench.XXXXXX")
trap 'git -C "$root" worktree remove --force "$work/old" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
echo "building wallscript of $revision and of the working tree ..."
git -C "$root" worktree add --detach "$work/old" "$revision" >/dev/null 2>&1
cmake -S "$work/old" -B "$work/old-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/old-build" -j"$(nproc)" --target wallscript >/dev/null
cmake -S "$root" -B "$work/new-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/new-build" -j"$(nproc)" --target wallscript wallmesh >/dev/null

# The vertical load: the roof's line forces in dof 2 and the self-weight.
load=$(jq -n --slurpfile e "$job/event.json" --slurpfile b "$job/bim.json" '
  ([$e[0].Events[0].loads[]? | select(.type == "LineForce" or .type == "PointForce") | .positions[]?
    | . as $p | range(0; ($p.dofs | length)) | select($p.dofs[.] == "2") | $p.scales[.]] | add // 0) as $f
  | ($b[0].GeneralInformation.volume // 0) * 8.60913559e-05 - $f')
"$work/new-build/SAMBuilder/wallmesh" "$job/bim.json" "$work/sam.json" "$nL" 0 0.6 2.0 0.5 0.75 >/dev/null
echo "job $job, nL $nL: $(jq '.["Structural Analysis Model"].geometry.nodes | length' "$work/sam.json") nodes, vertical load $load kip"

run() {
  local name=$1 exe=$2 dir=$work/$1
  mkdir -p "$dir"
  "$exe" "$job/bim.json" "$work/sam.json" "$job/event.json" "$job/edp.json" "$dir/model.tcl" >/dev/null
  local start end
  start=$(date +%s.%N)
  (cd "$dir" && "$opensees" model.tcl </dev/null >opensees.log 2>&1) || true
  end=$(date +%s.%N)
  local file
  file=$(jq -r '[.events[0].recorders[] | select(.quantity == "reaction" and .dof == 2)][0].file // ""' \
    "$dir/model.tcl.recorders.json")
  local log=$dir/steps.0.log
  [ -f "$log" ] || log=/dev/null
  awk -v load="$load" -v name="$name" -v seconds="$(echo "$end - $start" | bc)" '
    FILENAME == ARGV[1] { if ($1 ~ /^[0-9]+$/) { how[$1] = $3; kinds[$3]++ } next }
    NF { row++; s = 0; for (i = 1; i <= NF; i++) s += $i
         d = (s - load) / load; if (d < 0) d = -d
         if (d > all) all = d
         if (how[row] != "loose" && d > kept) kept = d }
    END {
      printf "%-7s OpenSees %7.1f s, %d rows", name, seconds, row
      if (length(kinds)) printf ", steps: %d first try, %d ladder, %d loose, %d failed",
        kinds["first"], kinds["ladder"], kinds["loose"], kinds["failed"]
      printf "; largest vertical imbalance %.4f %% (rows not loose: %.4f %%)\n", 100 * all, 100 * kept
    }' "$log" "$dir/$file"
}
run before "$work/old-build/TclBuilder/wallscript"
run after "$work/new-build/TclBuilder/wallscript"
