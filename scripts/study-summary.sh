#!/usr/bin/env bash
# The summary of a parametric study and its progress (study.sh runs it at
# the end and when it is stopped, study-slurm.sh as a job that waits for the
# array; run it whenever you like: jobs still running show as unfinished).
#   bash scripts/study-summary.sh OUT
#   bash scripts/study-summary.sh --watch OUT [PID]
#   bash scripts/study-summary.sh --status OUT
# OUT and --status OUT are wallstudy's (wallstudy(1) describes the verdicts
# of the jobs, summary.csv and summary.svg): OUT/summary.csv and
# OUT/summary.svg written, the failed jobs named on standard error, "N of M
# jobs finished in OUT" last, exit status as GNU parallel's (0 when every
# job finished, 1-100 that many failed, 101 more, 255 no study in OUT or
# the summary not written); --status one line per job (its index in
# jobs.txt, finished, failed, timed out or unfinished, its folder), by which study.sh
# picks the jobs to run. wallstudy is the one OUT/study.env names, else
# found as study.sh finds the programs (BIN_DIR, BUILD_DIR, PATH).
# --watch shows how many jobs have ended while they run, and how many of
# them failed or timed out (reading each job's job.txt until it has ended,
# at most about 5,000 a second), from the verdicts their job.txt records: a line redrawn in
# place on a terminal, else a line per tenth of the jobs; it ends when
# process PID (a runner of this host) has ended, without PID once every job
# has ended. It writes nothing and exits 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
study_script=study-summary.sh study_error_status=255
# shellcheck source=study-lib.sh
. "$here/study-lib.sh"
usage="usage: study-summary.sh OUT | study-summary.sh --watch OUT [PID] | study-summary.sh --status OUT"
case ${1:-} in
  -h|--help) echo "$usage"; exit 0 ;;
esac

