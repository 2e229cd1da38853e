#!/usr/bin/env bash
# Parametric study of a shear-wall building: one job per pair of mesh
# densities (nL web columns, nH rows), run with GNU parallel on this machine
# or across hosts, then gathered into OUT/summary.csv. While they run it
# shows the jobs done of the jobs (a bar on a terminal, else a line at each
# tenth). `study.sh --help` lists the arguments and variables. The per-job
# steps are study-job.sh, the summary and the progress study-summary.sh;
# study-slurm.sh runs the same jobs as a Slurm job array. Paths given in
# arguments and variables are taken from the caller's directory.
set -euo pipefail
caller=$PWD
here=$(cd "$(dirname "$0")" && pwd)
usage() {
  cat <<EOF
usage: study.sh [--prepare] [OUT [NL_VALUES [NH_VALUES]]]
  OUT          study folder (default out/study); one folder per job, OUT/nL<nL>_nH<nH>/
  NL_VALUES    web element columns per wall, a list of decimal integers (default "1 2 3 4 5"; 0: automatic)
  NH_VALUES    element rows per wall, a list of decimal integers (default "0 2 3 4 5 6 7 8 9 10"; 0: automatic)
  --prepare    only write OUT/jobs.txt and OUT/study.env, run no job (study-slurm.sh uses it)
  -h, --help   print this and exit
variables:
  BIN_DIR      a directory holding wallmesh, wallscript, wallview and wallresults (taken first)
  BUILD_DIR    the build directory to take them from otherwise (default build/ in the repository), else PATH
  OPENSEES     the OpenSees interpreter (default OpenSees on PATH; "none": run no analysis)
  BIM, EVENT, EDP  the documents (default the example building's, examples/building/ in the repository
               or share/doc/wallsystem/ once installed)
  CONCRETE     the concrete parameters beta An Ap Bn given to wallmesh (default "0.6 2.0 0.5 0.75")
  JOBS         jobs at once per host, GNU parallel's --jobs (default: one per core)
  SSHLOGINFILE hosts to run the jobs on, GNU parallel's --sshloginfile (OUT and the programs must be
               at the same paths there, on a shared file system)
Exit status: 0 when every job finished, 1-100 that many jobs failed, 101 more than 100, 255 when the
study could not start (a wrong command line, a program or document not found, no GNU parallel or jq).
EOF
}
error() { echo "study.sh: error: $*" >&2; exit 255; }
prepare=0
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --prepare) prepare=1; shift ;;
    --) shift; break ;;
    -*) usage >&2; error "unknown option '$1'" ;;
    *) break ;;
  esac
