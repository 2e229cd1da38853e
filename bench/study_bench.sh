#!/usr/bin/env bash
# A study of many tiny jobs on this machine, with the figures that say how
# well the study machinery scales: the wall time, the efficiency (the sum of
# the jobs' own times, from GNU parallel's job log, over the wall time times
# the jobs run at once), the time of a summary written again, the files and
# bytes the study leaves, and the size of summary.csv and summary.svg:
#   bash bench/study_bench.sh [-n JOBS] [-j AT_ONCE] [-k all|results] [OUT]
# JOBS (default 10000) rows of a table, the example building at nL 1 and the
# mesher's rows, each with a scale of its own on the events' path; AT_ONCE
# jobs at once (default: one per core); -k is study.sh's --keep (default
# all). The analysis is the Tcl stand-in of the tests
# (tests/study/opensees-standin.sh): each job runs its whole script there,
# so a job takes about 0.2 s, most of it the job's own programs and not the
# study's. OUT (default a folder under TMPDIR, removed at the end) is kept
# when given. Needs GNU parallel, jq, perl, flock and tclsh; builds into
# BUILD_DIR (default build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=10000 at_once=$(nproc) keep=all
while getopts n:j:k: flag; do
  case $flag in
    n) jobs=$OPTARG ;;
    j) at_once=$OPTARG ;;
    k) keep=$OPTARG ;;
    *) echo "usage: study_bench.sh [-n JOBS] [-j AT_ONCE] [-k all|results] [OUT]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $jobs =~ ^[1-9][0-9]*$ ]] && [[ $at_once =~ ^[1-9][0-9]*$ ]] ||
  { echo "study_bench.sh: JOBS and AT_ONCE are positive integers" >&2; exit 2; }
build=${BUILD_DIR:-$root/build}
cmake --build "$build" -j"$(nproc)" --target wallmesh wallscript wallview wallresults wallstudy >/dev/null
scratch=$(mktemp -d "${TMPDIR:-/tmp}/study_bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
out=${1:-$scratch/study}
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

awk -v n="$jobs" 'BEGIN {
  print "job,nL,nH,scale"
  for (i = 1; i <= n; i++) printf "job%06d,1,0,%.6f\n", i, 0.5 + i / n
}' >"$scratch/table.csv"
echo "study of $jobs tiny jobs, $at_once at once, --keep $keep, in $out"

start=$(now)
BUILD_DIR=$build bash "$root/scripts/study.sh" --check --table "$scratch/table.csv" "$out"
checked=$(now)
status=0
BUILD_DIR=$build OPENSEES=$root/tests/study/opensees-standin.sh JOBS=$at_once \
  bash "$root/scripts/study.sh" --keep "$keep" --table "$scratch/table.csv" "$out" >"$scratch/run.log" 2>&1 || status=$?
ended=$(now)
tail -n 1 "$scratch/run.log"
[ "$status" = 0 ] || { echo "study_bench.sh: the study ended with status $status (see its log above)" >&2; tail -n 20 "$scratch/run.log" >&2; }
summary_start=$(now)
BUILD_DIR=$build bash "$root/scripts/study-summary.sh" "$out" >/dev/null
summary_end=$(now)

wall=$(seconds "$start" "$ended")
# The job log's fourth column is each job's run time.
own=$(awk -F '\t' 'NR > 1 { s += $4 } END { printf "%.1f", s }' "$out/joblog.txt")
files=$(find "$out" -type f | wc -l)
bytes=$(du -sb "$out" | cut -f1)
printf '%-34s %s\n' "table check:" "$(seconds "$start" "$checked") s" \
  "wall time (check, jobs, summary):" "$wall s" \
  "sum of the jobs' own times:" "$own s" \
  "efficiency:" "$(awk -v o="$own" -v w="$wall" -v c="$at_once" 'BEGIN { printf "%.0f %% of %d at once", 100 * o / (w * c), c }')" \
  "summary written again:" "$(seconds "$summary_start" "$summary_end") s" \
  "files left:" "$files ($(awk -v f="$files" -v n="$jobs" 'BEGIN { printf "%.1f", f / n }') a job)" \
  "bytes left:" "$(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1e6 }')" \
  "summary.csv:" "$(awk -v b="$(stat -c %s "$out/summary.csv")" 'BEGIN { printf "%.2f MB", b / 1e6 }')" \
  "summary.svg:" "$(awk -v b="$(stat -c %s "$out/summary.svg")" 'BEGIN { printf "%.2f MB", b / 1e6 }')"
exit "$status"
