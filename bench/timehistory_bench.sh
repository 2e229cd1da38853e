#!/usr/bin/env bash
# The OpenSees CPU time (user + system) of a time-history job per record
# step, and what a record of a given length costs:
#   bash bench/timehistory_bench.sh [-s SECONDS] [-n "nL ..."] [JOB_DIR]
# JOB_DIR holds bim.json, event.json (its first event a time-history event)
# and edp.json (default examples/earthquake); each nL (default "4 8") is a
# mesh, wallmesh's column count per wall with nH 0, the mesher's choice of
# about square elements: nL 8 doubles the web columns and the rows of nL 4
# (the boundary-element columns stay), three times its elements.
# Per mesh the job runs twice in OpenSees: with its record, and with the
# record cut to its first value (gravity, masses, eigen and damping, no
# record step). The difference over the record steps is the time of one
# step; printed with the steps per kind from the step log and the cost of a
# record of SECONDS (default 20) at the record's dt. Needs jq and OPENSEES
# (or OpenSees on PATH); builds into BUILD_DIR (default build). With two
# meshes or more, the ratio of a record step's time on the last to one on
# the first closes the output.
set -euo pipefail
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=20 meshes="4 8"
while getopts s:n: flag; do
  case $flag in
    s) seconds=$OPTARG ;;
    n) meshes=$OPTARG ;;
    *) echo "usage: timehistory_bench.sh [-s SECONDS] [-n \"nL ...\"] [JOB_DIR]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
job=$(realpath -- "${1:-$root/examples/earthquake}")
opensees=${OPENSEES:-$(command -v OpenSees || true)}
[ -n "$opensees" ] || { echo "timehistory_bench.sh: no OpenSees interpreter (set OPENSEES)" >&2; exit 1; }
command -v jq >/dev/null || { echo "timehistory_bench.sh: jq is not installed" >&2; exit 1; }
bin=${BUILD_DIR:-$root/build}
[ -f "$bin/CMakeCache.txt" ] || cmake -S "$root" -B "$bin" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$bin" -j"$(nproc)" --target wallscript wallmesh >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/timehistory_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The event with every record of the first event cut to its first value.
jq '.Events[0].timeSeries |= map(if .type == "Value" then .data |= .[:1] else . end)' "$job/event.json" \
  >"$work/event.cut.json"

# run DIR EVENT: the OpenSees CPU time in seconds of the job's script in DIR.
run() {
  local dir=$1 event=$2
  mkdir -p "$dir"
  "$bin/TclBuilder/wallscript" "$job/bim.json" "$dir/../sam.json" "$event" "$job/edp.json" "$dir/model.tcl" >/dev/null
  (cd "$dir" && /usr/bin/time -f "%U %S" -o time.txt "$opensees" model.tcl </dev/null >opensees.log 2>&1) || true
  awk '{ print $1 + $2 }' "$dir/time.txt"
}

perStep=()
for nL in $meshes; do
  mesh=$work/nL$nL
  mkdir -p "$mesh"
  "$bin/SAMBuilder/wallmesh" "$job/bim.json" "$mesh/sam.json" "$nL" 0 0.6 2.0 0.5 0.75 >/dev/null
  nodes=$(jq '.["Structural Analysis Model"].geometry.nodes | length' "$mesh/sam.json")
  elements=$(jq '.["Structural Analysis Model"].geometry.elements | length' "$mesh/sam.json")
  full=$(run "$mesh/full" "$job/event.json")
  bare=$(run "$mesh/bare" "$work/event.cut.json")
  steps=$(jq '.events[0].steps' "$mesh/full/model.tcl.recorders.json")
  dt=$(jq '.events[0].dt' "$mesh/full/model.tcl.recorders.json")
  period=$(awk '$1 == 1 { print $2 }' "$mesh/full/periods.0.out" 2>/dev/null || echo "?")
  awk -v nL="$nL" -v nodes="$nodes" -v elements="$elements" -v full="$full" -v bare="$bare" -v steps="$steps" \
    -v dt="$dt" -v seconds="$seconds" -v period="$period" '
    $1 ~ /^[0-9]+$/ { kinds[$3]++; if ($6 != "-" && $6 + 0 > worst) worst = $6 + 0 }
    END {
      per = steps > 0 ? (full - bare) / steps : 0
      n = seconds / dt
      printf "nL %d (%d nodes, %d elements, T1 %s s): OpenSees CPU %.1f s for %d record steps, %.1f s without them;",
        nL, nodes, elements, period, full, steps, bare
      printf " %.1f ms a record step (%d first try, %d ladder, %d loose, %d failed, largest unbalance %.3g kip);",
        1000 * per, kinds["first"], kinds["ladder"], kinds["loose"], kinds["failed"], worst
      printf " a %g s record at dt %g: %.0f s\n", seconds, dt, bare + n * per
    }' "$mesh/full/steps.0.log"
  perStep+=("$nL $(echo "($full - $bare) / $steps" | bc -l)")
done
if [ ${#perStep[@]} -gt 1 ]; then
  read -r n1 t1 <<<"${perStep[0]}"
  read -r n2 t2 <<<"${perStep[${#perStep[@]} - 1]}"
  awk -v n1="$n1" -v n2="$n2" -v t1="$t1" -v t2="$t2" \
    'BEGIN { printf "a record step at nL %s / one at nL %s: %.1f\n", n2, n1, (t1 > 0 ? t2 / t1 : 0) }'
fi
