# The whole example job of scripts/example.sh, in a copy of the repository's
# layout (the script, the example building, the programs of this build; no
# package installed, nothing built) with an OpenSees of the tests: the lines
# it prints, its progress from the step log while OpenSees runs when its
# output is no terminal (a line at each tenth of the steps and one when the
# event ends, never one per step) and when it is one (a bar redrawn in
# place), and its exit status 1 with the OpenSees line that says why when
# the analysis failed: a step that failed, a Tcl error that stopped the script
# (OpenSees still ends with status 0) or steps accepted on the loose test.
. "$(dirname "$0")/lib.sh"
need jq
tree=$work/tree
example_tree "$tree"
# A build that talks, as CMake does, and fails when BUILD_FAILS is set.
printf '#!/usr/bin/env bash\necho "-- the build talks"\n[ -z "${BUILD_FAILS:-}" ] || { echo "error: it failed"; exit 2; }\n' \
  >"$tree/scripts/build.sh"
# example STATUS NAME [VAR=VALUE...]: runs example.sh with the variables,
# its standard output in $work/NAME.out and its standard error in
# $work/NAME.err, and fails unless it exits with STATUS.
example() {
  local want=$1 name=$2 status=0
  shift 2
  env -u BUILD_DIR "$@" bash "$tree/scripts/example.sh" >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
  [ "$status" = "$want" ] || { cat "$work/$name.out" "$work/$name.err" >&2; fail "$name: exit status $status, expected $want"; }
}
# progress NAME: the progress lines of its output.
progress() { grep '^cyclic: ' "$work/$1.out" || true; }
clock='[0-9]+:[0-9]{2}'

# An OpenSees that writes the step log of the first event line by line and
# stops twice: after 15 of the 148 steps (10 %) and after 74 (50 %), until
# the output of example.sh ($EXAMPLE_OUT) shows it; then its closing line
# and a row of zeros per step in every recorder file.
cat >"$work/paced-opensees" <<'EOF'
#!/usr/bin/env bash
manifest=$1.recorders.json
log=$(jq -r '.events[0].stepLog' "$manifest")
steps=$(jq -r '.events[0].steps' "$manifest")
awaits() { for _ in $(seq 300); do grep -qE "$1" "$EXAMPLE_OUT" && return; sleep 0.1; done; }
{
  echo "# step time how substeps algorithm"
  echo "gravity 0 first 1 ModifiedNewton"
  for k in $(seq "$steps"); do
    echo "$k $k first 1 Newton"
    case $k in 15) awaits "$PAUSE_1" ;; 74) awaits "$PAUSE_2" ;; esac
  done
  echo "end $steps $steps"
} >"$log"
jq -r '.events[0].recorders[] | [.file, (.nodes | length)] | @tsv' "$manifest" |
  while IFS=$'\t' read -r file nodes; do
    awk -v s="$steps" -v n="$nodes" 'BEGIN { for (k = 1; k <= s; k++) { l = "0"; for (j = 2; j <= n; j++) l = l " 0"; print l } }' >"$file"
  done
EOF
chmod +x "$work/paced-opensees"

# A job that completes: the lines of the steps, the progress of its event at
# 10 % and 50 % (where OpenSees waits for them) and at its end, the results.
example 0 paced OPENSEES="$work/paced-opensees" EXAMPLE_OUT="$work/paced.out" \
  PAUSE_1='^cyclic: 15 of 148 steps \(10 %\)' PAUSE_2='^cyclic: 74 of 148 steps \(50 %\)'
# The lines example.sh prints (the programs print theirs between them).
lines="SAM document written to out/example/sam.json
OpenSees script written to out/example/model.tcl, its recorder manifest to out/example/model.tcl.recorders.json
Picture of the mesh written to out/example/building.svg
Running out/example/model.tcl in $work/paced-opensees (log in out/example/opensees.log) ...
Results written to out/example/results.json, picture of the response to out/example/response.svg"
[ "$(grep -Fx -f <(printf '%s\n' "$lines") "$work/paced.out")" = "$lines" ] ||
  { cat "$work/paced.out"; fail "the lines of a completed job"; }
[ ! -s "$work/paced.err" ] || { cat "$work/paced.err"; fail "a completed job wrote on standard error"; }
# The build's output goes to its log, one line says where; the output ends
# with the key results of each event (every recorder of the paced run is
# zero, its earthquake has no periods file) and where the files are.
head -n 1 "$work/paced.out" | grep -qxF 'building the programs in build/ (log: build/build.log) ...' ||
  { cat "$work/paced.out"; fail "no line on the build"; }
