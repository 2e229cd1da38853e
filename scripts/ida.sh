#!/usr/bin/env bash
# Incremental dynamic analysis of a building on this machine:
#   ida.sh [options] OUT RECORD...
# Each record runs its levels in sequence (GNU parallel, one worker per
# record); wallida next picks each level by hunt-and-fill from the runs done.
# A level is a job folder OUT/<record>/<k>/: intensity.txt, then
# wallrecord --template EVENT (scaled to Sa(T1) = level, or the PGA),
# wallmesh, wallscript, OpenSees and wallresults (with the SAM document, for
# the story drifts). A job folder with results.json is done and kept, so the
# run is resumable: run the same command again. At the end wallida summary
# writes OUT/ida.csv, records.csv, curves.svg, fragility.csv, fragility.svg.
# Options:
#   --building DIR     bim.json, event.json (the template) and edp.json
#                      (default examples/earthquake)
#   --mesh "NL ..."    the wallmesh arguments after the files (default
#                      "2 0 0.6 2.0 0.5 0.75": a coarse mesh)
#   --period T1        Sa at this period; without it T1 is the first period
#                      of one eigen run of the building (OUT/period/)
#   --pga              the levels are peak ground accelerations
#   --jobs N           records at once (default: the records, at most 4)
#   any other option goes to wallida (--first, --step, --growth, --runs,
#   --tolerance, --levels, --collapse-drift, --drift-limits).
# Programs: as the study scripts find them (BIN_DIR, BUILD_DIR, PATH);
# OpenSees from $OPENSEES, else on PATH. Exit status 1 on an error.
set -euo pipefail
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
# shellcheck disable=SC2034 # read by study-lib.sh
study_script=ida.sh study_error_status=1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=study-lib.sh
. "$here/study-lib.sh"

building=$here/../examples/earthquake mesh="2 0 0.6 2.0 0.5 0.75" period="" measure=sa jobs="" ida_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --building) building=$2; shift 2 ;;
    --mesh) mesh=$2; shift 2 ;;
    --period) period=$2; shift 2 ;;
    --pga) measure=pga; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    --levels | --first | --step | --growth | --runs | --tolerance | --collapse-drift | --drift-limits)
      ida_args+=("$1" "$2"); shift 2 ;;
    -*) error "unknown option $1" ;;
    *) break ;;
  esac
