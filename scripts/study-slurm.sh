#!/usr/bin/env bash
# The parametric study of study.sh on a Slurm cluster: one array task per job,
# then a summary job that waits for the whole array.
#   bash scripts/study-slurm.sh [--wait] [OUT [NL_VALUES [NH_VALUES]]]
# `study-slurm.sh --help` lists the arguments and variables.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage() {
  cat <<EOF
usage: study-slurm.sh [--wait] [OUT [NL_VALUES [NH_VALUES]]]
  OUT, NL_VALUES, NH_VALUES  as for study.sh (see study.sh --help); OUT must be on a file system every node sees
  --wait       wait for the summary job, showing the jobs done meanwhile, print what it printed and exit
               with its status (as study.sh does); without it: study-summary.sh --watch OUT shows them
  -h, --help   print this and exit
variables:
  BIN_DIR, BUILD_DIR, OPENSEES, BIM, EVENT, EDP, CONCRETE  as for study.sh, resolved here, on the submitting host
  ARRAY_LIMIT  array tasks running at once (sbatch --array=1-N%ARRAY_LIMIT; default: no limit)
  SBATCH_PARTITION, SBATCH_TIMELIMIT, SBATCH_ACCOUNT, ...  Slurm's own sbatch settings, for both jobs
Jobs: task i runs line i of OUT/jobs.txt with study-job.sh (output in OUT/slurm/<array job>_<i>.out);
the summary job (dependency afterany) runs study-summary.sh (output in OUT/slurm/summary-<job>.out).
Exit status: 0 once both are submitted (with --wait: the summary's status, as study.sh's), 255 when the
study could not be submitted.
EOF
}
error() { echo "study-slurm.sh: error: $*" >&2; exit 255; }
wait=0
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --wait) wait=1; shift ;;
    --) shift; break ;;
    -*) usage >&2; error "unknown option '$1'" ;;
    *) break ;;
  esac
done
command -v sbatch >/dev/null || error "sbatch not found: no Slurm here"
command -v jq >/dev/null || error "jq is not installed (apt-get install jq): the summary job needs it"
# The same jobs as study.sh writes, prepared here: OUT/jobs.txt, OUT/study.env.
bash "$here/study.sh" --prepare -- "$@" || exit 255
out=$(realpath -- "${1:-out/study}")
jobs=$(awk '!/^#/ && NF' "$out/jobs.txt" | wc -l)
mkdir -p "$out/slurm"
array=1-$jobs
[ -z "${ARRAY_LIMIT:-}" ] || array=$array%$ARRAY_LIMIT
q() { printf %q "$1"; }
array_job=$(sbatch --parsable --job-name=wallstudy --array="$array" --chdir="$out" \
  --output="$out/slurm/%A_%a.out" --wrap "bash $(q "$here/study-job.sh") $(q "$out")") ||
  error "sbatch refused the array of $jobs jobs"
array_job=${array_job%%;*}
summary=(--job-name=wallstudy-summary --dependency=afterany:"$array_job" --chdir="$out"
  --output="$out/slurm/summary-%j.out" --wrap "bash $(q "$here/study-summary.sh") $(q "$out")")
if [ "$wait" = 0 ]; then
  summary_job=$(sbatch --parsable "${summary[@]}") || error "sbatch refused the summary job"
  echo "Submitted array job $array_job (tasks 1-$jobs) and summary job ${summary_job%%;*}: summary in $out/summary.csv"
  echo "Jobs done of jobs meanwhile: bash $(q "$here/study-summary.sh") --watch $(q "$out")"
  exit 0
fi
echo "Submitted array job $array_job (tasks 1-$jobs); waiting for the summary job"
# Jobs done of jobs meanwhile, from their job.txt (study-summary.sh --watch).
bash "$here/study-summary.sh" --watch "$out" "$$" &
watcher=$!
trap 'kill "$watcher" 2>/dev/null; wait "$watcher" 2>/dev/null' EXIT
# sbatch --wait ends with the exit status of the summary job.
status=0
summary_job=$(sbatch --parsable --wait "${summary[@]}") || status=$?
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
trap - EXIT
summary_job=${summary_job%%;*}
[ -n "$summary_job" ] || error "sbatch refused the summary job"
log=$out/slurm/summary-$summary_job.out
[ -f "$log" ] || error "the summary job $summary_job left no $log"
cat "$log"
exit "$status"
