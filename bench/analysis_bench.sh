#!/usr/bin/env bash
# The OpenSees CPU time (user + system) and the balance of a job's loading,
# for the script that wallscript writes now and for the one an earlier
# revision wrote (by default f8a7881, the last one before the analysis
# settings were chosen by measurement), one after the other in the same
# interpreter, on one mesh or several:
#   bash bench/analysis_bench.sh [-r REVISION] [-n "nL ..."] [JOB_DIR]
# JOB_DIR holds bim.json, event.json and edp.json (default examples/building);
# each nL is wallmesh's column count per wall (default 4; nH is 0, the
# mesher's choice). Prints, per mesh and script, the OpenSees CPU time, the
# loading steps per kind
# (first try, ladder, loose, failed: from the step log, which the earlier
# script does not write) and the largest vertical imbalance of a row, both
# over all rows and over those not logged loose: the base reactions in dof 2
# against the roof load and the self-weight; then per mesh the ratio of the
# times after/before, whether the rows of the two are the same within the
# balance limit (bench/compare_rows.sh), and over the meshes the ratio of
# the last mesh's time to the first's for each script. Needs git, jq and
# OPENSEES (or OpenSees on PATH). The gravity stage and the eigen analysis
# are timed by bench/step_profile.sh.
set -euo pipefail
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
root=$(cd "$(dirname "$0")/.." && pwd)
revision=f8a7881 meshes=4
while getopts r:n: flag; do
  case $flag in
    r) revision=$OPTARG ;;
    n) meshes=$OPTARG ;;
    *) echo "usage: analysis_bench.sh [-r REVISION] [-n \"nL ...\"] [JOB_DIR]" >&2; exit 2 ;;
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

# run NAME EXE DIR: runs the script of wallscript EXE in DIR/NAME; prints its
# line and leaves its CPU seconds in DIR/NAME/cpu.
run() {
  local name=$1 exe=$2 dir=$3/$1
  mkdir -p "$dir"
  "$exe" "$job/bim.json" "$3/sam.json" "$job/event.json" "$job/edp.json" "$dir/model.tcl" >/dev/null
  (cd "$dir" && /usr/bin/time -f "%U %S" -o time.txt "$opensees" model.tcl </dev/null >opensees.log 2>&1) || true
  awk '{ printf "%.2f\n", $1 + $2 }' "$dir/time.txt" >"$dir/cpu"
  local file
  file=$(jq -r '[.events[0].recorders[] | select(.quantity == "reaction" and .dof == 2)][0].file // ""' \
    "$dir/model.tcl.recorders.json")
  local log=$dir/steps.0.log
  [ -f "$log" ] || log=/dev/null
  awk -v load="$load" -v name="$name" -v seconds="$(cat "$dir/cpu")" '
    FILENAME == ARGV[1] { if ($1 ~ /^[0-9]+$/) { how[$1] = $3; kinds[$3]++ } next }
    NF { row++; s = 0; for (i = 1; i <= NF; i++) s += $i
         d = (s - load) / load; if (d < 0) d = -d
         if (d > all) all = d
         if (how[row] != "loose" && d > kept) kept = d }
    END {
      printf "  %-7s OpenSees CPU %7.2f s, %d rows", name, seconds, row
      if (length(kinds)) printf ", steps: %d first try, %d ladder, %d loose, %d failed",
        kinds["first"], kinds["ladder"], kinds["loose"], kinds["failed"]
      printf "; largest vertical imbalance %.4f %% (rows not loose: %.4f %%)\n", 100 * all, 100 * kept
    }' "$log" "$dir/$file"
}
first="" last=""
for nL in $meshes; do
  mesh=$work/nL$nL
  mkdir -p "$mesh"
  "$work/new-build/SAMBuilder/wallmesh" "$job/bim.json" "$mesh/sam.json" "$nL" 0 0.6 2.0 0.5 0.75 >/dev/null
  echo "job $job, nL $nL: $(jq '.["Structural Analysis Model"].geometry.elements | length' "$mesh/sam.json") elements, vertical load $load kip"
  run before "$work/old-build/TclBuilder/wallscript" "$mesh"
  run after "$work/new-build/TclBuilder/wallscript" "$mesh"
  same=$(bash "$root/bench/compare_rows.sh" -q "$mesh/before" "$mesh/after" 2>/dev/null || true)
  awk -v b="$(cat "$mesh/before/cpu")" -v a="$(cat "$mesh/after/cpu")" -v same="$same" \
    'BEGIN { printf "  after/before CPU %.2f; rows: %s\n", (b > 0 ? a / b : 0), same }'
  [ -n "$first" ] || first=$mesh
  last=$mesh
done
if [ "$first" != "$last" ]; then
  for name in before after; do
    awk -v n1="${first##*nL}" -v n2="${last##*nL}" -v t1="$(cat "$first/$name/cpu")" -v t2="$(cat "$last/$name/cpu")" \
      -v name="$name" -v e1="$(jq '.["Structural Analysis Model"].geometry.elements | length' "$first/sam.json")" \
      -v e2="$(jq '.["Structural Analysis Model"].geometry.elements | length' "$last/sam.json")" \
      'BEGIN { printf "%-7s CPU nL %s / nL %s: %.1f (%.1f times the elements)\n", name, n2, n1, (t1 > 0 ? t2 / t1 : 0), e2 / e1 }'
  done
fi
