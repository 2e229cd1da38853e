# A study run again in its folder runs only the jobs not finished and says
# how many it skipped (--failed: the failed ones only, --all: every one);
# study.sh killed while its jobs run leaves no summary that claims more than
# had finished, and the study resumed gives the summary of a run in one go.
# A job is finished only when its results say so: results.json missing,
# empty or damaged, or a recorder file cut short, make a row that says so,
# and the summary goes on to the other jobs.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
programs_dir "$work/bin"
export BIN_DIR=$work/bin OPENSEES=$standin
grid=("1 2 3" "0 2 3 4")

# The whole study in one go, for the summaries below to equal.
expect_status 0 "$work/full.log" bash "$study" "$work/full" "${grid[@]}"
same_but_time() { same_summary "$1" "$work/full/summary.csv"; }

# Killed (SIGTERM) while its jobs run, each taking a second: the summary of
# the earlier run goes at once, GNU parallel's jobs are stopped, and the
# summary then written claims only the jobs finished.
expect_status 0 "$work/first.log" bash "$study" "$work/study" "${grid[@]}"
touch "$work/marker"
sleep 0.05
STANDIN_SLEEP=1 JOBS=2 bash "$study" --all "$work/study" "${grid[@]}" >"$work/killed.log" 2>&1 &
pid=$!
# The jobs of this run that have ended.
done_jobs() {
  find "$work/study" -name job.txt -newer "$work/marker" -exec grep -lx 'state=done' {} + 2>/dev/null | wc -l
}
for _ in $(seq 600); do [ "$(done_jobs)" -ge 3 ] && break; sleep 0.1; done
[ "$(done_jobs)" -ge 3 ] && [ "$(done_jobs)" -lt 12 ] || fail "the study did not run 3 of its 12 jobs in 60 s"
[ ! -e "$work/study/summary.csv" ] || fail "the earlier summary is there while the jobs run"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" = 143 ] || { cat "$work/killed.log"; fail "killed: exit status $status, expected 143"; }
finished=$(done_jobs)
sleep 1.5
[ "$(done_jobs)" = "$finished" ] || fail "jobs went on after the study was killed"
yes=$(tail -n +2 "$work/study/summary.csv" | cut -d, -f8 | grep -c '^yes$' || true)
[ "$yes" -le "$finished" ] && [ "$yes" -lt 12 ] || fail "the summary of the killed study claims $yes jobs, $finished ended"
grep -qx "$yes of 12 jobs finished in $work/study" "$work/killed.log" || { cat "$work/killed.log"; fail "killed: last line"; }
grep -q "^study.sh: stopped by signal 15" "$work/killed.log" || fail "killed: not said"
# Resumed: the finished jobs are skipped and keep their records, the others
# run; the summary is that of the study in one go.
kept=$(tail -n +2 "$work/study/summary.csv" | awk -F, '$8 == "yes" {print $1}')
records() { for job in $kept; do md5sum "$work/study/$job/job.txt"; done; }
before=$(records)
expect_status 0 "$work/resumed.log" bash "$study" "$work/study" "${grid[@]}"
grep -qx "study.sh: $yes of 12 jobs finished before: skipped (--all runs them again)" "$work/resumed.log" ||
  { cat "$work/resumed.log"; fail "resumed: skipped jobs"; }
grep -qx "12 of 12 jobs finished in $work/study" "$work/resumed.log" || { cat "$work/resumed.log"; fail "resumed"; }
same_but_time "$work/study/summary.csv"
[ "$(records)" = "$before" ] || fail "resumed: a finished job ran again"
[ "$(awk 'NR > 1' "$work/study/joblog.txt" | grep -vc '^Seq')" -ge 12 ] || fail "the job log of the runs was not kept"
# Nothing left to do: every job skipped, the summary written again.
expect_status 0 "$work/nothing.log" bash "$study" "$work/study" "${grid[@]}"
grep -qx "study.sh: 12 of 12 jobs finished before: skipped (--all runs them again)" "$work/nothing.log" ||
  { cat "$work/nothing.log"; fail "nothing to do"; }
same_but_time "$work/study/summary.csv"

