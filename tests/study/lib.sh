# Pieces of the study script tests. Environment from CTest: SOURCE_DIR,
# BUILD_DIR, WALLMESH, WALLSCRIPT, WALLVIEW, WALLRESULTS, WALLSTUDY.
. "$SOURCE_DIR/tests/tools/lib.sh" study
ex=$SOURCE_DIR/examples/building

# The study scripts, and an OpenSees for fast studies (opensees-standin.sh).
study=$SOURCE_DIR/scripts/study.sh
standin=$SOURCE_DIR/tests/study/opensees-standin.sh

# programs_dir DIR: DIR/ holding links to the five programs, for BIN_DIR.
programs_dir() {
  mkdir -p "$1"
  ln -sf "$WALLMESH" "$WALLSCRIPT" "$WALLVIEW" "$WALLRESULTS" "$WALLSTUDY" "$1/"
}

# example_tree DIR: the layout of the repository that scripts/example.sh
# needs, in DIR: the script, the examples, the programs of this build in
# DIR/build/, the scripts it sources, and a deps.sh and build.sh that do nothing (nothing installed,
# nothing built).
example_tree() {
  mkdir -p "$1/scripts" "$1/build/SAMBuilder" "$1/build/TclBuilder" "$1/build/WallView" "$1/build/WallResults" \
    "$1/build/WallStudy"
  cp "$SOURCE_DIR/scripts/example.sh" "$SOURCE_DIR/scripts/study-lib.sh" "$1/scripts/"
  printf '#!/usr/bin/env bash\nexit 0\n' >"$1/scripts/deps.sh"
  cp "$1/scripts/deps.sh" "$1/scripts/build.sh"
  ln -s "$SOURCE_DIR/examples" "$1/examples"
  ln -s "$WALLMESH" "$1/build/SAMBuilder/"
  ln -s "$WALLSCRIPT" "$1/build/TclBuilder/"
  ln -s "$WALLVIEW" "$1/build/WallView/"
  ln -s "$WALLRESULTS" "$1/build/WallResults/"
  ln -s "$WALLSTUDY" "$1/build/WallStudy/"
}

# expect_status N LOG command...: runs the command, its output into LOG, and
# fails unless it exits with status N.
expect_status() {
  local want=$1 log=$2 status=0
  shift 2
  "$@" >"$log" 2>&1 || status=$?
  [ "$status" = "$want" ] || { cat "$log" >&2; fail "$* exited $status, expected $want"; }
}

# column CSV JOB NAME: the cell of summary CSV in the row of JOB and the
# column headed NAME (the summary's own cells hold no commas).
column() {
  awk -F, -v job="$2" -v name="$3" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) c = i; next }
    $1 == job && c { print $c; found = 1 } END { exit !found }' "$1" || fail "$1: no cell for job $2, column '$3'"
}

# positions_match CSV DIR JOB...: the cells of every EDP position in the
# jobs' rows are what DIR/JOB/results.json gives: its peak, max and min
# under "<name> peak [<units>]", "<name> max [<units>]" and "<name> min
# [<units>]" (floor positions, as the example's EDP document has), the base
# shear (the FloorForce at floor 0 in dof 1) as V, the sums of the base
# reactions negated, under "<event> V peak [kip] (+ along dof 1)" and the
# like; and the steps by how they converged are the sums over the events of
# its "convergence".
positions_match() {
  local csv=$1 dir=$2 job name units peak max min sums
  shift 2
  for job in "$@"; do
    while IFS=$'\t' read -r name units peak max min; do
      [ "$(column "$csv" "$job" "$name peak $units")" = "$peak" ] ||
        fail "$job: peak of '$name' is '$(column "$csv" "$job" "$name peak $units")' in summary.csv, '$peak' in results.json"
      [ "$(column "$csv" "$job" "$name max $units")" = "$max" ] || fail "$job: max of '$name' is not '$max'"
      [ "$(column "$csv" "$job" "$name min $units")" = "$min" ] || fail "$job: min of '$name' is not '$min'"
    done < <(jq -r '.events[] as $e | $e.responses[] as $r | $r.positions[]
      | ($r.type == "FloorForce" and $r.quantity == "reaction" and .position.floor == "0" and .position.dof == "1") as $v
      | if $v then ["\($e.name) V", "[\(.units)] (+ along dof 1)", (.peak.value // null | if . then -. else "" end),
                    (.min.value // null | if . then -. else "" end), (.max.value // null | if . then -. else "" end)]
        else ["\($e.name) \($r.type) floor \(.position.floor) dof \(.position.dof)", "[\(.units)]",
              (.peak.value // ""), (.max.value // ""), (.min.value // "")] end | @tsv' "$dir/$job/results.json")
    sums=$(jq -r '[.events[].convergence] | [map(.firstTry), map(.ladder), map(.loose) | add] | map(tostring) | join(",")' \
      "$dir/$job/results.json")
    [ "$(column "$csv" "$job" "steps on first try"),$(column "$csv" "$job" "steps on ladder"),$(column "$csv" "$job" \
      "steps loose")" = "$sums" ] || fail "$job: steps by how they converged are not $sums"
  done
}

# same_summary CSV1 CSV2: the two tables are the same but for the seconds
# OpenSees ran.
same_summary() {
  local a b
  a=$(awk -F, -v OFS=, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "OpenSees time [s]") c = i } { if (c) $c = ""; print }' "$1")
  b=$(awk -F, -v OFS=, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "OpenSees time [s]") c = i } { if (c) $c = ""; print }' "$2")
  [ "$a" = "$b" ] || { diff <(printf '%s\n' "$a") <(printf '%s\n' "$b"); fail "the summaries $1 and $2 differ"; }
}

# study_progress LOG JOBS FAILED: the progress lines of a study in LOG, its
# output to a file: at most one per tenth of the JOBS and a last one with
# them all done and FAILED of them failed, the counts never falling.
study_progress() {
  local lines want="$2 of $2 jobs done"
  lines=$(grep '^study: ' "$1") || fail "$1: no progress lines"
  [ "$3" = 0 ] || want="$want \\($3 failed\\)"
  tail -n 1 <<<"$lines" | grep -Eqx "study: $want, [0-9]+:[0-9]{2}" || { cat "$1"; fail "last progress line: not '$want'"; }
  [ "$(wc -l <<<"$lines")" -le 11 ] || { cat "$1"; fail "more than a progress line per tenth of the jobs"; }
  sed -E 's/^study: ([0-9]+) of [0-9]+ jobs done.*/\1/' <<<"$lines" | sort -n -c || { cat "$1"; fail "progress going back"; }
  grep -Evx "study: [0-9]+ of $2 jobs done( \([0-9]+ failed\))?, [0-9]+:[0-9]{2}" <<<"$lines" &&
    fail "progress lines of another form"
  return 0
}
