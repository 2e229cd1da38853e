#!/usr/bin/env bash
# An OpenSees for fast studies: `opensees-standin.sh model.tcl`, run in the
# job folder as OpenSees is. It runs the script in the Tcl stand-in
# (tests/opensees/standin.tcl, which checks every command; the script writes
# its step logs there as in OpenSees) and then writes the recorder files that
# model.tcl.recorders.json lists: one row per loading step that converged
# (the step lines of the event's step log that did not fail; without a log,
# the steps before the first "failed to converge" line), one made-up value
# per node, value = (recorder number) x m x (node column) / 1000, m rising
# with the step to half the event's steps and falling after, the sign
# flipping from step to step: results.json gets peaks of both signs, halfway,
# that differ between meshes.
# Jobs are picked by their folder name, in lists of names:
#   STANDIN_FAIL_JOB   every analyze from the 5th on fails (the 4th loading
#                      step and all its retries): the script says so and
#                      exits 1, the files hold 3 rows, as those of an OpenSees
#                      run cut short do;
#   STANDIN_ERROR_JOB  the 5th analyze is a Tcl error (invalid command name
#                      "standinBogus"), which stops the script in the 4th
#                      loading step; as OpenSees does, the stand-in prints the
#                      error and its trace and exits 0;
#   STANDIN_LOOSE_JOB  loading step 2 converges out of balance (the
#                      stand-in's STANDIN_UNBALANCED_AT), which the script
#                      logs as loose, and the first try of step 3 fails
#                      (STANDIN_FAIL_AT), so that the first rung of the
#                      ladder, 4 sub-steps, ends it; their rows are recorded
#                      as the others.
#   STANDIN_TRUNCATE_JOB  the run completes, but the first recorder file keeps
#                      only its first 2 rows (a file cut short: a full disk, a
#                      lost write).
# STANDIN_ERROR_AT=n makes the n-th analyze a Tcl error in any folder;
# STANDIN_SLEEP=s makes every run take s seconds more (a slower job).
# STANDIN_HANG_JOB (a list of names, as above): the run hangs, sleeping an
# hour before anything (a job that would hold a study for ever).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
job=$(basename "$PWD")
picked() { [[ " ${!1:-} " == *" $job "* ]]; }
fail_from=0 error_at=${STANDIN_ERROR_AT:-0}
if picked STANDIN_HANG_JOB; then sleep 3600; fi
if picked STANDIN_FAIL_JOB; then fail_from=5; fi
if picked STANDIN_ERROR_JOB; then error_at=5; fi
if picked STANDIN_LOOSE_JOB; then export STANDIN_UNBALANCED_AT=3 STANDIN_FAIL_AT=4; fi
log=$(tclsh /dev/stdin "$here/../opensees/standin.tcl" "$1" "$fail_from" "$error_at" 2>&1 <<'EOF'
lassign $argv standin script failFrom errorAt
source $standin
set ::standin::wrapperCalls 0
rename analyze ::standin::checkedAnalyze
proc analyze {args} {
  set n [incr ::standin::wrapperCalls]
  if {$n == $::errorAt} { standinBogus }
  if {$::failFrom > 0 && $n >= $::failFrom} { return -3 }
  uplevel 1 [list ::standin::checkedAnalyze {*}$args]
}
set status [::standin::run $script]
if {$status == 1 && $::standin::wrapperCalls >= $errorAt && $errorAt > 0} { set status 0 }
::standin::exit $status
EOF
)
status=$?
printf '%s\n' "$log" >&2
rows=$(printf '%s\n' "$log" | sed -n 's/^analysis failed to converge at step \([0-9]*\) of .*/\1/p' | head -n 1)
[ -z "$rows" ] || rows=$((rows - 1))
# Per recorder: file, rows, nodes, the event's steps.
jq -r '.events[] | .steps as $s | (.stepLog // "") as $log | .recorders[] | [.file, $s, (.nodes | length), $log] | @tsv' \
  "$1.recorders.json" |
  while IFS=$'\t' read -r file steps nodes steplog; do
    n=$steps
    if [ -n "$steplog" ] && [ -f "$steplog" ]; then
      n=$(awk '$1 ~ /^[0-9]+$/ && $3 != "failed" { n++ } END { print n + 0 }' "$steplog")
    elif [ -n "$rows" ]; then
      n=$rows
    fi
    printf '%s\t%s\t%s\t%s\n' "$file" "$n" "$nodes" "$steps"
  done |
  awk -F '\t' '{
    f++; printf "" > $1
    for (k = 1; k <= $2; k++) {
      line = ""; m = (k <= $4 / 2) ? k : $4 + 1 - k
      for (j = 1; j <= $3; j++) line = line (j > 1 ? " " : "") (k % 2 ? 1 : -1) * f * m * j / 1000
      print line > $1
    }
    close($1)
  }'
if picked STANDIN_TRUNCATE_JOB; then
  first=$(jq -r '.events[0].recorders[0].file' "$1.recorders.json")
  head -n 2 "$first" >"$first.cut" && mv -f "$first.cut" "$first"
fi
[ -z "${STANDIN_SLEEP:-}" ] || sleep "$STANDIN_SLEEP"
exit "$status"
