#!/usr/bin/env bash
# Gathers the jobs of a parametric study into OUT/summary.csv, once they have
# all ended (study.sh runs it after GNU parallel, study-slurm.sh as a job that
# waits for the array).
#   bash scripts/study-summary.sh OUT
#   bash scripts/study-summary.sh --watch OUT [PID]
# One row per job of OUT/jobs.txt, in its order: the folder, the mesh
# arguments nL nH beta An Ap Bn, "completed" (yes: the analysis ran and every
# event has every step, none accepted on the loose test; no: it ran and
# failed, was cut short or has loose steps; not run: no interpreter, or an
# earlier step failed), "failed" (the step that failed: wallmesh,
# wallscript, wallview, OpenSees, wallresults, or "unfinished" for a job that
# never ended; empty when none did), then one column per EDP position of
# results.json, "<event> <type> <position>" (for instance
# "cyclic FloorDisplacement floor 3 dof 1"; two of one name get their
# loadName added, then their JSON path), holding its peak: the value of
# largest magnitude, with its sign, over the steps in balance, as
# results.json gives it. Then per position two columns "<name> max [<units>]"
# and "<name> min [<units>]" (the largest and the smallest value over the
# steps in balance, units as results.json gives them: in, in/s, in/s^2,
# kip), and per job "steps on first try", "steps on ladder", "steps loose"
# (summed over its events, from the step logs as results.json counts them)
# and "OpenSees time [s]" (as job.txt records it). Values are as recorded:
# a FloorForce at floor 0 in dof 1 is the sum of the base reactions, the base
# shear with its sign reversed. Positions appear in the order the jobs first
# name them; a job without that position, without results or without a step
# log leaves the cell empty. Needs jq.
# Prints "N of M jobs finished in OUT" last, and one line per failed job on
# standard error (the first ten), with the line that says why when the job
# recorded one. Exit status as GNU parallel's: 0 when every job finished,
# 1-100 that many failed, 101 more than 100, 255 no study in OUT, no jq, or
# summary.csv could not be written.
# --watch shows how many jobs have ended while they run, from their job.txt:
# a line redrawn in place on a terminal, else a line per tenth of the jobs;
# it ends when process PID (a runner of this host) has ended, without PID
# once every job has ended. It writes nothing and exits 0.
set -euo pipefail
usage="usage: study-summary.sh OUT | study-summary.sh --watch OUT [PID]"
case ${1:-} in
  -h|--help) echo "$usage"; exit 0 ;;
esac
error() { echo "study-summary.sh: error: $*" >&2; exit 255; }

