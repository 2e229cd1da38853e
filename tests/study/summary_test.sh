# Whole jobs and the summary of a study: per job wallmesh, wallscript,
# wallview, then OpenSees (here the stand-in, opensees-standin.sh) and
# wallresults; summary.csv holds one row per job with its parameters, whether
# the analysis completed, the step that failed and the peak of every EDP
# position; the exit status counts the failed jobs.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
programs_dir "$work/bin"
export BIN_DIR=$work/bin OPENSEES=$standin
header="job,nL,nH,beta,An,Ap,Bn,completed,failed,cyclic FloorDisplacement floor 1 dof 1,\
cyclic FloorDisplacement floor 2 dof 1,cyclic FloorDisplacement floor 3 dof 1,cyclic FloorForce floor 0 dof 1,\
cyclic FloorForce floor 0 dof 2"

# Four jobs with concrete parameters of their own; the analysis of nL2_nH3
# fails at its 4th loading step.
expect_status 1 "$work/run.log" env STANDIN_FAIL_JOB=nL2_nH3 CONCRETE="0.5 1.5 0.4 0.7" \
  bash "$study" "$work/run" "1 2" "0 3"
[ "$(tail -n 1 "$work/run.log")" = "3 of 4 jobs finished in $work/run" ] || { cat "$work/run.log"; fail "last line"; }
grep -qx "study-summary.sh: job nL2_nH3 failed: OpenSees (see $work/run/nL2_nH3/opensees.log)" "$work/run.log" ||
  { cat "$work/run.log"; fail "the failed job is not named"; }