# Results that are not what the job recorded: one damaged, one empty, one
# missing; each is a row that says so (completed no, failed wallresults),
# the job named on standard error, and the summary goes on.
printf '{"events": [' >"$work/study/nL1_nH2/results.json"
: >"$work/study/nL2_nH0/results.json"
rm "$work/study/nL3_nH4/results.json"
expect_status 3 "$work/faults.log" bash "$SOURCE_DIR/scripts/study-summary.sh" "$work/study"
csv=$work/study/summary.csv
for c in nL1_nH2:damaged nL2_nH0:empty nL3_nH4:missing; do
  job=${c%:*} what=${c#*:}
  [ "$(column "$csv" "$job" completed),$(column "$csv" "$job" failed),$(column "$csv" "$job" results)" = \
    "no,wallresults,$what" ] || { cat "$csv"; fail "$job: results.json $what"; }
  [ "$(column "$csv" "$job" "cyclic FloorDisplacement floor 3 dof 1")" = "" ] || fail "$job: a peak without results"
  grep -qxF "wallstudy: job $job failed: wallresults (see $work/study/$job/results.json): results.json is $what" \
    "$work/faults.log" || { cat "$work/faults.log"; fail "$job: not named"; }
done
grep -qx "9 of 12 jobs finished in $work/study" "$work/faults.log" || { cat "$work/faults.log"; fail "faults: last line"; }
[ "$(column "$csv" nL3_nH3 completed)" = yes ] || fail "the jobs after the damaged ones"
# --failed runs those three only; then the study is whole again.
expect_status 0 "$work/failed.log" bash "$study" --failed "$work/study" "${grid[@]}"
grep -qx "study.sh: 9 of 12 jobs skipped: 9 finished, the others not failed (--all runs every job)" "$work/failed.log" ||
  { cat "$work/failed.log"; fail "--failed: skipped jobs"; }
same_but_time "$work/study/summary.csv"
# --failed leaves a job that never started alone; the default runs it.
rm "$work/study/nL1_nH0/job.txt"
expect_status 1 "$work/failed2.log" bash "$study" --failed "$work/study" "${grid[@]}"
grep -qx "study.sh: 12 of 12 jobs skipped: 11 finished, the others not failed (--all runs every job)" "$work/failed2.log" ||
  { cat "$work/failed2.log"; fail "--failed with a job not started"; }
[ "$(column "$csv" nL1_nH0 failed)" = unfinished ] || fail "--failed ran the job that never started"
expect_status 0 "$work/default.log" bash "$study" "$work/study" "${grid[@]}"
same_but_time "$work/study/summary.csv"
# A job recorded for another row of the table (here other concrete
# parameters) is not finished for this one: every job runs again.
expect_status 0 "$work/other.log" env CONCRETE="0.5 2.0 0.5 0.75" bash "$study" "$work/study" "${grid[@]}"
! grep -q 'skipped' "$work/other.log" || { cat "$work/other.log"; fail "jobs of other parameters skipped"; }
[ "$(column "$csv" nL1_nH0 beta)" = 0.5 ] || fail "the job of other parameters"

# A recorder file cut short after a run that went to its end: the results
# are incomplete, the job failed, its steps done fewer than its steps.
expect_status 1 "$work/cut.log" env STANDIN_TRUNCATE_JOB=nL2_nH0 bash "$study" "$work/cut" 2 "0 2"
csv=$work/cut/summary.csv
[ "$(column "$csv" nL2_nH0 completed),$(column "$csv" nL2_nH0 failed),$(column "$csv" nL2_nH0 "steps done"),\
$(column "$csv" nL2_nH0 steps)" = "no,OpenSees,2,148" ] || { cat "$csv"; fail "a recorder file cut short"; }
[ "$(column "$csv" nL2_nH2 completed)" = yes ] || fail "the other job of the cut study"
grep -qxF "wallstudy: job nL2_nH0 failed: OpenSees (see $work/cut/nL2_nH0/opensees.log): the results are incomplete" \
  "$work/cut.log" || { cat "$work/cut.log"; fail "the cut job: its line"; }
# The summary reads results.json, not what the job recorded: a results.json
# edited to incomplete after a job that completed is a failed job.
jq '.events[0].complete = false' "$work/cut/nL2_nH2/results.json" >"$work/r.json" && mv "$work/r.json" "$work/cut/nL2_nH2/results.json"
expect_status 2 "$work/cut2.log" bash "$SOURCE_DIR/scripts/study-summary.sh" "$work/cut"
[ "$(column "$csv" nL2_nH2 completed),$(column "$csv" nL2_nH2 failed)" = "no,OpenSees" ] || fail "incomplete results"
echo "resume: a killed study resumed, failed jobs rerun, faulty results told apart"