! grep -q 'the build talks' "$work/paced.out" || fail "the build's output reached the terminal"
grep -q 'the build talks' "$tree/build/build.log" || fail "the build's output is not in its log"
[ "$(sed -n '/^Key results/,$p' "$work/paced.out")" = "Key results (from results.json):
cyclic (out/example):
  peak base shear V       0.0 kip at step 1
  peak roof drift         0.00 % (0.00 in of 360 in, floor 3) at step 1
earthquake (out/earthquake):
  peak base shear V       0.0 kip at 0.01 s
  peak story drift        0.000 % (story 3) at 0.01 s
  peak floor acceleration 0.000 g (floor 3) at 0.01 s
Files in out/example/ and out/earthquake/: sam.json (the mesh), model.tcl (the OpenSees script), \
building.svg (its picture), opensees.log, results.json (the results), response.svg (their picture)" ] ||
  { cat "$work/paced.out"; fail "the key results and the files"; }
# No interpreter: the documents and pictures, a line that says so, where they are.
example 0 none -u OPENSEES PATH=/usr/bin:/bin
[ "$(tail -n 2 "$work/none.out")" = "No OpenSees interpreter found (set OPENSEES or put OpenSees on PATH): the analysis was not run
Files in out/example/ and out/earthquake/: sam.json (the mesh), model.tcl (the OpenSees script), building.svg (its picture)" ] ||
  { cat "$work/none.out"; fail "without an interpreter"; }
# A build that fails: exit status 1, the end of its log and where it is.
example 1 build OPENSEES="$work/paced-opensees" BUILD_FAILS=1
[ "$(cat "$work/build.err")" = "-- the build talks
error: it failed
example: the build failed, see build/build.log" ] || { cat "$work/build.err"; fail "a failed build: standard error"; }
[ "$(cat "$work/build.out")" = "building the programs in build/ (log: build/build.log) ..." ] ||
  { cat "$work/build.out"; fail "a failed build: standard output"; }
progress paced >"$work/paced.lines"
grep -Eqx "cyclic: 15 of 148 steps \(10 %\), $clock" "$work/paced.lines" || { cat "$work/paced.lines"; fail "no line at 10 %"; }
grep -Eqx "cyclic: 74 of 148 steps \(50 %\), $clock" "$work/paced.lines" || { cat "$work/paced.lines"; fail "no line at 50 %"; }
tail -n 1 "$work/paced.lines" | grep -Eqx "cyclic: 148 of 148 steps done, $clock" ||
  { cat "$work/paced.lines"; fail "the event's closing line"; }
# At most a line per tenth, in rising order, each with the steps done of
# that tenth, and the closing line last: never one per step, never a
# terminal's control characters.
tenths=$(sed -nE 's/^cyclic: ([0-9]+) of 148 steps \(([1-9])0 %\), .*/\1 \2/p' "$work/paced.lines")
awk '{ if (int($1 * 10 / 148) != $2 || $2 <= last) exit 1; last = $2 }' <<<"$tenths" ||
  { cat "$work/paced.lines"; fail "progress lines out of order or with the wrong tenth"; }
[ "$(grep -Evx "cyclic: [0-9]+ of 148 steps \([1-9]0 %\), $clock" "$work/paced.lines")" = \
  "$(tail -n 1 "$work/paced.lines")" ] || { cat "$work/paced.lines"; fail "progress lines of another form"; }
[ "$(wc -l <"$work/paced.lines")" -le 10 ] || { cat "$work/paced.lines"; fail "more than a line per tenth"; }
! grep -q $'[\r\033]' "$work/paced.out" || fail "control characters in the output to a file"

# On a terminal: the bar of the event, redrawn in place, then its closing
# line (script(1) gives example.sh a terminal and writes what it shows).
if command -v script >/dev/null; then
  status=0
  env -u BUILD_DIR OPENSEES="$work/paced-opensees" EXAMPLE_OUT="$work/tty.out" \
    PAUSE_1='15/148 steps' PAUSE_2='74/148 steps' \
    script -qfec "bash $(printf %q "$tree/scripts/example.sh")" "$work/tty.out" >/dev/null </dev/null || status=$?
  [ "$status" = 0 ] || { cat -v "$work/tty.out"; fail "on a terminal: exit status $status"; }
  grep -Eq $'\rcyclic \\[#{3}-{27}\\] 15/148 steps, '"$clock"$'\033\\[K' "$work/tty.out" ||
    { cat -v "$work/tty.out"; fail "on a terminal: no bar at 15 of 148 steps"; }
  grep -Eq $'\rcyclic \\[#{15}-{15}\\] 74/148 steps, '"$clock"$'\033\\[K' "$work/tty.out" ||
    { cat -v "$work/tty.out"; fail "on a terminal: no bar at 74 of 148 steps"; }
  grep -Eq $'\rcyclic: 148 of 148 steps done, '"$clock"$'\033\\[K\r?$' "$work/tty.out" ||
    { cat -v "$work/tty.out"; fail "on a terminal: no closing line"; }
  ! grep -Eq '^cyclic: [0-9]+ of 148 steps \(' "$work/tty.out" || fail "on a terminal: the lines for a file"
fi

# Failed analyses, in the OpenSees stand-in (opensees-standin.sh): exit
# status 1, the line of the OpenSees log that says why and the reason on
# standard error, the event's closing line on standard output.
# Its standard error without the warnings of wallresults.
standin_case() {  # standin_case NAME VAR=VALUE: example.sh with the stand-in and VAR
  example 1 "$1" OPENSEES="$standin" "$2"
  grep -v '^wallresults: ' "$work/$1.err" >"$work/$1.reason" || true
}
# A step that nothing made converge: the script says so and exits 1.
standin_case failed STANDIN_FAIL_JOB=example
[ "$(cat "$work/failed.reason")" = "OpenSees: analysis failed to converge at step 4 of 148
OpenSees ended with exit status 1: an analysis failed, see out/example/opensees.log
cyclic: incomplete, 3 of 148 steps, step 4 failed, see out/example/results.json" ] ||
  { cat "$work/failed.err"; fail "a step that failed: standard error"; }
progress failed | grep -Eqx "cyclic: step 4 of 148 failed, 3 done, $clock" || { cat "$work/failed.out"; fail "a failed step"; }
# A Tcl error in the 4th loading step: OpenSees ends with status 0, the step
# log has no closing line.
standin_case stopped STANDIN_ERROR_AT=5
[ "$(cat "$work/stopped.reason")" = "OpenSees: invalid command name \"standinBogus\"
OpenSees stopped before the end of the script (no \"end\" line in out/example/steps.0.log), see out/example/opensees.log
cyclic: incomplete, 3 of 148 steps, see out/example/results.json" ] ||
  { cat "$work/stopped.err"; fail "a Tcl error: standard error"; }
progress stopped | grep -Eqx "cyclic: stopped after 3 of 148 steps, $clock" || { cat "$work/stopped.out"; fail "a Tcl error"; }
grep -q '^Results written to out/example/results.json' "$work/stopped.out" || fail "a Tcl error: no results"
# The gravity stage fails on every try: the event's loading is not run.
standin_case gravity STANDIN_FAIL_AT="$(seq -s ' ' 1 200)"
progress gravity | grep -Eqx "cyclic: the gravity stage failed, no step done, $clock" ||
  { cat "$work/gravity.out"; fail "a failed gravity stage"; }
grep -qx "OpenSees: gravity analysis failed to converge at step 1 of 1" "$work/gravity.reason" ||
  { cat "$work/gravity.reason"; fail "a failed gravity stage: standard error"; }
# Every step in, one of them on the loose test only: out of balance.
standin_case loose STANDIN_LOOSE_JOB=example
[ "$(cat "$work/loose.reason")" = "cyclic: incomplete, 148 of 148 steps, 1 on the loose test (out of balance: steps 2), \
see out/example/results.json" ] || { cat "$work/loose.err"; fail "a loose step: standard error"; }
progress loose | grep -Eqx "cyclic: 148 of 148 steps done, 1 on the loose test, $clock" ||
  { cat "$work/loose.out"; fail "a loose step"; }
# The stand-in's run, every step on its first try: exit status 0.
example 0 passes OPENSEES="$standin"
progress passes | grep -Eqx "cyclic: 148 of 148 steps done, $clock" || { cat "$work/passes.out"; fail "the stand-in's run"; }

# Two events (tests/analysis/data/jobs/two_events in place of the example
# building), the script stopped by a Tcl error in the first loading step of
# the second (analyze 1 and 10 are the gravity steps): each event gets its
# closing line, the second names its own step log.
rm "$tree/examples"
mkdir -p "$tree/examples"
ln -s "$SOURCE_DIR/tests/analysis/data/jobs/two_events" "$tree/examples/building"
standin_case events STANDIN_ERROR_AT=12
[ "$(grep -E '^(first|second): ' "$work/events.out" | grep -Ev ' %\), ' | sed -E "s/, $clock\$//")" = "first: 8 of 8 steps done
second: stopped after 1 of 8 steps" ] || { cat "$work/events.out"; fail "two events: progress"; }
grep -qxF 'OpenSees stopped before the end of the script (no "end" line in out/example/steps.1.log), see out/example/opensees.log' \
  "$work/events.reason" || { cat "$work/events.reason"; fail "two events: the log without its end"; }
echo "example: its lines, the build in its log, the key results, progress in a file and on a terminal, failed analyses reported"
