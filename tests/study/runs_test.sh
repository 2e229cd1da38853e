# Runs of one study that a cluster can trust, on this machine: a second run
# of a study that one is running is refused, naming the first (host, pid,
# since when), and runs nothing; study.sh killed with KILL leaves no job
# running (GNU parallel's process group is ended by its watchdog) and the
# study free for the resume; --prepare removes no record or summary, and a
# run only once its jobs start; a job that hangs ends "timed out" at its
# --job-timeout, told apart in job.txt, the summary and the messages; an
# array task run again (a requeued chunk) skips the jobs its first run
# ended and reruns only the one it had not.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
need flock
programs_dir "$work/bin"
export BIN_DIR=$work/bin OPENSEES=$standin
grid=("1 2 3" "0 3")

# The jobs of the study in DIR that are still running (their study-job.sh).
running_jobs() { pgrep -f "study-job.sh $1 " | wc -l; }

# Two runs of one study: the second is refused at once and names the first.
STANDIN_SLEEP=2 JOBS=2 bash "$study" "$work/two" "${grid[@]}" >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 300); do [ "$(running_jobs "$work/two")" -gt 0 ] && break; sleep 0.1; done
[ "$(running_jobs "$work/two")" -gt 0 ] || fail "the first run started no job in 30 s"
expect_status 255 "$work/second.log" bash "$study" "$work/two" "${grid[@]}"
grep -Eqx "study.sh: error: $work/two: the study is in use by study.sh on host $(uname -n), pid $first, since \
[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} [-+][0-9]{4}; one run of a study at a time \(wait for it to end, or stop it\)" \
  "$work/second.log" || { cat "$work/second.log"; fail "the second run: not the message naming the first"; }
# The second touched nothing: the first ends with every job finished once.
wait "$first" || { cat "$work/first.log"; fail "the first run failed"; }
[ "$(tail -n 1 "$work/first.log")" = "6 of 6 jobs finished in $work/two" ] || { cat "$work/first.log"; fail "first run"; }
[ "$(grep -c 'study-job.sh' "$work/two/joblog.txt")" = 6 ] || fail "jobs ran twice: $(cat "$work/two/joblog.txt")"

# Killed with KILL while its jobs run: within a few seconds none is left
# running, the lock is free, those stopped say "cancelled", and the resume
# runs the jobs not finished.
STANDIN_SLEEP=30 JOBS=2 bash "$study" --all "$work/two" "${grid[@]}" >"$work/killed.log" 2>&1 &
killed=$!
for _ in $(seq 300); do [ "$(grep -lx 'analysis=run' "$work"/two/*/job.txt 2>/dev/null | xargs -r grep -lx 'state=running' |
  wc -l)" -ge 2 ] && break; sleep 0.1; done
start=$(date +%s.%N)
kill -KILL "$killed"
wait "$killed" 2>/dev/null || true
for _ in $(seq 100); do [ "$(running_jobs "$work/two")" = 0 ] && break; sleep 0.1; done
stopped_s=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
[ "$(running_jobs "$work/two")" = 0 ] || fail "jobs still running 10 s after study.sh was killed"
[ "$(grep -lx 'state=cancelled' "$work"/two/*/job.txt | wc -l)" -ge 2 ] || fail "the stopped jobs: not 'cancelled'"
grep -qx 'error=cancelled by signal 15' "$(grep -lx 'state=cancelled' "$work"/two/*/job.txt | head -n 1)" ||
  fail "a cancelled job: no reason"
expect_status 0 "$work/resumed.log" bash "$study" "$work/two" "${grid[@]}"
[ "$(tail -n 1 "$work/resumed.log")" = "6 of 6 jobs finished in $work/two" ] || { cat "$work/resumed.log"; fail "resume"; }

# --prepare removes nothing; a finished study's summary and records stay.
before=$(cd "$work/two" && md5sum summary.csv summary.svg */job.txt)
expect_status 0 "$work/prepare.log" bash "$study" --prepare --all "$work/two" "${grid[@]}"
[ "$(cd "$work/two" && md5sum summary.csv summary.svg */job.txt)" = "$before" ] ||
  fail "--prepare removed or changed a record or the summary"
[ "$(wc -l <"$work/two/run.txt")" = 6 ] || fail "--prepare --all: not every job to run"
# A run refused by the lock (here: a holder of the lock of our own) removes
# nothing either.
flock "$work/two/study.lock" sleep 3 &
holder=$!
sleep 0.3
expect_status 255 "$work/held.log" bash "$study" --all "$work/two" "${grid[@]}"
wait "$holder"
[ "$(cd "$work/two" && md5sum summary.csv summary.svg */job.txt)" = "$before" ] || fail "a refused run removed records"

# A job that hangs: at --job-timeout it is stopped and ends "timed out", the
# others finish, and nothing of it is left running.
start=$SECONDS
expect_status 1 "$work/hang.log" env STANDIN_HANG_JOB=nL2_nH3 bash "$study" --job-timeout 8 "$work/hang" "${grid[@]}"
[ $((SECONDS - start)) -lt 40 ] || fail "the hanging job held the study $((SECONDS - start)) s"
grep -qx 'timedout=OpenSees' "$work/hang/nL2_nH3/job.txt" && grep -qx 'job_timeout=8' "$work/hang/nL2_nH3/job.txt" &&
  grep -qx 'verdict=timed out' "$work/hang/nL2_nH3/job.txt" || { cat "$work/hang/nL2_nH3/job.txt"; fail "job.txt"; }
