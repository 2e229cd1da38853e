# Whole jobs and the summary of a study: per job wallmesh, wallscript,
# wallview, then OpenSees (here the stand-in, opensees-standin.sh) and
# wallresults; summary.csv holds one row per job with its parameters, whether
# the analysis completed, the step that failed, the peak, max and min of
# every EDP position, the steps by how they converged and the seconds
# OpenSees ran; the exit status counts the failed jobs, among them those
# whose script stopped at a Tcl error (OpenSees ends with status 0) and those
# with steps accepted on the loose test. While the jobs run the study shows
# how many have ended.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
programs_dir "$work/bin"
export BIN_DIR=$work/bin OPENSEES=$standin
# The columns of the example's EDP positions: peak, max and min with units;
# the base shear as V.
P=("cyclic FloorDisplacement floor 1 dof 1|[in]" "cyclic FloorDisplacement floor 2 dof 1|[in]"
  "cyclic FloorDisplacement floor 3 dof 1|[in]" "cyclic V|[kip] (+ along dof 1)" "cyclic FloorForce floor 0 dof 2|[kip]")
header="job,nL,nH,beta,An,Ap,Bn,completed,failed,failing step"
for p in "${P[@]}"; do
  for v in peak max min; do header="$header,${p%|*} $v ${p#*|}"; done
done
header="$header,steps done,steps,steps on first try,steps on ladder,steps loose,OpenSees time [s],results,host,folder"
for p in "${P[@]}"; do header="$header,${p%|*} max step,${p%|*} min step"; done
header="$header,why"

# Four jobs with concrete parameters of their own; the analysis of nL2_nH3
# fails at its 4th loading step.
expect_status 1 "$work/run.log" env STANDIN_FAIL_JOB=nL2_nH3 CONCRETE="0.5 1.5 0.4 0.7" \
  bash "$study" "$work/run" "1 2" "0 3"
