# Pieces of the study script tests. Environment from CTest: SOURCE_DIR,
# BUILD_DIR, WALLMESH, WALLSCRIPT, WALLVIEW, WALLRESULTS.
. "$SOURCE_DIR/tests/tools/lib.sh" study
ex=$SOURCE_DIR/examples/building

# The study scripts, and an OpenSees for fast studies (opensees-standin.sh).
study=$SOURCE_DIR/scripts/study.sh
standin=$SOURCE_DIR/tests/study/opensees-standin.sh

# programs_dir DIR: DIR/ holding links to the four programs, for BIN_DIR.
programs_dir() {
  mkdir -p "$1"
  ln -sf "$WALLMESH" "$WALLSCRIPT" "$WALLVIEW" "$WALLRESULTS" "$1/"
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

# peaks_match CSV DIR JOB...: every peak cell of the jobs' rows is the peak
# of that position in DIR/JOB/results.json, and every position has its cell
# (floor positions, as the example's EDP document has).
peaks_match() {
  local csv=$1 dir=$2 job name value want
  shift 2
  for job in "$@"; do
    while IFS=$'\t' read -r name want; do
      value=$(column "$csv" "$job" "$name")
      [ "$value" = "$want" ] || fail "$job: peak of '$name' is '$value' in summary.csv, '$want' in results.json"
    done < <(jq -r '.events[] as $e | $e.responses[] as $r | $r.positions[]
      | ["\($e.name) \($r.type) floor \(.position.floor) dof \(.position.dof)", (.peak.value // "")] | @tsv' \
      "$dir/$job/results.json")
  done
}
