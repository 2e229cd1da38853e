#!/usr/bin/env bash
# The parametric study of study.sh on a Slurm cluster: the jobs packed into
# array tasks, each task a chunk of jobs run with GNU parallel inside it
# (study-task.sh), then a summary job that waits for the whole array.
#   bash scripts/study-slurm.sh [--wait] [options] [OUT [NL_VALUES [NH_VALUES]]]
# `study-slurm.sh --help` lists the arguments and variables.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
study_script=study-slurm.sh study_error_status=255
# shellcheck source=study-lib.sh
. "$here/study-lib.sh"
usage() {
  cat <<EOF
usage: study-slurm.sh [--wait] [--chunk N] [--cpus N] [--time-limit TIME] [--table TABLE] [--failed | --all]
                      [OUT [NL_VALUES [NH_VALUES]]]
  OUT, NL_VALUES, NH_VALUES, --table, --failed, --all  as for study.sh (see study.sh --help); OUT must be on
               a file system every node sees. Run again, it submits only the jobs not finished.
  --wait       wait for the summary job, showing the jobs done meanwhile, print what it printed and exit
               with its status (as study.sh does); without it: study-summary.sh --watch OUT shows them
  --cpus N     CPUs per array task, the jobs a task runs at once (default: those of the smallest node of
               the partition, at most 8)
  --chunk N    jobs per array task (default: rounds of CPUs-per-task jobs, as many as make about half an
               hour by the longest OpenSees time earlier runs in OUT recorded, 1 to 32, else 4; more when
               that makes over 200 tasks, and never more tasks than the cluster's MaxArraySize allows)
  --time-limit TIME  the time limit of each task, as sbatch --time takes it (default: SBATCH_TIMELIMIT,
               else the chunk's rounds of jobs at once times twice the longest OpenSees time that
               earlier runs in OUT recorded, 10 minutes a job without one, plus 5 minutes)
  -h, --help   print this and exit
variables:
  BIN_DIR, BUILD_DIR, OPENSEES, BIM, EVENT, EDP, CONCRETE  as for study.sh, resolved here, on the submitting host
  ARRAY_LIMIT  array tasks running at once (sbatch --array=1-N%ARRAY_LIMIT; default: no limit)
  SBATCH_PARTITION, SBATCH_TIMELIMIT, SBATCH_ACCOUNT, ...  Slurm's own sbatch settings, for both jobs
Jobs: task t runs jobs (t-1)*CHUNK+1 to t*CHUNK of those to run (OUT/slurm/run-<time>.txt, indices of
OUT/jobs.txt) with study-task.sh (output in OUT/slurm/<array job>_<t>.out); the summary job (dependency
afterany) runs study-summary.sh (output in OUT/slurm/summary-<job>.out). With no job to run only the
summary job is submitted.
Exit status: 0 once both are submitted (with --wait: the summary's status, as study.sh's), 255 when the
study could not be submitted.
EOF
}
wait=0 chunk="" cpus="" limit=""
pass=()
number() { [[ $2 =~ ^[1-9][0-9]*$ ]] || { usage >&2; error "$1 '$2': expected a positive decimal integer"; }; }
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --wait) wait=1; shift ;;
    --chunk|--cpus|--time-limit|--table)
      [ $# -ge 2 ] || { usage >&2; error "$1 needs a value"; }
      case $1 in
        --chunk) number "$1" "$2"; chunk=$2 ;;
        --cpus) number "$1" "$2"; cpus=$2 ;;
        --time-limit) limit=$2 ;;
        --table) pass+=(--table "$2") ;;
      esac
      shift 2 ;;
    --failed|--all) pass+=("$1"); shift ;;
    --) shift; break ;;
    -*) usage >&2; error "unknown option '$1'" ;;
    *) break ;;
  esac
done
command -v sbatch >/dev/null || error "sbatch not found: no Slurm here"
# The same jobs as study.sh writes, prepared here: OUT/jobs.txt, OUT/study.env,
# OUT/run.txt (the jobs not finished).
bash "$here/study.sh" --prepare "${pass[@]}" -- "$@" || exit 255
out=$(realpath -- "${1:-out/study}")
jobs=$(awk '!/^#/ && NF' "$out/jobs.txt" | wc -l)
mkdir -p "$out/slurm"
q() { printf %q "$1"; }
# The CPUs of a task: the smallest node's, at most 8.
if [ -z "$cpus" ]; then
  cpus=$(sinfo -h ${SBATCH_PARTITION:+-p "$SBATCH_PARTITION"} -o %c 2>/dev/null | tr -dc '0-9\n' | sort -n | head -n 1) ||
    true
  [[ $cpus =~ ^[1-9][0-9]*$ ]] || cpus=1
  [ "$cpus" -le 8 ] || cpus=8
