#!/usr/bin/env bash
# One job of a parametric study: the steps every runner (GNU parallel on one
# machine or across hosts, a Slurm array task, a loop of your own) runs per job.
#   bash scripts/study-job.sh OUT [INDEX]
# OUT is a study folder that `study.sh --prepare` wrote: OUT/jobs.txt lists
# the jobs (one line each, tab-separated: folder nL nH beta An Ap Bn, then
# the other columns of the study's table: scale, document members; a line
# of blank-separated fields, as earlier versions wrote, is read too),
# OUT/columns.json its document columns and OUT/study.env the programs and
# documents, as absolute paths. INDEX (from 1) picks the line of jobs.txt;
# without it, SLURM_ARRAY_TASK_ID does. The job works in OUT/<folder>/: it
# writes the study's documents there with the row's values put in (bim.json,
# event.json, edp.json; the path values of the events' PathValue series
# times the row's scale; with jq), then wallmesh writes sam.json, wallscript
# model.tcl and model.tcl.recorders.json (both with --strict: a document slip
# that gives a warning fails the job), wallview building.svg with the wall
# names of the BIM document (their messages go to log.txt); when the study
# has an OpenSees interpreter it runs `OpenSees model.tcl < /dev/null` there
# (messages in opensees.log, a step log per event, steps.<event>.log) and
# then wallresults writes results.json and response.svg (the roof drift
# from sam.json). job.txt records the parameters, the line of jobs.txt, the
# host, the Slurm job and array task it ran in (slurm=<array job>_<task>,
# slurm_job=<job id>; none outside Slurm), whether the analysis ran (run,
# not run), the step that failed before it, if any (documents, wallmesh,
# wallscript, wallview), the exit statuses of OpenSees and wallresults, the
# seconds OpenSees ran, the line of opensees.log that says why it stopped
# and, at the end, the job's verdict (finished, failed, timed out) as
# `wallstudy --job` decides it from job.txt, the results and the step logs
# (wallstudy(1)); study-summary.sh --watch counts the verdicts. With
# keep=results in study.env (study.sh --keep results) a finished job then
# removes all but job.txt, results.json, its step logs and the manifest, and
# job.txt says kept=results.
# A job_timeout=SECONDS in study.env (study.sh --job-timeout) is the time
# the job may take from its start: the step still running then is stopped
# (TERM, KILL 10 s later) and job.txt names it (timedout=<step>,
# job_timeout=SECONDS). A job sent TERM, INT or HUP (a runner stopped, a
# Slurm time limit or scancel) stops its step and records state=cancelled.
# Exit status: 0 when the job finished, 1 when it failed or timed out, 2 on
# a wrong command line or a study folder that does not hold a job INDEX,
# 128+n when stopped by signal n.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
study_script=study-job.sh study_error_status=2
# shellcheck source=study-lib.sh
. "$here/study-lib.sh"
usage="usage: study-job.sh OUT [INDEX]   (INDEX from 1, default \$SLURM_ARRAY_TASK_ID)"
case ${1:-} in
  -h|--help) echo "$usage"; exit 0 ;;
esac
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "$usage" >&2; exit 2; }
out=$1
index=${2:-${SLURM_ARRAY_TASK_ID:-}}
[[ $index =~ ^[1-9][0-9]*$ ]] ||
  error "job index '$index' is no positive decimal integer (give INDEX or run as a Slurm array task)"
[ -r "$out/study.env" ] && [ -r "$out/jobs.txt" ] ||
  error "$out: no study.env and jobs.txt (run study.sh --prepare first)"

# The study's programs and documents: key=value lines, never sourced.
read_study_env "$out"
for key in wallmesh wallscript wallview wallresults opensees bim event edp; do
  [ -n "${study_env[$key]+set}" ] || error "$out/study.env: no entry '$key'"
