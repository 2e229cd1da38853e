#!/usr/bin/env bash
# An OpenSees for fast studies: `opensees-standin.sh model.tcl`, run in the
# job folder as OpenSees is. It runs the script in the Tcl stand-in
# (tests/opensees/standin.tcl, which checks every command) and then writes the
# recorder files that model.tcl.recorders.json lists: one row per loading step
# that converged, one made-up value per node, value = (recorder number) x m x
# (node column) / 1000, m rising with the step to half the event's steps and
# falling after, the sign flipping from step to step: results.json gets peaks
# of both signs, halfway, that differ between meshes. A job
# whose folder name is in STANDIN_FAIL_JOB (a list of names) fails its 4th
# loading step and the retry: the stand-in prints the failure and exits 1 and
# the files hold 3 rows, as those of an OpenSees run cut short do.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ " ${STANDIN_FAIL_JOB:-} " == *" $(basename "$PWD") "* ]]; then export STANDIN_FAIL_AT="5 6"; fi
log=$(tclsh "$here/../opensees/standin.tcl" "$1" 2>&1)
status=$?
printf '%s\n' "$log" >&2
rows=$(printf '%s\n' "$log" | sed -n 's/^analysis failed to converge at step \([0-9]*\) of .*/\1/p' | head -n 1)
[ -z "$rows" ] || rows=$((rows - 1))
jq -r --arg rows "$rows" '.events[] | .steps as $s | .recorders[]
    | [.file, (if $rows == "" then $s else ($rows | tonumber) end), (.nodes | length), $s] | @tsv' \
    "$1.recorders.json" |
  awk -F '\t' '{
    f++; printf "" > $1
    for (k = 1; k <= $2; k++) {
      line = ""; m = (k <= $4 / 2) ? k : $4 + 1 - k
      for (j = 1; j <= $3; j++) line = line (j > 1 ? " " : "") (k % 2 ? 1 : -1) * f * m * j / 1000
      print line > $1
    }
    close($1)
  }'
exit "$status"
