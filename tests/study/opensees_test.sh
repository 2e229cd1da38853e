# Whole study jobs in the real OpenSees interpreter ($OPENSEES; skipped
# without it): the example building at two meshes completes and the summary
# holds its peaks, max and min (the roof follows its imposed path to 1.8 in), and a job
# whose loading fails part way (tests/analysis/data/jobs/loading_fails) is
# counted as failed, its analysis "no", and so is one whose script stops at a
# Tcl error, after which OpenSees ends with status 0.
. "$(dirname "$0")/lib.sh"
[ -n "${OPENSEES:-}" ] || skip "no OpenSees interpreter (set OPENSEES)"
need parallel
need jq
programs_dir "$work/bin"
export BIN_DIR=$work/bin
expect_status 0 "$work/example.log" bash "$study" "$work/example" "1 2" 0
csv=$work/example/summary.csv
[ "$(tail -n +2 "$csv" | cut -d, -f1,8,9)" = "nL1_nH0,yes,
nL2_nH0,yes," ] || { cat "$csv"; fail "the example jobs did not complete"; }
positions_match "$csv" "$work/example" nL1_nH0 nL2_nH0
for job in nL1_nH0 nL2_nH0; do
  roof=$(column "$csv" "$job" "cyclic FloorDisplacement floor 3 dof 1 peak [in]")
  awk -v r="$roof" 'BEGIN { exit !(r * r - 1.8 * 1.8 < 1e-9 && 1.8 * 1.8 - r * r < 1e-9) }' ||
    fail "$job: roof peak $roof, expected +-1.8 in"
done
jobs=$SOURCE_DIR/tests/analysis/data/jobs/loading_fails
expect_status 1 "$work/fails.log" env BIM="$jobs/bim.json" EVENT="$jobs/event.json" EDP="$jobs/edp.json" \
  bash "$study" "$work/fails" 1 0
[ "$(tail -n +2 "$work/fails/summary.csv" | cut -d, -f1,8,9)" = "nL1_nH0,no,OpenSees" ] ||
  { cat "$work/fails/summary.csv"; fail "the failing job"; }
grep -q 'analysis failed to converge at step' "$work/fails/nL1_nH0/opensees.log" || fail "no failure line"
# A Tcl error in the 4th loading step (the 5th analyze calls a command that
# does not exist): OpenSees ends with status 0, the step log has no closing
# line, and the job is failed with the interpreter's message.
cat >"$work/tcl-error" <<EOF
#!/usr/bin/env bash
cat >run.tcl <<'TCL'
rename analyze openSeesAnalyze
proc analyze {args} {
  if {[incr ::analyzeCalls] == 5} { noSuchCommand }
  uplevel 1 [list openSeesAnalyze {*}\$args]
}
source model.tcl
TCL
exec $(printf %q "$OPENSEES") run.tcl
EOF
chmod +x "$work/tcl-error"
expect_status 1 "$work/tclerror.log" env OPENSEES="$work/tcl-error" bash "$study" "$work/tclerror" 1 0
grep -qxF "wallstudy: job nL1_nH0 failed: OpenSees (see $work/tclerror/nL1_nH0/opensees.log): \
the script stopped before its end: invalid command name \"noSuchCommand\"" "$work/tclerror.log" ||
  { cat "$work/tclerror.log"; fail "a Tcl error in OpenSees"; }
[ "$(grep -c '^[0-9]' "$work/tclerror/nL1_nH0/steps.0.log")" = 3 ] || fail "the Tcl error: not 3 steps in the log"
# The table of docs/studies.md, thicknesses and concrete strengths that
# move the walls' volume and E with them: every job completes, with the
# volume and E its row gives.
sed -n '/^<!-- study-table:begin -->$/,/^<!-- study-table:end -->$/p' "$SOURCE_DIR/docs/studies.md" | grep -v '^<!--\|^```' \
  >"$work/docs-table.csv"
[ "$(wc -l <"$work/docs-table.csv")" -ge 2 ] || fail "docs/studies.md: no table between the study-table markers"
expect_status 0 "$work/docs-table.log" bash "$study" --table "$work/docs-table.csv" "$work/docs-table"
jobs=$(tail -n +2 "$work/docs-table.csv" | cut -d, -f1)
for job in $jobs; do
  [ "$(column "$work/docs-table/summary.csv" "$job" completed),$(column "$work/docs-table/summary.csv" "$job" failed)" = \
    "yes," ] || { cat "$work/docs-table/summary.csv"; fail "the table of docs/studies.md: job $job did not complete"; }
done
for job in $jobs; do
  t=$(jq '.StructuralInformation.properties.wallsections[0].thickness' "$work/docs-table/$job/bim.json")
  [ "$(jq '.GeneralInformation.volume' "$work/docs-table/$job/bim.json")" = "$((1036800 * t / 12))" ] ||
    fail "$job: the volume of ${t} in walls"
done
echo "opensees: the example at two meshes, a failing job and a Tcl error counted, the table of docs/studies.md runs"