done
wallstudy=$(study_program wallstudy WallStudy)
line=$(awk -v i="$index" '!/^#/ && NF && ++n == i' "$out/jobs.txt")
[ -n "$line" ] || error "$out/jobs.txt: no job $index"
header=$(awk '/^#/ { h = $0 } !/^#/ && NF { exit } END { print h }' "$out/jobs.txt")
header=${header#"# "}
# Tab-separated fields keep their empty cells.
if [[ $line == *$'\t'* ]]; then
  mapfile -t -d $'\t' fields < <(printf '%s\t' "$line")
  mapfile -t -d $'\t' names < <(printf '%s\t' "$header")
else read -r -a fields <<<"$line"; read -r -a names <<<"$header"
fi
[ ${#fields[@]} -ge 7 ] && [ -n "${fields[6]}" ] ||
  error "$out/jobs.txt: job $index: expected 'folder nL nH beta An Ap Bn', got '$line'"
folder=${fields[0]} nL=${fields[1]} nH=${fields[2]} beta=${fields[3]} An=${fields[4]} Ap=${fields[5]} Bn=${fields[6]}
[ ${#fields[@]} -le 7 ] || [ ${#names[@]} -ge ${#fields[@]} ] ||
  error "$out/jobs.txt: job $index: more fields than the header '$header' names"
scale=1
for ((i = 7; i < ${#fields[@]}; i++)); do
  [ "${names[$i]}" != scale ] || [ -z "${fields[$i]}" ] || scale=${fields[$i]}
done
case /$folder/ in
  */../*|*/./*|//*) error "$out/jobs.txt: job $index: folder '$folder' is not inside the study" ;;
esac
name=${folder##*/}
dir=$out/$folder
mkdir -p "$dir" || exit 1
cd "$dir" || exit 1
analysis="not run"
failed=""
seconds=""
why=""
opensees_status=""
wallresults_status=""
verdict=""
kept=""
timedout=""
limit=${study_env[job_timeout]:-}
[ -z "$limit" ] || [[ $limit =~ ^[1-9][0-9]*$ ]] || error "$out/study.env: job_timeout '$limit' is no number of seconds"
started=$SECONDS
# job.txt is rewritten whole at each stage: a job cut short (a lost host, a
# KILL) leaves state=running, which the summary shows as unfinished.
record() {
  {
    echo "job=$name"
    echo "index=$index"
    echo "nL=$nL"
    echo "nH=$nH"
    echo "beta=$beta"
    echo "An=$An"
    echo "Ap=$Ap"
    echo "Bn=$Bn"
    echo "host=$(uname -n)"
    [ -z "${SLURM_ARRAY_JOB_ID:-}" ] || echo "slurm=${SLURM_ARRAY_JOB_ID}_${SLURM_ARRAY_TASK_ID:-}"
    [ -z "${SLURM_JOB_ID:-}" ] || echo "slurm_job=$SLURM_JOB_ID"
    echo "row=$line"
    echo "analysis=$analysis"
    echo "failed=$failed"
    echo "opensees=$opensees_status"
    echo "wallresults=$wallresults_status"
    echo "seconds=$seconds"
    echo "error=$why"
    [ -z "$limit" ] || echo "job_timeout=$limit"
    [ -z "$timedout" ] || echo "timedout=$timedout"
    echo "state=$1"
    [ -z "$verdict" ] || echo "verdict=$verdict"
    [ -z "$kept" ] || echo "kept=$kept"
  } >job.txt.tmp && mv -f job.txt.tmp job.txt
}
record running
# A program of the job runs in the background, waited for, so that a signal
# to the job is seen at once: the step is stopped and the job recorded as
# cancelled. Under --job-timeout each runs with the time the job has left.
child=""
cancelled() {
  trap '' TERM INT HUP
  [ -z "$child" ] || kill -TERM "$child" 2>/dev/null
  why="cancelled by signal $1"
  record cancelled
  exit $((128 + $1))
}
trap 'cancelled 15' TERM
trap 'cancelled 2' INT
trap 'cancelled 1' HUP
limited() {  # limited STEP command...: its exit status; 124 when it timed out
  local left status=0
  if [ -n "$limit" ]; then
    left=$((limit - (SECONDS - started)))
    [ "$left" -gt 0 ] || { timedout=$1; return 124; }
  fi
  # timeout(1) runs programs; a step of this script's own (documents) is
  # quick and is only checked against the time left once it has ended.
  if [ -n "$limit" ] && [ "$(type -t "$2")" = file ]; then
    timeout -k 10 "$left" "${@:2}" &
  else
    "${@:2}" &
  fi
  child=$!
  wait "$child" || status=$?
  child=""
  if [ -n "$limit" ] && { [ "$status" = 124 ] || [ "$status" = 137 ] || [ $((SECONDS - started)) -gt "$limit" ]; }; then
    timedout=$1
    [ "$status" != 0 ] || status=124
  fi
  return "$status"
}
# A folder run again shows this run only: the outputs of an earlier one go.
rm -f bim.json event.json edp.json sam.json model.tcl model.tcl.recorders.json building.svg results.json response.svg \
  log.txt opensees.log resultsOpenSees.out resultsOpenSees.out.* steps.*.log

step() {  # step NAME command...: runs one program, its messages into log.txt
  [ -z "$failed" ] || return 0
  limited "$1" "${@:2}" >>log.txt 2>&1 || failed=$1
}
# The job's documents: the study's, with the row's values put in (the
# members of the document columns, the scale on the events' path values).
documents() {
  local doc edits
  for doc in bim event edp; do
    edits=0
    if [ -s "$out/columns.json" ] && grep -q "\"document\":\"$doc\"" "$out/columns.json"; then edits=1; fi
    [ "$doc" != event ] || [ "$scale" = 1 ] || edits=1
    if [ "$edits" = 0 ]; then
      cp -- "${study_env[$doc]}" "$doc.json" || return 1
      continue
    fi
    jq --slurpfile columns "$out/columns.json" --arg line "$line" --arg doc "$doc" --arg scale "$scale" '
      ($line | split("\t")) as $cells
      | reduce ($columns[0][] | select(.document == $doc and ($cells[.field] // "") != "")) as $c (.;
          setpath($c.path; if $c.text then $cells[$c.field] else $cells[$c.field] | fromjson end))
      | if $doc == "event" and $scale != "1" then
          ($scale | tonumber) as $s
          | (.Events[]? | objects | .timeSeries[]? | objects | select(.type == "PathValue") | .values[]?
             | arrays | .[] | numbers) |= . * $s
        else . end' "${study_env[$doc]}" >"$doc.json.tmp" && mv -f "$doc.json.tmp" "$doc.json" || return 1
  done
}
step documents documents
step wallmesh "${study_env[wallmesh]}" --strict bim.json sam.json "$nL" "$nH" "$beta" "$An" "$Ap" "$Bn"
step wallscript "${study_env[wallscript]}" --strict bim.json sam.json event.json edp.json model.tcl
step wallview "${study_env[wallview]}" --bim bim.json sam.json building.svg event.json edp.json
if [ -z "$failed" ] && [ -n "${study_env[opensees]}" ]; then
  analysis=run
  record running
  # The script's recorder files and step logs are relative: OpenSees runs in
  # the job folder.
  start=$(now)
  opensees_status=0
  limited OpenSees "${study_env[opensees]}" model.tcl </dev/null >opensees.log 2>&1 || opensees_status=$?
  seconds=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')
  why=$(opensees_error opensees.log)
  [ -z "$timedout" ] || failed=$timedout
  wallresults_status=0
  [ -n "$timedout" ] ||
    limited wallresults "${study_env[wallresults]}" model.tcl.recorders.json . results.json response.svg sam.json \
      >>log.txt 2>&1 || wallresults_status=$?
  [ -z "$timedout" ] || [ "$timedout" = OpenSees ] || failed=$timedout
fi
# wallstudy judges the job from a record that says it has ended; until it
# has, the record says the verdict is pending, and --watch counts the job
# as not yet done (else a failed job would be counted as a job done well).
# A job that has ended is no longer cancelled by a signal: its verdict, a
# moment's work, is given.
trap '' TERM INT HUP
verdict=pending
record "done"
# The verdict: wallstudy's, from what the job left here.
status=0
"$wallstudy" --job "$PWD" || status=$?
case $status in
  0) verdict=finished ;;
  *) verdict=failed; status=1 ;;
esac
[ -z "$timedout" ] || verdict="timed out"
# With keep=results (study.sh --keep results) a finished job keeps only what
# the summary reads of it: job.txt, results.json, the step logs and the
# manifest that names them. A job that did not finish keeps every file.
if [ "$verdict" = finished ] && [ "${study_env[keep]:-all}" = results ]; then
  declare -A keep_file=([job.txt]=1 [results.json]=1 [model.tcl.recorders.json]=1)
  while IFS= read -r f; do
    [[ $f == */* ]] || keep_file[$f]=1
  done < <(jq -r '.events[]?.stepLog // empty | strings' model.tcl.recorders.json 2>/dev/null)
  drop=()
  shopt -s nullglob dotglob
  for f in *; do [ -n "${keep_file[$f]+set}" ] || drop+=("$f"); done
  shopt -u nullglob dotglob
  [ ${#drop[@]} -eq 0 ] || rm -rf -- "${drop[@]}"
  kept=results
fi
trap - TERM INT HUP
record "done"
exit "$status"