csv=$work/run/summary.csv
[ "$(head -n 1 "$csv")" = "$header" ] || fail "header: $(head -n 1 "$csv")"
[ "$(cut -d, -f1-9 "$csv" | tail -n +2)" = "nL1_nH0,1,0,0.5,1.5,0.4,0.7,yes,
nL1_nH3,1,3,0.5,1.5,0.4,0.7,yes,
nL2_nH0,2,0,0.5,1.5,0.4,0.7,yes,
nL2_nH3,2,3,0.5,1.5,0.4,0.7,no,OpenSees" ] || { cat "$csv"; fail "parameters, completed and failed columns"; }
peaks_match "$csv" "$work/run" nL1_nH0 nL1_nH3 nL2_nH0 nL2_nH3
# The run cut short kept its 3 steps, and its peaks are theirs; the mesh
# shows in the peaks (the stand-in's values grow with the nodes of a floor).
[ "$(jq '.events[0].steps' "$work/run/nL2_nH3/results.json")" = 3 ] || fail "nL2_nH3: expected 3 steps"
shear="cyclic FloorForce floor 0 dof 1"
[ "$(column "$csv" nL1_nH0 "$shear")" != "$(column "$csv" nL2_nH0 "$shear")" ] ||
  fail "the peaks of nL 1 and nL 2 are the same"
grep -q 'analysis failed to converge at step 4 of 148' "$work/run/nL2_nH3/opensees.log" || fail "opensees.log"
for f in sam.json model.tcl model.tcl.recorders.json building.svg results.json response.svg log.txt; do
  [ -s "$work/run/nL1_nH0/$f" ] || fail "nL1_nH0/$f missing"
done

# A job run again by itself (here without the failure) replaces its outputs,
# and the summary run again counts it.
expect_status 0 "$work/again.log" bash "$SOURCE_DIR/scripts/study-job.sh" "$work/run" 4
expect_status 0 "$work/again.log" bash "$SOURCE_DIR/scripts/study-summary.sh" "$work/run"
[ "$(column "$csv" nL2_nH3 completed),$(jq '.events[0].steps' "$work/run/nL2_nH3/results.json")" = "yes,148" ] ||
  fail "the job run again"
peaks_match "$csv" "$work/run" nL2_nH3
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
printf '#!/bin/sh\n[ "$3" = 2 ] && exit 1\nexec %q "$@"\n' "$WALLMESH" >"$work/meshfail/wallmesh"
chmod +x "$work/meshfail/wallmesh"
expect_status 2 "$work/meshfail.log" env BIN_DIR="$work/meshfail" bash "$study" "$work/mf" "1 2" "0 3"
[ "$(cut -d, -f1,8,9 "$work/mf/summary.csv" | tail -n +2)" = "nL1_nH0,yes,
nL1_nH3,yes,
nL2_nH0,not run,wallmesh
nL2_nH3,not run,wallmesh" ] || { cat "$work/mf/summary.csv"; fail "a failed mesher"; }
[ "$(column "$work/mf/summary.csv" nL2_nH0 "cyclic FloorDisplacement floor 1 dof 1")" = "" ] ||
  fail "a job without results has a peak"

# Without an interpreter (OPENSEES=none): no analysis, every job finishes,
# and the summary has no peak columns.
expect_status 0 "$work/none.log" env OPENSEES=none bash "$study" "$work/none" "1" "0 3"
grep -qx "study.sh: OPENSEES=none: no analysis is run" "$work/none.log" || fail "OPENSEES=none is not said"
[ "$(cat "$work/none/summary.csv")" = "job,nL,nH,beta,An,Ap,Bn,completed,failed
nL1_nH0,1,0,0.6,2.0,0.5,0.75,not run,
nL1_nH3,1,3,0.6,2.0,0.5,0.75,not run," ] || { cat "$work/none/summary.csv"; fail "a study without analysis"; }
[ ! -e "$work/none/nL1_nH0/results.json" ] || fail "results without an analysis"

# Column names of every kind of position: floor, point and line; two of one
# name get their loadName, two of one loadName too their JSON path; a name
# with a comma is quoted.
expect_status 0 "$work/kinds.log" env EDP="$SOURCE_DIR/tests/study/data/edp_kinds.json" bash "$study" "$work/kinds" 1 0
[ "$(head -n 1 "$work/kinds/summary.csv")" = "job,nL,nH,beta,An,Ap,Bn,completed,failed,\
cyclic FloorDisplacement floor 3 dof 1 (roof) EngineeringDemandParameters[0].responses[0].positions[0],\
cyclic PointDisplacement cline 3 floor 2 dof 1,\
cyclic LineForce startPoint cline 1 floor 0 endPoint cline 2 floor 0 dof 1,\
\"cyclic FloorDisplacement floor 3 dof 1 (roof, again)\",\
cyclic FloorDisplacement floor 3 dof 1 (roof) EngineeringDemandParameters[0].responses[4].positions[0]" ] ||
  fail "column names: $(head -n 1 "$work/kinds/summary.csv")"
want=$(jq -r '[.events[0].responses[].positions[0].peak.value] | map(tostring) | join(",")' \
  "$work/kinds/nL1_nH0/results.json")
[ "$(tail -n 1 "$work/kinds/summary.csv" | cut -d, -f10-)" = "$want" ] || fail "peaks of the kinds of positions"

# More than 100 failed jobs: status 101, ten of them named, the rest counted.
printf '#!/bin/sh\nexit 1\n' >"$work/meshfail/wallmesh"
expect_status 101 "$work/many.log" env BIN_DIR="$work/meshfail" bash "$study" "$work/many" "$(seq -s ' ' 1 11)" \
  "$(seq -s ' ' 1 10)"
[ "$(grep -c '^study-summary.sh: job nL.* failed: wallmesh' "$work/many.log")" = 10 ] || fail "ten failed jobs named"
grep -qx "study-summary.sh: ... and 100 more failed jobs (see $work/many/summary.csv)" "$work/many.log" ||
  fail "the rest counted"
grep -qx "0 of 110 jobs finished in $work/many" "$work/many.log" || fail "110 jobs: last line"
echo "summary: completed, failed steps and peaks as results.json has them"