[ "$(tail -n 1 "$work/run.log")" = "3 of 4 jobs finished in $work/run" ] || { cat "$work/run.log"; fail "last line"; }
grep -qx "wallstudy: job nL2_nH3 failed: OpenSees (see $work/run/nL2_nH3/opensees.log): \
analysis failed to converge at step 4 of 148" "$work/run.log" || { cat "$work/run.log"; fail "the failed job is not named"; }
study_progress "$work/run.log" 4 1
csv=$work/run/summary.csv
[ "$(head -n 1 "$csv")" = "$header" ] || fail "header: $(head -n 1 "$csv")"
[ "$(cut -d, -f26-34 "$csv" | tail -n +2 | cut -d, -f1-2,7-)" = "148,148,ok,$(uname -n),nL1_nH0
148,148,ok,$(uname -n),nL1_nH3
148,148,ok,$(uname -n),nL2_nH0
3,148,ok,$(uname -n),nL2_nH3" ] || { cat "$csv"; fail "steps done of steps, results, host, folder"; }
# The steps of max and min are those of results.json, swapped for V (whose
# max is the smallest sum of the base reactions).
want=$(jq -r '[.events[0].responses[].positions[] | if .position == {floor: "0", dof: "1"} then .min.step, .max.step
  else .max.step, .min.step end] | map(tostring) | join(",")' "$work/run/nL2_nH3/results.json")
[ "$(awk -F, '$1 == "nL2_nH3"' "$csv" | cut -d, -f35-44)" = "$want" ] || fail "steps of max and min"
[ "$(cut -d, -f1-10 "$csv" | tail -n +2)" = "nL1_nH0,1,0,0.5,1.5,0.4,0.7,yes,,
nL1_nH3,1,3,0.5,1.5,0.4,0.7,yes,,
nL2_nH0,2,0,0.5,1.5,0.4,0.7,yes,,
nL2_nH3,2,3,0.5,1.5,0.4,0.7,no,OpenSees,4" ] || { cat "$csv"; fail "parameters, completed, failed and failing step"; }
[ "$(column "$csv" nL2_nH3 why)" = "analysis failed to converge at step 4 of 148" ] || fail "why nL2_nH3 failed"
positions_match "$csv" "$work/run" nL1_nH0 nL1_nH3 nL2_nH0 nL2_nH3
[ "$(column "$csv" nL1_nH0 "steps on first try"),$(column "$csv" nL2_nH3 "steps on first try")" = "148,3" ] ||
  fail "steps on the first try"
# The seconds OpenSees ran, as job.txt records them.
for job in nL1_nH0 nL2_nH3; do
  seconds=$(column "$csv" "$job" "OpenSees time [s]")
  [[ $seconds =~ ^[0-9]+\.[0-9]{2}$ ]] && grep -qx "seconds=$seconds" "$work/run/$job/job.txt" ||
    fail "$job: OpenSees time '$seconds'"
done
# The run cut short kept its 3 steps, and its peaks are theirs; the mesh
# shows in the peaks (the stand-in's values grow with the nodes of a floor).
[ "$(jq '.events[0].steps' "$work/run/nL2_nH3/results.json")" = 3 ] || fail "nL2_nH3: expected 3 steps"
shear="cyclic V peak [kip] (+ along dof 1)"
[ "$(column "$csv" nL1_nH0 "$shear")" != "$(column "$csv" nL2_nH0 "$shear")" ] ||
  fail "the peaks of nL 1 and nL 2 are the same"
grep -q 'analysis failed to converge at step 4 of 148' "$work/run/nL2_nH3/opensees.log" || fail "opensees.log"
for f in sam.json model.tcl model.tcl.recorders.json building.svg results.json response.svg log.txt; do
  [ -s "$work/run/nL1_nH0/$f" ] || fail "nL1_nH0/$f missing"
done

# --keep results: a finished job keeps only what the summary reads, a failed
# one every file, and the summary is the same as with every file kept.
expect_status 1 "$work/keep.log" env STANDIN_FAIL_JOB=nL2_nH3 CONCRETE="0.5 1.5 0.4 0.7" \
  bash "$study" --keep results "$work/keep" "1 2" "0 3"
[ "$(cd "$work/keep/nL1_nH0" && ls | tr '\n' ' ')" = "job.txt model.tcl.recorders.json results.json steps.0.log " ] ||
  fail "--keep results: a finished job keeps $(ls "$work/keep/nL1_nH0")"
grep -qx kept=results "$work/keep/nL1_nH0/job.txt" || fail "--keep results: job.txt does not say so"
[ "$(cd "$work/keep/nL2_nH3" && ls)" = "$(cd "$work/run/nL2_nH3" && ls)" ] || fail "--keep results: the failed job lost files"
same_summary "$work/run/summary.csv" "$work/keep/summary.csv"
# Run again, the trimmed jobs stay finished.
expect_status 1 "$work/keep2.log" env STANDIN_FAIL_JOB=nL2_nH3 CONCRETE="0.5 1.5 0.4 0.7" \
  bash "$study" --keep results "$work/keep" "1 2" "0 3"
grep -qx "study.sh: 3 of 4 jobs finished before: skipped (--all runs them again)" "$work/keep2.log" ||
  { cat "$work/keep2.log"; fail "--keep results: the finished jobs are run again"; }
expect_status 255 "$work/keepbad.log" bash "$study" --keep some "$work/keepbad" 1 0
grep -q "\-\-keep 'some': expected 'results' or 'all'" "$work/keepbad.log" || fail "--keep some"

# The watcher counts a job once its verdict is recorded: a job ended but not
# yet judged (verdict=pending) is not counted as done, nor as done well.
watch_once() {  # the last line of a watch that ends at once (its PID gone)
  local dead
  true &
  dead=$!
  wait "$dead"
  bash "$SOURCE_DIR/scripts/study-summary.sh" --watch "$work/run" "$dead" | tail -n 1 | sed -E 's/, [0-9]+:[0-9]{2}$//'
}
judged=$work/run/nL2_nH3/job.txt
sed -i 's/^verdict=failed$/verdict=pending/' "$judged"
[ "$(watch_once)" = "study: 3 of 4 jobs done" ] || fail "a job not yet judged is counted: $(watch_once)"
sed -i 's/^verdict=pending$/verdict=failed/' "$judged"
[ "$(watch_once)" = "study: 4 of 4 jobs done (1 failed)" ] || fail "the judged job: $(watch_once)"

# A job run again by itself (here without the failure) replaces its outputs,
# and the summary run again counts it.
expect_status 0 "$work/again.log" bash "$SOURCE_DIR/scripts/study-job.sh" "$work/run" 4
expect_status 0 "$work/again.log" bash "$SOURCE_DIR/scripts/study-summary.sh" "$work/run"
[ "$(column "$csv" nL2_nH3 completed),$(jq '.events[0].steps' "$work/run/nL2_nH3/results.json")" = "yes,148" ] ||
  fail "the job run again"
positions_match "$csv" "$work/run" nL2_nH3
# A job that never ended (a time limit, a lost host) is failed, "unfinished".
sed -i 's/^state=done$/state=running/' "$work/run/nL1_nH3/job.txt"
expect_status 1 "$work/unfinished.log" bash "$SOURCE_DIR/scripts/study-summary.sh" "$work/run"
[ "$(column "$csv" nL1_nH3 failed)" = unfinished ] || fail "an unfinished job"
grep -qx "3 of 4 jobs finished in $work/run" "$work/unfinished.log" || fail "unfinished: last line"

# A step before the analysis that fails: the analysis is not run and the
# step is named; here the mesher fails for nL 2.
mkdir -p "$work/meshfail"
programs_dir "$work/meshfail"
rm "$work/meshfail/wallmesh"
printf '#!/bin/sh\ncase " $* " in *" sam.json 2 "*) exit 1 ;; esac\nexec %q "$@"\n' "$WALLMESH" >"$work/meshfail/wallmesh"
chmod +x "$work/meshfail/wallmesh"
expect_status 2 "$work/meshfail.log" env BIN_DIR="$work/meshfail" bash "$study" "$work/mf" "1 2" "0 3"
[ "$(cut -d, -f1,8,9 "$work/mf/summary.csv" | tail -n +2)" = "nL1_nH0,yes,
nL1_nH3,yes,
nL2_nH0,not run,wallmesh
nL2_nH3,not run,wallmesh" ] || { cat "$work/mf/summary.csv"; fail "a failed mesher"; }
[ "$(column "$work/mf/summary.csv" nL2_nH0 "cyclic FloorDisplacement floor 1 dof 1 peak [in]")" = "" ] ||
  fail "a job without results has a peak"

# Without an interpreter (OPENSEES=none): no analysis, every job finishes,
# and the summary has no columns of positions, its steps and times empty.
expect_status 0 "$work/none.log" env OPENSEES=none bash "$study" "$work/none" "1" "0 3"
grep -qx "study.sh: OPENSEES=none: no analysis is run" "$work/none.log" || fail "OPENSEES=none is not said"
[ "$(cat "$work/none/summary.csv")" = "job,nL,nH,beta,An,Ap,Bn,completed,failed,failing step,\
steps done,steps,steps on first try,steps on ladder,steps loose,OpenSees time [s],results,host,folder,why
nL1_nH0,1,0,0.6,2.0,0.5,0.75,not run,,,,,,,,,,$(uname -n),nL1_nH0,
nL1_nH3,1,3,0.6,2.0,0.5,0.75,not run,,,,,,,,,,$(uname -n),nL1_nH3," ] || { cat "$work/none/summary.csv"; fail "a study without analysis"; }
[ ! -e "$work/none/nL1_nH0/results.json" ] || fail "results without an analysis"

# Column names of every kind of position: floor, point and line; two of one
# name get their loadName, two of one loadName too their JSON path; a name
# with a comma is quoted. Each has its peak, max and min columns, with the
# units of the quantity.
expect_status 0 "$work/kinds.log" env EDP="$SOURCE_DIR/tests/study/data/edp_kinds.json" bash "$study" "$work/kinds" 1 0
names=("cyclic FloorDisplacement floor 3 dof 1 (roof) EngineeringDemandParameters[0].responses[0].positions[0]|in"
  "cyclic PointDisplacement cline 3 floor 2 dof 1|in"
  "cyclic LineForce startPoint cline 1 floor 0 endPoint cline 2 floor 0 dof 1|kip"
  "cyclic FloorDisplacement floor 3 dof 1 (roof, again)|in"
  "cyclic FloorDisplacement floor 3 dof 1 (roof) EngineeringDemandParameters[0].responses[4].positions[0]|in")
quoted() { if [[ $1 == *,* ]]; then printf '"%s"' "$1"; else printf '%s' "$1"; fi; }
header=job,nL,nH,beta,An,Ap,Bn,completed,failed,"failing step"
for n in "${names[@]}"; do
  for v in peak max min; do header=$header,$(quoted "${n%|*} $v [${n#*|}]"); done
done
header="$header,steps done,steps,steps on first try,steps on ladder,steps loose"
[ "$(head -n 1 "$work/kinds/summary.csv" | cut -d, -f1-$(($(tr -cd , <<<"$header" | wc -c) + 1)))" = "$header" ] ||
  fail "column names: $(head -n 1 "$work/kinds/summary.csv")"
want=$(jq -r '[.events[0].responses[].positions[0]] as $p
  | [($p[] | .peak.value, .max.value, .min.value), (.events[0] | .steps, .expectedSteps),
     (.events[0].convergence | .firstTry, .ladder, .loose)]
  | map(tostring) | join(",")' "$work/kinds/nL1_nH0/results.json")
[ "$(tail -n 1 "$work/kinds/summary.csv" | cut -d, -f11-30)" = "$want" ] ||
  fail "peaks, max, min and steps of the kinds of positions: $(tail -n 1 "$work/kinds/summary.csv")"

# Faults of the analysis that OpenSees does not show in its exit status, in
# one study: nL1_nH0 stops at a Tcl error in its 4th loading step (OpenSees
# ends with status 0), nL1_nH2 has step 2 accepted on the loose test and
# step 3 on the ladder; nL1_nH3 completes. Both faulty jobs are failed
# jobs, their analysis "no", with the reason on standard error.
expect_status 2 "$work/faults.log" env STANDIN_ERROR_JOB=nL1_nH0 STANDIN_LOOSE_JOB=nL1_nH2 \
  bash "$study" "$work/faults" 1 "0 2 3"
csv=$work/faults/summary.csv
[ "$(cut -d, -f1,8,9 "$csv" | tail -n +2)" = "nL1_nH0,no,OpenSees
nL1_nH2,no,OpenSees
nL1_nH3,yes," ] || { cat "$csv"; fail "the faulty jobs are not failed"; }
grep -qxF "wallstudy: job nL1_nH0 failed: OpenSees (see $work/faults/nL1_nH0/opensees.log): \
the script stopped before its end: invalid command name \"standinBogus\"" "$work/faults.log" ||
  { cat "$work/faults.log"; fail "the job stopped at a Tcl error: its line"; }
grep -qxF "wallstudy: job nL1_nH2 failed: OpenSees (see $work/faults/nL1_nH2/opensees.log): \
steps accepted on the loose test (out of balance)" "$work/faults.log" ||
  { cat "$work/faults.log"; fail "the job with a loose step: its line"; }
study_progress "$work/faults.log" 3 2
# The Tcl error: its step log without the closing line, the 3 steps before it.
! grep -q '^end ' "$work/faults/nL1_nH0/steps.0.log" || fail "the stopped script's log has its end"
[ "$(column "$csv" nL1_nH0 "steps on first try")" = 3 ] || fail "the stopped job: steps on the first try"
# The loose step and the ladder step: counted apart.
[ "$(column "$csv" nL1_nH2 "steps on first try"),$(column "$csv" nL1_nH2 "steps on ladder"),\
$(column "$csv" nL1_nH2 "steps loose")" = "146,1,1" ] || { cat "$csv"; fail "the loose job: steps by how"; }
positions_match "$csv" "$work/faults" nL1_nH0 nL1_nH2 nL1_nH3

# More than 100 failed jobs: status 101, ten of them named, the rest counted.
printf '#!/bin/sh\nexit 1\n' >"$work/meshfail/wallmesh"
expect_status 101 "$work/many.log" env BIN_DIR="$work/meshfail" bash "$study" "$work/many" "$(seq -s ' ' 1 11)" \
  "$(seq -s ' ' 1 10)"
[ "$(grep -c '^wallstudy: job nL.* failed: wallmesh' "$work/many.log")" = 10 ] || fail "ten failed jobs named"
grep -qx "wallstudy: ... and 100 more failed jobs (see $work/many/summary.csv)" "$work/many.log" ||
  fail "the rest counted"
grep -qx "0 of 110 jobs finished in $work/many" "$work/many.log" || fail "110 jobs: last line"
echo "summary: completed, failed steps and peaks as results.json has them"