done
[ $# -le 3 ] || { usage >&2; error "too many arguments"; }
absolute() { case $1 in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$caller/$1" ;; esac; }
out_given=${1:-out/study}
out=$(absolute "$out_given")
nl=${2:-"1 2 3 4 5"}
nh=${3:-"0 2 3 4 5 6 7 8 9 10"}
read -r -a nls <<<"$nl"
read -r -a nhs <<<"$nh"
for v in "${nls[@]}" "${nhs[@]}"; do
  [[ $v =~ ^-?[0-9]+$ ]] || error "mesh density '$v' is no decimal integer"
done
[ ${#nls[@]} -gt 0 ] && [ ${#nhs[@]} -gt 0 ] || error "no values of nL or nH"
read -r -a concrete <<<"${CONCRETE:-0.6 2.0 0.5 0.75}"
[ ${#concrete[@]} -eq 4 ] || error "CONCRETE='${CONCRETE:-}': expected four numbers, beta An Ap Bn"

# The programs: BIN_DIR, else the build directory, else PATH; absolute paths,
# so that the jobs may run anywhere.
build=$(absolute "${BUILD_DIR:-$here/../build}")
find_program() {  # find_program NAME SUBDIR
  local p
  if [ -n "${BIN_DIR:-}" ]; then p=$(absolute "$BIN_DIR")/$1
  elif [ -x "$build/$2/$1" ]; then p=$build/$2/$1
  else p=$(command -v "$1") || error "$1 not found (set BIN_DIR or BUILD_DIR, or install the package)"
  fi
  [ -x "$p" ] && [ -f "$p" ] || error "$p: no such program"
  realpath -- "$p"
}
wallmesh=$(find_program wallmesh SAMBuilder)
wallscript=$(find_program wallscript TclBuilder)
wallview=$(find_program wallview WallView)
opensees=""
case ${OPENSEES:-} in
  none) ;;
  */*) opensees=$OPENSEES ;;
  ?*) opensees=$(command -v "$OPENSEES") || error "OPENSEES=$OPENSEES: not found on PATH" ;;
  *) opensees=$(command -v OpenSees) || opensees="" ;;
esac
if [ -n "$opensees" ]; then
  opensees=$(absolute "$opensees")
  [ -x "$opensees" ] && [ -f "$opensees" ] || error "OPENSEES=${OPENSEES:-OpenSees}: no such program"
fi
wallresults=""
[ -z "$opensees" ] || wallresults=$(find_program wallresults WallResults)
# The example building: in the repository, or where the package puts it
# (examples in share/doc/wallsystem/, these scripts in share/wallsystem/).
examples=$here/../examples/building
[ -d "$examples" ] || examples=$here/../doc/wallsystem/examples/building
document() {  # document VARIABLE-VALUE DEFAULT-NAME
  local p
  p=$(absolute "${1:-$examples/$2}")
  [ -r "$p" ] && [ -f "$p" ] || error "$p: no such document"
  realpath -- "$p"
}
bim=$(document "${BIM:-}" bim.json)
event=$(document "${EVENT:-}" event.json)
edp=$(document "${EDP:-}" edp.json)
if [ "$prepare" = 0 ]; then
  command -v parallel >/dev/null || error "GNU parallel is not installed (apt-get install parallel)"
  command -v jq >/dev/null || error "jq is not installed (apt-get install jq)"
fi

# The study folder: jobs.txt, one line per job, and study.env, what every
# job reads (study-job.sh).
mkdir -p "$out" || error "$out: cannot be made"
out=$(realpath -- "$out")
{
  echo "# folder nL nH beta An Ap Bn"
  for a in "${nls[@]}"; do
    for b in "${nhs[@]}"; do echo "nL${a}_nH${b} $a $b ${concrete[*]}"; done
  done
} >"$out/jobs.txt.tmp"
dup=$(awk '!/^#/ {print $1}' "$out/jobs.txt.tmp" | sort | uniq -d | head -n 1)
[ -z "$dup" ] || { rm -f "$out/jobs.txt.tmp"; error "job $dup is listed twice"; }
mv -f "$out/jobs.txt.tmp" "$out/jobs.txt"
# What a job of an earlier run in this folder recorded must not count for
# this one: a job that never starts (GNU parallel refused to run, a Slurm
# task cancelled before its script began) shows as unfinished.
awk '!/^#/ && NF {print $1}' "$out/jobs.txt" | while read -r name; do rm -f "$out/$name/job.txt"; done
cat >"$out/study.env.tmp" <<EOF
# Written by study.sh: what every job of this study runs on (study-job.sh).
wallmesh=$wallmesh
wallscript=$wallscript
wallview=$wallview
wallresults=$wallresults
opensees=$opensees
bim=$bim
event=$event
edp=$edp
EOF
mv -f "$out/study.env.tmp" "$out/study.env"
jobs=$(awk '!/^#/ && NF' "$out/jobs.txt" | wc -l)
if [ "$prepare" = 1 ]; then
  echo "$jobs jobs prepared in $out_given"
  exit 0
fi
if [ "${OPENSEES:-}" = none ]; then echo "study.sh: OPENSEES=none: no analysis is run"
elif [ -z "$opensees" ]; then
  echo "study.sh: no OpenSees interpreter (set OPENSEES or put OpenSees on PATH): no analysis is run"
fi

options=(--will-cite --halt never --joblog "$out/joblog.txt")
[ -z "${JOBS:-}" ] || options+=(--jobs "$JOBS")
[ -z "${SSHLOGINFILE:-}" ] || options+=(--sshloginfile "$(absolute "$SSHLOGINFILE")")
# Jobs done of jobs while they run (study-summary.sh --watch, from their
# job.txt), until the last has ended or this script does.
bash "$here/study-summary.sh" --watch "$out" "$$" &
watcher=$!
trap 'kill "$watcher" 2>/dev/null; wait "$watcher" 2>/dev/null' EXIT
# A job's own failure is recorded in its folder and counted by the summary.
seq "$jobs" | parallel "${options[@]}" bash "$(printf %q "$here/study-job.sh")" "$(printf %q "$out")" {} || true
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
trap - EXIT
bash "$here/study-summary.sh" "$out_given"