[ "$(column "$work/hang/summary.csv" nL2_nH3 failed)" = "timed out" ] || fail "summary: not 'timed out'"
grep -qx "wallstudy: job nL2_nH3 timed out: OpenSees stopped: the job took longer than 8 s (--job-timeout) \
(see $work/hang/nL2_nH3/job.txt)" "$work/hang.log" || { cat "$work/hang.log"; fail "message of the timed-out job"; }
grep -Eqx "study: 6 of 6 jobs done \(1 timed out\), [0-9]+:[0-9]{2}" "$work/hang.log" || fail "progress: timed out"
for p in $(pgrep -x sleep); do
  [[ $(readlink "/proc/$p/cwd" 2>/dev/null) != "$work/hang/"* ]] || fail "the hanging run was left behind"
done
# --failed runs the timed-out job again; without the hang it finishes.
expect_status 0 "$work/hang2.log" bash "$study" --failed --job-timeout 30 "$work/hang" "${grid[@]}"
grep -qx "study.sh: 5 of 6 jobs skipped: 5 finished, the others not failed (--all runs every job)" "$work/hang2.log" ||
  { cat "$work/hang2.log"; fail "--failed: not the timed-out job alone"; }
expect_status 255 "$work/badtime.log" bash "$study" --job-timeout 1.5 "$work/hang" "${grid[@]}"
grep -q "expected a positive decimal integer of seconds" "$work/badtime.log" || fail "--job-timeout 1.5 accepted"

# An array task run again (requeued, preempted): the jobs of its chunk that
# ended are skipped, the one it had not run goes.
expect_status 0 "$work/chunk-prepare.log" bash "$study" --prepare "$work/chunk" "${grid[@]}"
seq 6 >"$work/chunk/run-all.txt"
expect_status 0 "$work/task1.log" bash "$SOURCE_DIR/scripts/study-task.sh" "$work/chunk" "$work/chunk/run-all.txt" 3 1
rm "$work/chunk/nL1_nH3/job.txt"   # the one job of the chunk that the first run did not end
sums=$(md5sum "$work/chunk/nL1_nH0/job.txt" "$work/chunk/nL2_nH0/job.txt")
expect_status 0 "$work/task2.log" bash "$SOURCE_DIR/scripts/study-task.sh" "$work/chunk" "$work/chunk/run-all.txt" 3 1
[ "$(md5sum "$work/chunk/nL1_nH0/job.txt" "$work/chunk/nL2_nH0/job.txt")" = "$sums" ] || fail "requeued: finished jobs ran again"
grep -qx 'verdict=finished' "$work/chunk/nL1_nH3/job.txt" || fail "requeued: the job not ended did not run"
grep -qx "study-task.sh: task 1: 2 of its 3 jobs ended before (run again): skipped" "$work/task2.log" ||
  { cat "$work/task2.log"; fail "requeued: no line of the skipped jobs"; }
# Run again after the summary job of its submission has ended (squeue does
# not list it), the task writes the summary again; while squeue lists it,
# it leaves the summary to that job.
mkdir -p "$work/squeue" "$work/chunk/slurm"
# The stand-in squeue lists SQUEUE_LISTS, a line a word, "815:700" as
# "815 700" (a job and its array); with SQUEUE_FAIL set it fails.
printf '#!/bin/sh\n[ -z "${SQUEUE_FAIL:-}" ] || exit 1\nfor w in ${SQUEUE_LISTS:-}; do echo "$w" | tr : " "; done\n' \
  >"$work/squeue/squeue"
chmod +x "$work/squeue/squeue"
printf 'array=700\nsummary=701\n' >"$work/chunk/slurm/submission.txt"
rm -f "$work/chunk/summary.csv" "$work/chunk/nL1_nH3/job.txt"
expect_status 0 "$work/task3.log" env PATH="$work/squeue:$PATH" SLURM_JOB_ID=702 SQUEUE_LISTS="702 701" \
  bash "$SOURCE_DIR/scripts/study-task.sh" "$work/chunk" "$work/chunk/run-all.txt" 3 1
[ ! -e "$work/chunk/summary.csv" ] || fail "requeued: a summary written while the summary job is queued"
rm -f "$work/chunk/nL1_nH3/job.txt"
expect_status 0 "$work/task4.log" env PATH="$work/squeue:$PATH" SLURM_JOB_ID=702 SQUEUE_LISTS="702" \
  bash "$SOURCE_DIR/scripts/study-task.sh" "$work/chunk" "$work/chunk/run-all.txt" 3 1
grep -qx "study-task.sh: task 1: the summary job 701 has ended before this task: the summary is written again" \
  "$work/task4.log" || { cat "$work/task4.log"; fail "requeued after the summary: not said"; }
[ "$(column "$work/chunk/summary.csv" nL1_nH3 completed)" = yes ] || fail "requeued after the summary: no summary of it"
# A study whose submitted array still has a task queued or running is
# refused, naming it; when squeue fails, a warning says it is not known.
expect_status 255 "$work/queued.log" env PATH="$work/squeue:$PATH" SQUEUE_LISTS="815:700 999" bash "$study" "$work/chunk" "${grid[@]}"
grep -q "Slurm job 700 of the study (submitted from ? since ?) is still queued or running" "$work/queued.log" ||
  { cat "$work/queued.log"; fail "a study whose array is queued is not refused"; }
expect_status 0 "$work/squeuefail.log" env PATH="$work/squeue:$PATH" SQUEUE_FAIL=1 bash "$study" "$work/chunk" "${grid[@]}"
grep -q "squeue failed, so whether they still run is not known" "$work/squeuefail.log" ||
  { cat "$work/squeuefail.log"; fail "a failed squeue is not said"; }
echo "runs: a second run refused, KILL of study.sh: jobs ended in $stopped_s s, prepare keeps records, \
a hanging job timed out, a requeued chunk, its summary when the summary job has run, a queued array"