fi
# The jobs of this submission, kept apart from a later one's.
run=$(mktemp "$out/slurm/run-$(date +%Y%m%d-%H%M%S)-XXXX.txt")
cp "$out/run.txt" "$run"
torun=$(wc -l <"$run")
summary=(--job-name=wallstudy-summary --chdir="$out" --output="$out/slurm/summary-%j.out"
  --wrap "bash $(q "$here/study-summary.sh") $(q "$out")")
# The longest OpenSees time that earlier runs of the study recorded, if any.
longest=$(awk '!/^#/ && NF { print $1 }' "$out/jobs.txt" |
  awk -v out="$out" '{ f = out "/" $1 "/job.txt"; while ((getline l < f) > 0) if (l ~ /^seconds=[0-9.]+$/ &&
    substr(l, 9) + 0 > m) m = substr(l, 9) + 0; close(f) } END { if (m > 0) print m }')
if [ "$torun" -gt 0 ]; then
  # Tasks: a chunk is a multiple of the CPUs of a task, rounds of jobs at
  # once that make about half an hour when earlier runs recorded their times
  # (1 to 32 rounds), else 4 rounds; more when that makes over 200 tasks, and
  # within MaxArraySize (task indices 1 to N).
  maxarray=$(scontrol show config 2>/dev/null | sed -n 's/^MaxArraySize *= *\([0-9]*\).*/\1/p') || true
  [[ $maxarray =~ ^[0-9]+$ ]] && [ "$maxarray" -gt 1 ] || maxarray=1001
  if [ -z "$chunk" ]; then
    rounds=$(awk -v s="$longest" 'BEGIN { r = (s == "" ? 4 : int(1800 / (2 * s + 1))); print (r < 1 ? 1 : r > 32 ? 32 : r) }')
    chunk=$((cpus * rounds))
    [ $(((torun + chunk - 1) / chunk)) -le 200 ] || chunk=$(((torun + 199) / 200))
    chunk=$(((chunk + cpus - 1) / cpus * cpus))
    while [ $(((torun + chunk - 1) / chunk)) -gt $((maxarray - 1)) ]; do chunk=$((chunk + cpus)); done
    [ "$chunk" -le "$torun" ] || chunk=$torun
  fi
  tasks=$(((torun + chunk - 1) / chunk))
  [ "$tasks" -le $((maxarray - 1)) ] ||
    error "$tasks array tasks of $chunk jobs: more than the cluster's MaxArraySize $maxarray allows (raise --chunk)"
  # The time limit: the rounds of jobs at once of a chunk, times twice the
  # longest OpenSees time recorded (10 minutes without one), plus 5 minutes.
  time=()
  if [ -n "$limit" ]; then
    time=(--time="$limit")
  elif [ -z "${SBATCH_TIMELIMIT:-}" ]; then
    minutes=$(awk -v s="$longest" -v r=$(((chunk + cpus - 1) / cpus)) \
      'BEGIN { m = (s == "" ? 10 : 2 * s / 60); printf "%d", r * m + 5.999 }')
    time=(--time="$minutes")
  fi
  array=1-$tasks
  [ -z "${ARRAY_LIMIT:-}" ] || array=$array%$ARRAY_LIMIT
  array_job=$(sbatch --parsable --job-name=wallstudy --array="$array" --cpus-per-task="$cpus" "${time[@]}" \
    --chdir="$out" --output="$out/slurm/%A_%a.out" \
    --wrap "bash $(q "$here/study-task.sh") $(q "$out") $(q "$run") $chunk") ||
    error "sbatch refused the array of $tasks tasks"
  array_job=${array_job%%;*}
  summary+=(--dependency=afterany:"$array_job")
  what="array job $array_job (tasks 1-$tasks, $chunk jobs each, $cpus at once; $torun of $jobs jobs)"
else
  what="no array job (every job finished)"
fi
if [ "$wait" = 0 ]; then
  summary_job=$(sbatch --parsable "${summary[@]}") || error "sbatch refused the summary job"
  echo "Submitted $what and summary job ${summary_job%%;*}: summary in $out/summary.csv"
  echo "Jobs done of jobs meanwhile: bash $(q "$here/study-summary.sh") --watch $(q "$out")"
  exit 0
fi
echo "Submitted $what; waiting for the summary job"
# Jobs done of jobs meanwhile, from their job.txt (study-summary.sh --watch).
bash "$here/study-summary.sh" --watch "$out" "$$" &
watcher=$!
trap 'stop_watcher' EXIT
# sbatch --wait ends with the exit status of the summary job.
status=0
summary_job=$(sbatch --parsable --wait "${summary[@]}") || status=$?
stop_watcher
trap - EXIT
summary_job=${summary_job%%;*}
[ -n "$summary_job" ] || error "sbatch refused the summary job"
log=$out/slurm/summary-$summary_job.out
[ -f "$log" ] || error "the summary job $summary_job left no $log"
cat "$log"
exit "$status"