done
[ $# -ge 2 ] || error "usage: ida.sh [options] OUT RECORD..."
out=$1; shift
mkdir -p "$out"
out=$(realpath -- "$out")
building=$(realpath -- "$building")
records=()
for r in "$@"; do [ -f "$r" ] || error "$r: no such record"; records+=("$(realpath -- "$r")"); done
for f in bim.json event.json edp.json; do [ -f "$building/$f" ] || error "$building/$f: missing"; done
WALLMESH=$(find_program wallmesh SAMBuilder)
WALLSCRIPT=$(find_program wallscript TclBuilder)
WALLRESULTS=$(find_program wallresults WallResults)
WALLRECORD=$(find_program wallrecord WallRecord)
WALLIDA=$(find_program wallida WallIDA)
OPENSEES=${OPENSEES:-$(command -v OpenSees || true)}
{ [ -n "$OPENSEES" ] && [ -x "$OPENSEES" ]; } || error "no OpenSees interpreter (set OPENSEES or put OpenSees on PATH)"
export WALLMESH WALLSCRIPT WALLRESULTS WALLRECORD WALLIDA OPENSEES building mesh measure
lock_study "$out"

# job DIR RECORD SCALING...: one job folder, from the record scaled as
# asked to results.json; its programs' lines in DIR/log.txt. Status 2 when
# the documents could not be made (wallscript refuses a ground motion
# above 5 g, taking it for one in the wrong unit), else wallresults'.
job() {
  local dir=$1 record=$2; shift 2
  local status=0
  # shellcheck disable=SC2086
  {
    "$WALLRECORD" --template "$building/event.json" "$record" "$dir/event.json" "$@" &&
      "$WALLMESH" --strict "$building/bim.json" "$dir/sam.json" $mesh &&
      "$WALLSCRIPT" --strict "$building/bim.json" "$dir/sam.json" "$dir/event.json" "$building/edp.json" "$dir/model.tcl"
  } >>"$dir/log.txt" 2>&1 || return 2
  (cd "$dir" && "$OPENSEES" model.tcl </dev/null >opensees.log 2>&1) || status=$?
  echo "OpenSees exit status $status" >>"$dir/log.txt"
  "$WALLRESULTS" "$dir/model.tcl.recorders.json" "$dir" "$dir/results.json" "$dir/response.svg" "$dir/sam.json" \
    >>"$dir/log.txt" 2>&1
}
export -f job

# The first period: one run of the building under the first record at a
# scale that keeps it elastic.
if [ -z "$period" ] && [ "$measure" = sa ]; then
  pdir=$out/period
  if [ ! -s "$pdir/periods.0.out" ]; then
    rm -rf "$pdir" && mkdir -p "$pdir"
    echo "ida: the first period from an eigen run in $pdir ..."
    job "$pdir" "${records[0]}" --scale 0.01 || error "the eigen run failed, see $pdir/log.txt"
  fi
  period=$(awk 'NR == 1 { print $2 }' "$pdir/periods.0.out")
  [ -n "$period" ] || error "$pdir/periods.0.out: no period"
fi
[ "$measure" = pga ] || echo "ida: T1 = $period s"
export period

# record_worker RECORD WALLIDA-ARGS...: the levels of one record in sequence.
record_worker() {
  local record=$1; shift
  local name dir k level scaling
  name=$(basename "$record"); name=${name%.*}
  dir=$OUT/$name
  mkdir -p "$dir"
  while :; do
    # A level cut short (no results.json) is run again first.
    level="" k=""
    for d in "$dir"/*/; do
      [ -f "$d/intensity.txt" ] && [ ! -f "$d/results.json" ] && { k=$(basename "$d"); level=$(cat "$d/intensity.txt"); break; }
    done
    if [ -z "$level" ]; then
      level=$("$WALLIDA" next "$dir" "$@") || return 1
      [ -n "$level" ] || break
      k=$(($(find "$dir" -mindepth 1 -maxdepth 1 -type d | wc -l) + 1))
      mkdir -p "$dir/$k"
      echo "$level" >"$dir/$k/intensity.txt"
    fi
    if [ "$measure" = pga ]; then scaling=(--target-pga "$level"); else scaling=(--target-sa "$period" "$level"); fi
    local t0=$SECONDS
    local status=0
    job "$dir/$k" "$record" "${scaling[@]}" || status=$?
    if [ "$status" = 2 ]; then
      # A level whose documents cannot be made ends the record there: it
      # stands at its last run.
      echo "ida: warning: $name: level $level g cannot be run, the record ends at its last run:" \
        "$(grep -m1 'error:' "$dir/$k/log.txt" || tail -n1 "$dir/$k/log.txt")" >&2
      rm -rf "${dir:?}/$k"
      break
    fi
    [ -f "$dir/$k/results.json" ] || { echo "ida: $name run $k: no results, see $dir/$k/log.txt" >&2; return 1; }
    echo "ida: $name run $k at $level g: $((SECONDS - t0)) s"
  done
}
export -f record_worker
export OUT=$out
command -v parallel >/dev/null || error "GNU parallel is not installed (apt-get install parallel)"
[ -n "$jobs" ] || jobs=$((${#records[@]} < 4 ? ${#records[@]} : 4))
start=$SECONDS
parallel --will-cite --line-buffer -j "$jobs" record_worker {} "${ida_args[@]}" ::: "${records[@]}" ||
  error "a record failed (see the lines above)"
summary_args=()
for ((i = 0; i < ${#ida_args[@]}; i += 2)); do
  case ${ida_args[i]} in --runs | --tolerance) ;; *) summary_args+=("${ida_args[i]}" "${ida_args[i + 1]}") ;; esac
done
if [ "$measure" = pga ]; then summary_args+=(--measure PGA); else summary_args+=(--measure "Sa(T1 = $period s)"); fi
# The eigen run's folder is no record: it holds no intensity.txt.
"$WALLIDA" summary "$out" "${summary_args[@]}"
echo "ida: $((SECONDS - start)) s for ${#records[@]} records; the outputs are in $out"
