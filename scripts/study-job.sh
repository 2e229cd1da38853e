#!/usr/bin/env bash
# One job of a parametric study: the steps every runner (GNU parallel on one
# machine or across hosts, a Slurm job array, a loop of your own) runs per job.
#   bash scripts/study-job.sh OUT [INDEX]
# OUT is a study folder that `study.sh --prepare` wrote: OUT/jobs.txt lists
# the jobs (one line each: folder nL nH beta An Ap Bn) and OUT/study.env the
# programs and documents, as absolute paths. INDEX (from 1) picks the line of
# jobs.txt; without it, SLURM_ARRAY_TASK_ID does. The job works in
# OUT/<folder>/: wallmesh writes sam.json, wallscript model.tcl and
# model.tcl.recorders.json, wallview building.svg (their messages go to
# log.txt); when the study has an OpenSees interpreter it runs
# `OpenSees model.tcl < /dev/null` there (messages in opensees.log) and then
# wallresults writes results.json and response.svg. job.txt records the
# parameters, the host, whether the analysis completed (yes, no, not run) and
# the step that failed, if any; study-summary.sh reads it.
# Exit status: 0 when every step succeeded (the analysis counts only when it
# was run), 1 when one failed or the run was incomplete, 2 on a wrong command
# line or a study folder that does not hold a job INDEX.
set -uo pipefail
usage="usage: study-job.sh OUT [INDEX]   (INDEX from 1, default \$SLURM_ARRAY_TASK_ID)"
case ${1:-} in
  -h|--help) echo "$usage"; exit 0 ;;
esac
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "$usage" >&2; exit 2; }
out=$1
index=${2:-${SLURM_ARRAY_TASK_ID:-}}
error() { echo "study-job.sh: error: $*" >&2; exit 2; }
[[ $index =~ ^[1-9][0-9]*$ ]] ||
  error "job index '$index' is no positive decimal integer (give INDEX or run as a Slurm array task)"
[ -r "$out/study.env" ] && [ -r "$out/jobs.txt" ] ||
  error "$out: no study.env and jobs.txt (run study.sh --prepare first)"

# The study's programs and documents: key=value lines, never sourced.
declare -A env=()
while IFS='=' read -r key value; do
  [ -n "$key" ] && [ "${key:0:1}" != "#" ] && env[$key]=$value
done <"$out/study.env"
for key in wallmesh wallscript wallview wallresults opensees bim event edp; do
  [ -n "${env[$key]+set}" ] || error "$out/study.env: no entry '$key'"
done
line=$(awk -v i="$index" '!/^#/ && NF && ++n == i' "$out/jobs.txt")
[ -n "$line" ] || error "$out/jobs.txt: no job $index"
read -r name nL nH beta An Ap Bn rest <<<"$line"
[ -n "$Bn" ] && [ -z "$rest" ] || error "$out/jobs.txt: job $index: expected 'folder nL nH beta An Ap Bn', got '$line'"

dir=$out/$name
mkdir -p "$dir" || exit 1
cd "$dir" || exit 1
analysis="not run"
failed=""
# job.txt is rewritten whole at each stage: a job cut short (a time limit, a
# lost host) leaves state=running, which the summary counts as failed.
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
    echo "analysis=$analysis"
    echo "failed=$failed"
    echo "state=$1"
  } >job.txt.tmp && mv -f job.txt.tmp job.txt
}
record running
# A folder run again shows this run only: the outputs of an earlier one go.
rm -f sam.json model.tcl model.tcl.recorders.json building.svg results.json response.svg \
  log.txt opensees.log resultsOpenSees.out resultsOpenSees.out.*

step() {  # step NAME command...: runs one program, its messages into log.txt
  [ -z "$failed" ] || return 0
  "${@:2}" >>log.txt 2>&1 || failed=$1
}
step wallmesh "${env[wallmesh]}" "${env[bim]}" sam.json "$nL" "$nH" "$beta" "$An" "$Ap" "$Bn"
step wallscript "${env[wallscript]}" "${env[bim]}" sam.json "${env[event]}" "${env[edp]}" model.tcl
step wallview "${env[wallview]}" sam.json building.svg "${env[event]}" "${env[edp]}"
if [ -z "$failed" ] && [ -n "${env[opensees]}" ]; then
  analysis=no
  record running
  # The script's recorder files are relative: OpenSees runs in the job folder.
  # A failed analysis ends with exit 1; a Tcl error exits 0 but leaves the
  # recorder files short, which wallresults finds.
  "${env[opensees]}" model.tcl </dev/null >opensees.log 2>&1 || failed=OpenSees
  if "${env[wallresults]}" model.tcl.recorders.json . results.json response.svg >>log.txt 2>&1; then
    if ! grep -Eq '"complete": *false' results.json; then
      [ -n "$failed" ] || analysis=yes
    else
      failed=${failed:-OpenSees}  # a run cut short without saying so
    fi
  else
    failed=${failed:-wallresults}
  fi
fi
record "done"
[ -z "$failed" ]
