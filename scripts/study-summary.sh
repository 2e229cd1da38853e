#!/usr/bin/env bash
# Gathers the jobs of a parametric study into OUT/summary.csv, once they have
# all ended (study.sh runs it after GNU parallel, study-slurm.sh as a job that
# waits for the array).
#   bash scripts/study-summary.sh OUT
# One row per job of OUT/jobs.txt, in its order: the folder, the mesh
# arguments nL nH beta An Ap Bn, "completed" (yes: the analysis ran and every
# event has every step; no: it ran and failed or was cut short; not run: no
# interpreter, or an earlier step failed), "failed" (the step that failed:
# wallmesh, wallscript, wallview, OpenSees, wallresults, or "unfinished" for
# a job that never ended; empty when none did), then one column per EDP
# position of results.json, "<event> <type> <position>" (for instance
# "cyclic FloorDisplacement floor 3 dof 1"; two of one name get their
# loadName added, then their JSON path), holding its peak: the value of
# largest magnitude, with its sign, as results.json gives it. Positions
# appear in the order the jobs first name them; a job without that position
# or without results leaves the cell empty. Needs jq.
# Prints "N of M jobs finished in OUT" last, and one line per failed job on
# standard error (the first ten). Exit status as GNU parallel's: 0 when every
# job finished, 1-100 that many failed, 101 more than 100, 255 no study in
# OUT, no jq, or summary.csv could not be written.
set -euo pipefail
usage="usage: study-summary.sh OUT"
case ${1:-} in
  -h|--help) echo "$usage"; exit 0 ;;
esac
[ $# -eq 1 ] || { echo "$usage" >&2; exit 255; }
out=$1
error() { echo "study-summary.sh: error: $*" >&2; exit 255; }
[ -r "$out/jobs.txt" ] || error "$out: no jobs.txt (not a study folder)"
command -v jq >/dev/null || error "jq is not installed (apt-get install jq)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/study-summary.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# The jobs: folder, parameters, completed, failed (tab-separated).
results=()
while read -r name nL nH beta An Ap Bn _; do
  declare -A job=([analysis]="not run" [failed]=unfinished [state]="")
  if [ -r "$out/$name/job.txt" ]; then
    while IFS='=' read -r key value; do job[$key]=$value; done <"$out/$name/job.txt"
  fi
  [ "${job[state]}" = "done" ] || job[failed]=unfinished
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$nL" "$nH" "$beta" "$An" "$Ap" "$Bn" \
    "${job[analysis]}" "${job[failed]}" >>"$tmp/jobs.tsv"
  if [ "${job[analysis]}" != "not run" ] && [ -f "$out/$name/results.json" ]; then
    results+=("$out/$name/results.json")
  fi
  unset job
done < <(awk '!/^#/ && NF' "$out/jobs.txt")
[ -s "$tmp/jobs.tsv" ] || error "$out/jobs.txt: no jobs"

# The peaks: folder, column name, value (tab-separated), one jq run for all.
: >"$tmp/peaks.tsv"
if [ ${#results[@]} -gt 0 ]; then
  # shellcheck disable=SC2016
  jq -r '
    def words: if type == "object"
      then [to_entries[] | select(.key != "dof") | "\(.key) \(.value | words)"]
           + (if has("dof") then ["dof \(.dof)"] else [] end) | join(" ")
      else tostring end;
    def twice(f): group_by(f) | map(select(length > 1) | .[0] | f);
    (input_filename | split("/") | .[-2]) as $job
    | [.events[]? as $e | $e.responses[]? as $r | $r.positions[]?
       | {name: "\($e.name) \($r.type) \(.position | words)", load: $r.loadName, path, value: (.peak.value? // "")}]
    | twice(.name) as $same | map(if .name | IN($same[]) then .name += " (\(.load))" else . end)
    | twice(.name) as $same | map(if .name | IN($same[]) then .name += " \(.path)" else . end)
    | .[] | [$job, .name, .value] | @tsv
  ' "${results[@]}" >"$tmp/peaks.tsv" || error "could not read the results of $out"
fi

awk -F '\t' -v OFS=, '
  function csv(s) { if (s ~ /[",\r\n]/) { gsub(/"/, "\"\"", s); s = "\"" s "\"" } return s }
  FILENAME == ARGV[1] {
    if (!(($2) in column)) { column[$2] = ++columns; header[columns] = $2 }
    peak[$1, column[$2]] = $3; next
  }
  { row[++rows] = $0; name[rows] = $1 }
  END {
    line = "job,nL,nH,beta,An,Ap,Bn,completed,failed"
    for (c = 1; c <= columns; c++) line = line "," csv(header[c])
    print line
    for (r = 1; r <= rows; r++) {
      n = split(row[r], f, "\t"); line = csv(f[1])
      for (i = 2; i <= 9; i++) line = line "," csv(f[i])
      for (c = 1; c <= columns; c++) line = line "," csv(peak[name[r], c])
      print line
    }
  }' "$tmp/peaks.tsv" "$tmp/jobs.tsv" >"$tmp/summary.csv"
mv -f "$tmp/summary.csv" "$out/summary.csv.tmp.$$" 2>/dev/null && mv -f "$out/summary.csv.tmp.$$" "$out/summary.csv" ||
  { rm -f "$out/summary.csv.tmp.$$"; error "$out/summary.csv: could not be written"; }

total=$(wc -l <"$tmp/jobs.tsv")
failed=$(awk -F '\t' '$9 != ""' "$tmp/jobs.tsv" | wc -l)
awk -F '\t' -v out="$out" '$9 != "" && ++n <= 10 {
    file = ($9 == "OpenSees") ? "opensees.log" : ($9 == "unfinished") ? "job.txt" : "log.txt"
    printf "study-summary.sh: job %s failed: %s (see %s/%s/%s)\n", $1, $9, out, $1, file
  }
  END { if (n > 10) printf "study-summary.sh: ... and %d more failed jobs (see %s/summary.csv)\n", n - 10, out }' \
  "$tmp/jobs.tsv" >&2
echo "Summary written to $out/summary.csv"
echo "$((total - failed)) of $total jobs finished in $out"
if [ "$failed" -gt 100 ]; then exit 101; fi
exit "$failed"