# The jobs that have newly ended, of those looked at: "done looked-at
# failed timed-out", from the job.txt of every job folder that OUT/jobs.txt
# lists the first time (PENDING not there yet), then of those PENDING lists
# (the verdict it records; a record of an earlier version without one: the
# step it names as failed); PENDING is written with those not ended. A job
# that has ended stays so while the jobs run: each is read until it ends.
count_jobs() {  # count_jobs OUT PENDING
  local list=$2 first=0 counts
  [ -f "$2" ] || { list=$1/jobs.txt; first=1; }
  # The counts go out only once PENDING is in place: the caller reads them
  # through a process substitution, which it does not wait for, and may
  # count again, or remove the scratch folder, as soon as it has them.
  counts=$(OUT=$1 FIRST=$first NEXT=$2.new awk 'ENVIRON["FIRST"] == 1 { if (!/^#/ && NF) dirs[++n] = ENVIRON["OUT"] "/" $1 "/job.txt"; next }
    NF { dirs[++n] = $0 }
    END {
      next_list = ENVIRON["NEXT"]
      printf "" > next_list
      for (i = 1; i <= n; i++) {
        state = ""; failed = ""; verdict = ""
        while ((getline line < dirs[i]) > 0) {
          if (line ~ /^state=/) state = substr(line, 7)
          if (line ~ /^failed=/) failed = substr(line, 8)
          if (line ~ /^verdict=/) verdict = substr(line, 9)
        }
        close(dirs[i])
        if (state == "done" && verdict != "pending") {
          done++
          if (verdict == "timed out") late++
          else if (verdict == "failed" || (verdict == "" && failed != "")) bad++
        } else print dirs[i] > next_list
      }
      close(next_list)
      print done + 0, n + 0, bad + 0, late + 0
    }' "$list") && mv -f "$2.new" "$2" && echo "$counts"
}
watch() {  # watch OUT [PID]
  local out=$1 pid=${2:-} tty=0 start=$SECONDS shown=-1 last="" stop=0 final d=0 n="" f=0 t=0 line tenth bar w=30 s
  local nd looked nf nt left pause
  watch_scratch=$(mktemp -d "${TMPDIR:-/tmp}/study-watch.XXXXXX")
  trap 'rm -rf "$watch_scratch"' EXIT
  [ -t 1 ] && tty=1
  # A runner that ends the watch (SIGTERM) gets the last count shown first.
  trap 'stop=1' TERM
  while :; do
    # Taken before the count: the last count starts after the end was seen.
    final=$stop
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || final=1
    read -r nd looked nf nt < <(count_jobs "$out" "$watch_scratch/pending")
    [ -n "$n" ] || n=$looked
    d=$((d + nd)) f=$((f + nf)) t=$((t + nt)) left=$((looked - nd))
    [ -n "$pid" ] || [ "$d" -lt "$n" ] || final=1
    line="$d of $n jobs done"
    if [ "$f" -gt 0 ] && [ "$t" -gt 0 ]; then line="$line ($f failed, $t timed out)"
    elif [ "$f" -gt 0 ]; then line="$line ($f failed)"
    elif [ "$t" -gt 0 ]; then line="$line ($t timed out)"
    fi
    s=$((SECONDS - start))
    line="$line, $((s / 60)):$(printf %02d $((s % 60)))"
    if [ "$tty" = 1 ]; then
      bar=$((n > 0 ? d * w / n : w))
      printf '\rstudy [%s%s] %s\033[K' "$(printf "%${bar}s" "" | tr ' ' '#')" \
        "$(printf "%$((w - bar))s" "" | tr ' ' '-')" "$line"
      [ "$final" = 0 ] || echo
    else
      # A line at each tenth of the jobs reached, and one at the end.
      tenth=$((n > 0 ? d * 10 / n : 10))
      if { [ "$tenth" -gt "$shown" ] || [ "$final" = 1 ]; } && [ "$d $f $t" != "$last" ]; then
        echo "study: $line"
        last="$d $f $t"
      fi
      [ "$tenth" -le "$shown" ] || shown=$tenth
    fi
    [ "$final" = 0 ] || break
    [ "$stop" = 1 ] && continue
    # At most about 5,000 records read a second: a second between counts,
    # more while more than 5,000 jobs have not ended.
    pause=$((left > 5000 ? left / 5000 : 1))
    sleep "$pause" &
    s=$!
    wait "$s" 2>/dev/null || kill "$s" 2>/dev/null || true
  done
}
if [ "${1:-}" = --watch ]; then
  [ $# -ge 2 ] && [ $# -le 3 ] || { echo "$usage" >&2; exit 255; }
  [ -r "$2/jobs.txt" ] || error "$2: no jobs.txt (not a study folder)"
  [ -z "${3:-}" ] || [[ $3 =~ ^[1-9][0-9]*$ ]] || error "PID '$3' is no process id"
  watch "$2" "${3:-}"
  exit 0
fi

mode=()
if [ "${1:-}" = --status ]; then mode=(--status); shift; fi
[ $# -eq 1 ] || { echo "$usage" >&2; exit 255; }
[ -r "$1/jobs.txt" ] || error "$1: no jobs.txt (not a study folder)"
read_study_env "$1"
wallstudy=$(study_program wallstudy WallStudy)
# The summary job of a Slurm submission: a task requeued once its array had
# been seen as ended (preempted, `scontrol requeue`) runs again after the
# job's dependency was met, so the summary waits until no task of its array
# is queued or running (scancel frees it).
if [ ${#mode[@]} -eq 0 ] && [ -n "${SLURM_JOB_ID:-}" ] && [ -r "$1/slurm/submission.txt" ] &&
  command -v squeue >/dev/null; then
  array=$(sed -n 's/^array=//p' "$1/slurm/submission.txt")
  summary=$(sed -n 's/^summary=//p' "$1/slurm/submission.txt")
  if [ -n "$array" ] && [ "$summary" = "$SLURM_JOB_ID" ]; then
    while [ -n "$(squeue -h -j "$array" -o %i 2>/dev/null)" ]; do sleep 1; done
  fi
fi
exec "$wallstudy" "${mode[@]}" "$1"
