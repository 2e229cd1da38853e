# The table of a study from job folders made by hand (data/table): a job
# whose analysis completed with two events (ladder steps, every position with
# its units, max and min, a time history in the second), one that ran with
# steps accepted on the loose test (a position without a step in balance),
# one whose results.json predates units, max, min and the step logs, one
# whose mesher failed, one that never ended, two that recorded a
# completed analysis but whose results.json is damaged and empty, one that
# timed out (--job-timeout), one cancelled by a signal and one that never
# started (no folder). summary.csv
# is the golden file data/table/expected-summary.csv (WALL_UPDATE_GOLDEN=1
# rewrites it): the job, the table's columns, the verdict, per position its
# peak, max and min with units in the headers (the base shear as V, the
# sums of the base reactions negated), the time-history values (drift in
# %), the steps, the seconds OpenSees ran, the state of the results, host
# and folder, the steps of max and min and why a job did not finish; cells
# without a value are empty. The jobs.txt is of the blank-separated form of
# earlier versions, the job.txt files of the form earlier versions wrote.
. "$(dirname "$0")/lib.sh"
need jq
data=$SOURCE_DIR/tests/study/data/table
cp -r "$data" "$work/study"
rm "$work/study/expected-summary.csv"
expect_status 8 "$work/summary.log" bash "$SOURCE_DIR/scripts/study-summary.sh" "$work/study"
[ -z "${WALL_UPDATE_GOLDEN:-}" ] || cp "$work/study/summary.csv" "$data/expected-summary.csv"
diff "$data/expected-summary.csv" "$work/study/summary.csv" || fail "summary.csv differs from the golden file"
# The failed jobs on standard error, each with what its job.txt says of why.
[ "$(cat "$work/summary.log")" = "wallstudy: job nL2_nH0 failed: OpenSees (see $work/study/nL2_nH0/opensees.log): \
steps accepted on the loose test (out of balance)
wallstudy: job nL4_nH0 failed: wallmesh (see $work/study/nL4_nH0/log.txt)
wallstudy: job nL5_nH0 never ended: it was stopped while it ran (see $work/study/nL5_nH0/job.txt)
wallstudy: job nL6_nH0 failed: wallresults (see $work/study/nL6_nH0/results.json): results.json is damaged
wallstudy: job nL7_nH0 failed: wallresults (see $work/study/nL7_nH0/results.json): results.json is empty
wallstudy: job nL8_nH0 timed out: OpenSees stopped: the job took longer than 600 s (--job-timeout) \
(see $work/study/nL8_nH0/job.txt)
wallstudy: job nL9_nH0 was cancelled: cancelled by signal 15 (see $work/study/nL9_nH0/job.txt)
wallstudy: 1 job never started: nL10_nH0
Summary written to $work/study/summary.csv
Picture of the study written to $work/study/summary.svg
2 of 10 jobs finished in $work/study" ] || { cat "$work/summary.log"; fail "the lines printed"; }

# A reason with control characters (an event name in a Tcl error message)
# is printed with them shown as "?".
sed -i 's/^error=.*/error=invalid command name "a\x1b[2Jb"/' "$work/study/nL2_nH0/job.txt"
expect_status 8 "$work/control.log" bash "$SOURCE_DIR/scripts/study-summary.sh" "$work/study"
grep -qxF "wallstudy: job nL2_nH0 failed: OpenSees (see $work/study/nL2_nH0/opensees.log): \
invalid command name \"a?[2Jb\"" "$work/control.log" || { cat -v "$work/control.log"; fail "control characters"; }
echo "table: summary.csv of hand-made jobs as the golden file"