# The jobs that have ended, of all: "done total failed", from the job.txt of
# every job folder that OUT/jobs.txt lists.
count_jobs() {
  OUT=$1 awk '!/^#/ && NF { dirs[++n] = ENVIRON["OUT"] "/" $1 "/job.txt" }
    END {
      for (i = 1; i <= n; i++) {
        state = ""; failed = ""
        while ((getline line < dirs[i]) > 0) {
          if (line ~ /^state=/) state = substr(line, 7)
          if (line ~ /^failed=/) failed = substr(line, 8)
        }
        close(dirs[i])
        if (state == "done") { done++; if (failed != "") bad++ }
      }
      print done + 0, n + 0, bad + 0
    }' "$1/jobs.txt"
}
watch() {  # watch OUT [PID]
  local out=$1 pid=${2:-} tty=0 start=$SECONDS shown=-1 last="" stop=0 final d n f line tenth bar w=30 s
  [ -t 1 ] && tty=1
  # A runner that ends the watch (SIGTERM) gets the last count shown first.
  trap 'stop=1' TERM
  while :; do
    # Taken before the count: the last count starts after the end was seen.
    final=$stop
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || final=1
    read -r d n f < <(count_jobs "$out")
    [ -n "$pid" ] || [ "$d" -lt "$n" ] || final=1
    line="$d of $n jobs done"
    [ "$f" -eq 0 ] || line="$line ($f failed)"
    s=$((SECONDS - start))
    line="$line, $((s / 60)):$(printf %02d $((s % 60)))"
    if [ "$tty" = 1 ]; then
      bar=$((n > 0 ? d * w / n : w))
      printf '\rstudy [%s%s] %s\033[K' "$(printf "%${bar}s" "" | tr ' ' '#')" \
        "$(printf "%$((w - bar))s" "" | tr ' ' '-')" "$line"
      [ "$final" = 0 ] || echo
    else
      # A line at each tenth of the jobs reached, and one at the end.
      tenth=$((n > 0 ? d * 10 / n : 10))
      if { [ "$tenth" -gt "$shown" ] || [ "$final" = 1 ]; } && [ "$d $f" != "$last" ]; then
        echo "study: $line"
        last="$d $f"
      fi
      [ "$tenth" -le "$shown" ] || shown=$tenth
    fi
    [ "$final" = 0 ] || break
    [ "$stop" = 1 ] && continue
    sleep 1 &
    s=$!
    wait "$s" 2>/dev/null || kill "$s" 2>/dev/null || true
  done
}
if [ "${1:-}" = --watch ]; then
  [ $# -ge 2 ] && [ $# -le 3 ] || { echo "$usage" >&2; exit 255; }
  [ -r "$2/jobs.txt" ] || error "$2: no jobs.txt (not a study folder)"
  [ -z "${3:-}" ] || [[ $3 =~ ^[1-9][0-9]*$ ]] || error "PID '$3' is no process id"
  watch "$2" "${3:-}"
  exit 0
fi

[ $# -eq 1 ] || { echo "$usage" >&2; exit 255; }
out=$1
[ -r "$out/jobs.txt" ] || error "$out: no jobs.txt (not a study folder)"
command -v jq >/dev/null || error "jq is not installed (apt-get install jq)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/study-summary.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# The jobs: folder, parameters, completed, failed, OpenSees seconds, why it
# failed (tab-separated).
results=()
while read -r name nL nH beta An Ap Bn _; do
  declare -A job=([analysis]="not run" [failed]=unfinished [state]="" [seconds]="" [error]="")
  if [ -r "$out/$name/job.txt" ]; then
    while IFS='=' read -r key value; do job[$key]=${value//$'\t'/ }; done <"$out/$name/job.txt"
  fi
  [ "${job[state]}" = "done" ] || job[failed]=unfinished
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$nL" "$nH" "$beta" "$An" "$Ap" "$Bn" \
    "${job[analysis]}" "${job[failed]}" "${job[seconds]}" "${job[error]}" >>"$tmp/jobs.tsv"
  if [ "${job[analysis]}" != "not run" ] && [ -f "$out/$name/results.json" ]; then
    results+=("$out/$name/results.json")
  fi
  unset job
done < <(awk '!/^#/ && NF' "$out/jobs.txt")
[ -s "$tmp/jobs.tsv" ] || error "$out/jobs.txt: no jobs"

# What results.json holds, one jq run for all (tab-separated): per position
# "P folder name units peak max min", per job "S folder firstTry ladder loose"
# (empty without step logs).
: >"$tmp/results.tsv"
if [ ${#results[@]} -gt 0 ]; then
  # shellcheck disable=SC2016
  jq -r '
    def words: if type == "object"
      then [to_entries[] | select(.key != "dof") | "\(.key) \(.value | words)"]
           + (if has("dof") then ["dof \(.dof)"] else [] end) | join(" ")
      else tostring end;
    def twice(f): group_by(f) | map(select(length > 1) | .[0] | f);
    def cell: if . == null then "" else tostring end;
    (input_filename | split("/") | .[-2]) as $job
    | ([.events[]? as $e | $e.responses[]? as $r | $r.positions[]?
       | {name: "\($e.name) \($r.type) \(.position | words)", load: $r.loadName, path,
          units: (.units | cell), peak: (.peak.value? | cell), max: (.max.value? | cell), min: (.min.value? | cell)}]
      | twice(.name) as $same | map(if .name | IN($same[]) then .name += " (\(.load))" else . end)
      | twice(.name) as $same | map(if .name | IN($same[]) then .name += " \(.path)" else . end)
      | .[] | ["P", $job, .name, .units, .peak, .max, .min] | @tsv),
      ([.events[]?.convergence | objects] as $c
       | ["S", $job] + if $c == [] then ["", "", ""]
           else [$c | map(.firstTry), map(.ladder), map(.loose) | add | cell] end | @tsv)
  ' "${results[@]}" >"$tmp/results.tsv" || error "could not read the results of $out"
fi

awk -F '\t' -v OFS=, '
  function csv(s) { if (s ~ /[",\r\n]/) { gsub(/"/, "\"\"", s); s = "\"" s "\"" } return s }
  FILENAME == ARGV[1] && $1 == "S" { steps[$2] = $3 "\t" $4 "\t" $5; next }
  FILENAME == ARGV[1] {
    if (!(($3) in column)) { column[$3] = ++columns; header[columns] = $3 }
    c = column[$3]
    if (units[c] == "" && $4 != "") units[c] = $4
    peak[$2, c] = $5; max[$2, c] = $6; min[$2, c] = $7; next
  }
  { row[++rows] = $0; name[rows] = $1 }
  END {
    line = "job,nL,nH,beta,An,Ap,Bn,completed,failed"
    for (c = 1; c <= columns; c++) line = line "," csv(header[c])
    for (c = 1; c <= columns; c++) {
      u = units[c] != "" ? " [" units[c] "]" : ""
      line = line "," csv(header[c] " max" u) "," csv(header[c] " min" u)
    }
    print line ",steps on first try,steps on ladder,steps loose,OpenSees time [s]"
    for (r = 1; r <= rows; r++) {
      split(row[r], f, "\t"); j = name[r]; line = csv(f[1])
      for (i = 2; i <= 9; i++) line = line "," csv(f[i])
      for (c = 1; c <= columns; c++) line = line "," csv(peak[j, c])
      for (c = 1; c <= columns; c++) line = line "," csv(max[j, c]) "," csv(min[j, c])
      split((j in steps) ? steps[j] : "\t\t", s, "\t")
      print line "," csv(s[1]) "," csv(s[2]) "," csv(s[3]) "," csv(f[10])
    }
  }' "$tmp/results.tsv" "$tmp/jobs.tsv" >"$tmp/summary.csv"
mv -f "$tmp/summary.csv" "$out/summary.csv.tmp.$$" 2>/dev/null && mv -f "$out/summary.csv.tmp.$$" "$out/summary.csv" ||
  { rm -f "$out/summary.csv.tmp.$$"; error "$out/summary.csv: could not be written"; }

total=$(wc -l <"$tmp/jobs.tsv")
failed=$(awk -F '\t' '$9 != ""' "$tmp/jobs.tsv" | wc -l)
awk -F '\t' -v out="$out" '$9 != "" && ++n <= 10 {
    file = ($9 == "OpenSees") ? "opensees.log" : ($9 == "unfinished") ? "job.txt" : "log.txt"
    why = $11; gsub(/[[:cntrl:]]/, "?", why)
    printf "study-summary.sh: job %s failed: %s (see %s/%s/%s)%s\n", $1, $9, out, $1, file, (why != "" ? ": " why : "")
  }
  END { if (n > 10) printf "study-summary.sh: ... and %d more failed jobs (see %s/summary.csv)\n", n - 10, out }' \
  "$tmp/jobs.tsv" >&2
echo "Summary written to $out/summary.csv"
echo "$((total - failed)) of $total jobs finished in $out"
if [ "$failed" -gt 100 ]; then exit 101; fi
exit "$failed"
