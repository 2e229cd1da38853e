#!/usr/bin/env bash
# Gathers the jobs of a parametric study into OUT/summary.csv and a picture
# of it, OUT/summary.svg, from what is on disk (study.sh runs it at the end
# and when it is stopped, study-slurm.sh as a job that waits for the array;
# run it whenever you like: jobs still running show as unfinished).
#   bash scripts/study-summary.sh OUT
#   bash scripts/study-summary.sh --watch OUT [PID]
#   bash scripts/study-summary.sh --status OUT
# One row per job of OUT/jobs.txt, in its order: the job's name, the mesh
# arguments nL nH beta An Ap Bn, "completed" (yes: the analysis ran, the job
# recorded no failure and its results.json has every event complete, with
# every step, none accepted on the loose test, the script ended by its step
# log; no: it ran and failed, was cut short, has loose steps, or its
# results are missing, empty, damaged or incomplete; not run: no
# interpreter, or an earlier step failed), "failed" (the step that failed:
# documents, wallmesh, wallscript, wallview, OpenSees, wallresults, or
# "unfinished" for a job that never ended; empty when none did), then one
# column per EDP position of results.json, "<event> <type> <position>" (for
# instance "cyclic FloorDisplacement floor 3 dof 1"; two of one name get
# their loadName added, then their JSON path), holding its peak: the value of
# largest magnitude, with its sign, over the steps in balance, as
# results.json gives it. Then per position two columns "<name> max [<units>]"
# and "<name> min [<units>]" (the largest and the smallest value over the
# steps in balance, units as results.json gives them: in, in/s, in/s^2,
# kip), and per job "steps on first try", "steps on ladder", "steps loose"
# (summed over its events, from the step logs as results.json counts them)
# and "OpenSees time [s]" (as job.txt records it): the columns of earlier
# versions. After them: the other columns of the study's table (scale, the
# document members, as the table gives them), "results" (ok, missing, empty
# or damaged; empty when no analysis ran), "steps done" and "steps" (summed
# over the events: the steps with their rows, the steps of the path),
# "failing step" (the first step that failed or that the script did not
# reach; "<event> <step>" past the first event), "host" and "folder" (under
# OUT), then per position "<name> max step" and "<name> min step", and, for
# events whose results have a time history, "<event> period 1 [s]",
# "<event> peak drift story <k>", "<event> residual drift story <k>",
# "<event> peak floor acceleration floor <k> [g]" and "<event> peak base
# shear [kip]". Values are as recorded: a FloorForce at floor 0 in dof 1 is
# the sum of the base reactions, the base shear with its sign reversed.
# Positions appear in the order the jobs first name them; a job without that
# position, without results or without a step log leaves the cell empty.
# The folders are read by one awk and one jq process, whatever their number.
# summary.svg: per position (a row of panels) its max and min against each
# column of the table whose values differ between jobs and are numbers.
# Needs jq.
# Prints "N of M jobs finished in OUT" last, and one line per failed job on
# standard error (the first ten), with the line that says why when the job
# recorded one. Exit status as GNU parallel's: 0 when every job finished,
# 1-100 that many failed, 101 more than 100, 255 no study in OUT, no jq, or
# summary.csv could not be written.
# --watch shows how many jobs have ended while they run, from their job.txt:
# a line redrawn in place on a terminal, else a line per tenth of the jobs;
# it ends when process PID (a runner of this host) has ended, without PID
# once every job has ended. It writes nothing and exits 0.
# --status prints per job (tab-separated) its index in jobs.txt, whether it
# is finished, failed (it ended failed) or unfinished (never started, cut
# short, or its record is of another row of the table or of no analysis
# where the study now runs one), and its folder; study.sh picks the jobs to
# run by it.
set -euo pipefail
usage="usage: study-summary.sh OUT | study-summary.sh --watch OUT [PID] | study-summary.sh --status OUT"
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

mode=summary
if [ "${1:-}" = --status ]; then mode=status; shift; fi
[ $# -eq 1 ] || { echo "$usage" >&2; exit 255; }
out=$1
[ -r "$out/jobs.txt" ] || error "$out: no jobs.txt (not a study folder)"
command -v jq >/dev/null || error "jq is not installed (apt-get install jq)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/study-summary.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# Whether the study runs an analysis (study.env): a job that ran none
# without failing is not finished once it does.
interpreter=""
[ ! -r "$out/study.env" ] || interpreter=$(sed -n "s/^opensees=//p" "$out/study.env" | tail -n 1)

# What each results.json holds (results.tsv, from jq, tab-separated): "D
# index" for one that is no JSON object; per job "S index complete done
# expected firstTry ladder loose failing" (the step counts empty without
# step logs); per position "P index name units peak max min maxStep
# minStep"; per value of a time history "X index column value".
# The jobs (jobs.tsv, tab-separated): index, folder, name, what job.txt
# records (analysis, failed, seconds, error, state, host, whether it is of
# this line of jobs.txt), the state of results.json (none: not read,
# missing, empty, present) and the fields of the line (nL ... and the other
# columns). On standard output, for jq, one line per results.json to read:
# the job's index, a tab and the file's lines joined by blanks.
# shellcheck disable=SC2016
OUT=$out awk -v jobs="$tmp/jobs.tsv" -v header="$tmp/header.tsv" '
  function clean(s) { gsub(/\t/, " ", s); return s }
  /^#/ { if (n == 0) { h = substr($0, 2); sub(/^[ \t]+/, "", h); hl = h } next }
  !NF { next }
  {
    n++
    line = $0
    if (index(line, "\t")) nf = split(line, f, "\t"); else nf = split(line, f, /[ \t]+/)
    if (n == 1) {
      if (index(hl, "\t")) hn = split(hl, hf, "\t"); else hn = split(hl, hf, /[ \t]+/)
      out = ""
      for (i = 8; i <= nf; i++) out = out (i > 8 ? "\t" : "") ((i in hf) ? hf[i] : "column " i)
      print out > header
    }
    folder = f[1]; name = folder; sub(/.*\//, "", name)
    file = ENVIRON["OUT"] "/" folder "/job.txt"
    delete job
    job["analysis"] = "not run"; job["state"] = ""; job["failed"] = ""
    while ((getline kv < file) > 0) {
      k = index(kv, "="); if (k == 0) continue
      key = substr(kv, 1, k - 1); job[key] = substr(kv, k + 1)
    }
    close(file)
    rs = "none"
    if (job["analysis"] != "not run") {
      file = ENVIRON["OUT"] "/" folder "/results.json"
      rs = "empty"; text = ""
      while ((r = (getline l < file)) > 0) {
        if (l ~ /[^ \t\r]/) rs = "present"
        text = text " " l
      }
      if (r < 0 && text == "") rs = "missing"
      close(file)
      if (rs == "present") print n "\t" text
    }
    out = n "\t" clean(folder) "\t" clean(name)
    out = out "\t" clean(job["analysis"]) "\t" clean(job["failed"]) "\t" clean(job["seconds"]) "\t" clean(job["error"])
    out = out "\t" clean(job["state"]) "\t" clean(job["host"]) "\t" (("row" in job) && job["row"] == line)
    out = out "\t" rs
    for (i = 2; i <= nf; i++) out = out "\t" clean(f[i])
    print out > jobs
  }' "$out/jobs.txt" |
  jq -nrR '
    def words: if type == "object"
      then [to_entries[] | select(.key != "dof") | "\(.key) \(.value | words)"]
           + (if has("dof") then ["dof \(.dof)"] else [] end) | join(" ")
      else tostring end;
    def twice(f): group_by(f) | map(select(length > 1) | .[0] | f);
    def cell: if . == null then "" elif type == "object" then (.value | cell) else tostring end;
    def rows($job):
      if type != "object" then ["D", $job] | @tsv
      else
        ([.events[]? | objects] as $events
         | [$events[] | objects | .convergence | objects] as $c
         | ([$events | to_entries[] | .key as $k | .value
             | ((.convergence.failedSteps? // []) | if type == "array" then .[0] else null end) as $f
             | if $f != null then {k: $k, name, step: $f}
               elif .scriptEnded == false then {k: $k, name, step: ((.steps // 0) + 1)}
               else empty end] | first // null) as $failing
         | ["S", $job,
            (all($events[]; .complete != false and .scriptEnded != false) | tostring),
            ([$events[] | .steps | numbers] | if length > 0 then add else null end | cell),
            ([$events[] | .expectedSteps | numbers] | if length > 0 then add else null end | cell)]
           + (if $c == [] then ["", "", ""] else [$c | map(.firstTry), map(.ladder), map(.loose) | add | cell] end)
           + [if $failing == null then "" elif $failing.k == 0 then "\($failing.step)" else "\($failing.name) \($failing.step)" end]
         | @tsv),
        ([.events[]? | objects | . as $e | .responses[]? | objects | . as $r | .positions[]? | objects
          | {name: "\($e.name) \($r.type) \(.position | words)", load: $r.loadName, path,
             units: (.units | cell), peak: (.peak.value? | cell), max: (.max.value? | cell), min: (.min.value? | cell),
             maxStep: (.max.step? | cell), minStep: (.min.step? | cell)}]
         | twice(.name) as $same | map(if .name | IN($same[]) then .name += " (\(.load))" else . end)
         | twice(.name) as $same | map(if .name | IN($same[]) then .name += " \(.path)" else . end)
         | .[] | ["P", $job, .name, .units, .peak, .max, .min, .maxStep, .minStep] | @tsv),
        (.events[]? | objects | .name as $e | .timeHistory | objects
         | ((.periods | arrays | .[0] | numbers | ["X", $job, "\($e) period 1 [s]", tostring]),
            (.stories[]? | objects | .story as $k
             | (["X", $job, "\($e) peak drift story \($k)", (.peakDrift | cell)]),
               (["X", $job, "\($e) residual drift story \($k)", (.residualDrift | cell)])),
            (.floors[]? | objects
             | ["X", $job, "\($e) peak floor acceleration floor \(.floor) [g]", (.peakAcceleration.g? | cell)]),
            (.peakBaseShear | select(. != null) | ["X", $job, "\($e) peak base shear [kip]", cell]))
         | @tsv)
      end;
    inputs | index("\t") as $t | .[0:$t] as $job | .[$t + 1:] | (try fromjson catch "damaged") | rows($job)
  ' >"$tmp/results.tsv" || error "could not read the results of $out"
[ -s "$tmp/jobs.tsv" ] || error "$out/jobs.txt: no jobs"

# The table: one row per job, what the job recorded set against its
# results. Also the failed jobs' lines (failed.tsv: name, step, folder, file,
# why), the status of every job (status.tsv) and the picture.
# shellcheck disable=SC2016
awk -F '\t' -v OFS=, -v mode="$mode" -v interpreter="$interpreter" -v csvfile="$tmp/summary.csv" \
  -v svgfile="$tmp/summary.svg" -v failedfile="$tmp/failed.tsv" -v statusfile="$tmp/status.tsv" '
  function csv(s) { if (s ~ /[",\r\n]/) { gsub(/"/, "\"\"", s); s = "\"" s "\"" } return s }
  function xml(s) { gsub(/&/, "\\&amp;", s); gsub(/</, "\\&lt;", s); gsub(/>/, "\\&gt;", s); gsub(/"/, "\\&quot;", s); return s }
  function isnum(s) { return s ~ /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/ }
  function fmt(v) { return sprintf("%.4g", v) }
  FILENAME == ARGV[1] { extra = $0; extras = (extra == "" ? 0 : split(extra, extraname, "\t")); next }
  FILENAME == ARGV[2] && $1 == "D" { damaged[$2] = 1; next }
  FILENAME == ARGV[2] && $1 == "S" { sc[$2] = $3; sdone[$2] = $4; sexp[$2] = $5
    steps[$2] = $6 "\t" $7 "\t" $8; loose[$2] = $8; failing[$2] = $9; next }
  FILENAME == ARGV[2] && $1 == "X" {
    if (!(($3) in xcolumn)) { xcolumn[$3] = ++xcolumns; xheader[xcolumns] = $3 }
    xv[$2, xcolumn[$3]] = $4; next
  }
  FILENAME == ARGV[2] {
    if (!(($3) in column)) { column[$3] = ++columns; header[columns] = $3 }
    c = column[$3]
    if (units[c] == "" && $4 != "") units[c] = $4
    peak[$2, c] = $5; max[$2, c] = $6; min[$2, c] = $7; maxs[$2, c] = $8; mins[$2, c] = $9; next
  }
  {
    j = $1; rows++; idx[rows] = j
    folder[j] = $2; name[j] = $3; analysis = $4; failed = $5; seconds[j] = $6; why = $7; state = $8
    host[j] = $9; same = $10; rstate = $11
    for (i = 12; i <= NF; i++) param[j, i - 11] = $i
    nparams[j] = NF - 11
    result = ""
    file = "job.txt"
    if (state != "done") { failed = "unfinished" }
    else if (analysis != "not run") {
      result = rstate == "present" ? ((j in damaged) ? "damaged" : "ok") : rstate
      if (result != "ok") {
        analysis = "no"
        if (failed == "") { failed = "wallresults"; why = "results.json is " result; file = "results.json" }
      } else if (sc[j] != "true" || loose[j] + 0 > 0) {
        analysis = "no"
        if (failed == "") {
          failed = "OpenSees"
          why = loose[j] + 0 > 0 ? "steps accepted on the loose test (out of balance)" : "the results are incomplete"
        }
      } else if (failed != "") analysis = "no"
    }
    if (failed != "" && file == "job.txt" && failed != "unfinished")
      file = failed == "OpenSees" ? "opensees.log" : "log.txt"
    completed[j] = analysis; fail[j] = failed; res[j] = result
    if (failed != "") print name[j] "\t" failed "\t" folder[j] "\t" file "\t" why > failedfile
    status = failed == "" ? "finished" : state == "done" && failed != "unfinished" ? "failed" : "unfinished"
    if (!same || (status == "finished" && analysis == "not run" && interpreter != "")) status = "unfinished"
    print j "\t" status "\t" folder[j] > statusfile
  }
  END {
    if (mode == "status") exit
    line = "job,nL,nH,beta,An,Ap,Bn,completed,failed"
    for (c = 1; c <= columns; c++) line = line "," csv(header[c])
    for (c = 1; c <= columns; c++) {
      u = units[c] != "" ? " [" units[c] "]" : ""
      line = line "," csv(header[c] " max" u) "," csv(header[c] " min" u)
    }
    line = line ",steps on first try,steps on ladder,steps loose,OpenSees time [s]"
    for (i = 1; i <= extras; i++) line = line "," csv(extraname[i])
    line = line ",results,steps done,steps,failing step,host,folder"
    for (c = 1; c <= columns; c++) line = line "," csv(header[c] " max step") "," csv(header[c] " min step")
    for (c = 1; c <= xcolumns; c++) line = line "," csv(xheader[c])
    print line > csvfile
    for (r = 1; r <= rows; r++) {
      j = idx[r]; line = csv(name[j])
      for (i = 1; i <= 6; i++) line = line "," csv(param[j, i])
      line = line "," csv(completed[j]) "," csv(fail[j])
      for (c = 1; c <= columns; c++) line = line "," csv(peak[j, c])
      for (c = 1; c <= columns; c++) line = line "," csv(max[j, c]) "," csv(min[j, c])
      split((j in steps) ? steps[j] : "\t\t", s, "\t")
      line = line "," csv(s[1]) "," csv(s[2]) "," csv(s[3]) "," csv(seconds[j])
      for (i = 1; i <= extras; i++) line = line "," csv(param[j, 6 + i])
      line = line "," csv(res[j]) "," csv(sdone[j]) "," csv(sexp[j]) "," csv(failing[j]) "," csv(host[j]) "," csv(folder[j])
      for (c = 1; c <= columns; c++) line = line "," csv(maxs[j, c]) "," csv(mins[j, c])
      for (c = 1; c <= xcolumns; c++) line = line "," csv(xv[j, c])
      print line > csvfile
    }
    # The picture: the columns of the table that vary, as numbers.
    pnames[1] = "nL"; pnames[2] = "nH"; pnames[3] = "beta"; pnames[4] = "An"; pnames[5] = "Ap"; pnames[6] = "Bn"
    for (i = 1; i <= extras; i++) pnames[6 + i] = extraname[i]
    varied = 0
    for (p = 1; p <= 6 + extras; p++) {
      numeric = 1; first = ""; differs = 0
      for (r = 1; r <= rows; r++) {
        v = param[idx[r], p]
        if (v == "") continue
        if (!isnum(v)) { numeric = 0; break }
        if (first == "") first = v; else if (v + 0 != first + 0) differs = 1
      }
      if (numeric && differs) vcol[++varied] = p
    }
    pw = 260; ph = 170; left = 230; top = 40
    width = left + (varied > 0 ? varied : 1) * pw + 20
    height = top + (columns > 0 ? columns : 1) * ph + 30
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"11\">\n", width, height, width, height > svgfile
    printf "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", width, height > svgfile
    printf "<text x=\"10\" y=\"18\" font-size=\"14\">Study of %d jobs: max (red) and min (blue) of each position against each varied column</text>\n", rows > svgfile
    if (varied == 0 || columns == 0) {
      printf "<text x=\"10\" y=\"%d\">%s</text>\n", top + 20, varied == 0 ? "no column of the table varies as a number" : "no position has results" > svgfile
    }
    for (v = 1; v <= varied; v++)
      printf "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" font-weight=\"bold\">%s</text>\n", left + (v - 1) * pw + pw / 2, top - 8, xml(pnames[vcol[v]]) > svgfile
    for (c = 1; c <= columns && varied > 0; c++) {
      y0 = top + (c - 1) * ph
      u = units[c] != "" ? " [" units[c] "]" : ""
      printf "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s</text>\n", left - 8, y0 + ph / 2, xml(header[c] u) > svgfile
      lo = ""; hi = ""
      for (r = 1; r <= rows; r++) {
        j = idx[r]
        if (isnum(max[j, c])) { if (hi == "" || max[j, c] + 0 > hi) hi = max[j, c] + 0; if (lo == "" || max[j, c] + 0 < lo) lo = max[j, c] + 0 }
        if (isnum(min[j, c])) { if (hi == "" || min[j, c] + 0 > hi) hi = min[j, c] + 0; if (lo == "" || min[j, c] + 0 < lo) lo = min[j, c] + 0 }
      }
      if (lo == "") { lo = 0; hi = 1 } else if (lo == hi) { lo -= 1; hi += 1 }
      for (v = 1; v <= varied; v++) {
        x0 = left + (v - 1) * pw; p = vcol[v]
        xl = ""; xh = ""
        for (r = 1; r <= rows; r++) {
          x = param[idx[r], p]; if (!isnum(x)) continue
          if (xl == "" || x + 0 < xl) xl = x + 0; if (xh == "" || x + 0 > xh) xh = x + 0
        }
        if (xl == xh) { xl -= 1; xh += 1 }
        px = x0 + 40; py = y0 + 10; w = pw - 60; h = ph - 40
        printf "<g class=\"panel\" data-position=\"%s\" data-column=\"%s\">\n", xml(header[c]), xml(pnames[p]) > svgfile
        printf "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"none\" stroke=\"#888\"/>\n", px, py, w, h > svgfile
        printf "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s</text><text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s</text>\n", px - 3, py + 10, fmt(hi), px - 3, py + h, fmt(lo) > svgfile
        printf "<text x=\"%d\" y=\"%d\">%s</text><text x=\"%d\" y=\"%d\" text-anchor=\"end\">%s</text>\n", px, py + h + 13, fmt(xl), px + w, py + h + 13, fmt(xh) > svgfile
        if (lo < 0 && hi > 0) printf "<line x1=\"%d\" x2=\"%d\" y1=\"%.1f\" y2=\"%.1f\" stroke=\"#ccc\"/>\n", px, px + w, py + h * hi / (hi - lo), py + h * hi / (hi - lo) > svgfile
        for (r = 1; r <= rows; r++) {
          j = idx[r]; x = param[j, p]; if (!isnum(x)) continue
          sx = px + w * (x - xl) / (xh - xl)
          if (isnum(max[j, c])) printf "<circle class=\"max\" cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"#c0392b\"><title>%s: max %s</title></circle>\n", sx, py + h * (hi - max[j, c]) / (hi - lo), xml(name[j]), max[j, c] > svgfile
          if (isnum(min[j, c])) printf "<circle class=\"min\" cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"#2e6fb7\"><title>%s: min %s</title></circle>\n", sx, py + h * (hi - min[j, c]) / (hi - lo), xml(name[j]), min[j, c] > svgfile
        }
        print "</g>" > svgfile
      }
    }
    print "</svg>" > svgfile
  }' "$tmp/header.tsv" "$tmp/results.tsv" "$tmp/jobs.tsv"
touch "$tmp/failed.tsv"
if [ "$mode" = status ]; then
  cat "$tmp/status.tsv"
  exit 0
fi
for f in summary.csv summary.svg; do
  mv -f "$tmp/$f" "$out/$f.tmp.$$" 2>/dev/null && mv -f "$out/$f.tmp.$$" "$out/$f" ||
    { rm -f "$out/$f.tmp.$$"; error "$out/$f: could not be written"; }
done

total=$(wc -l <"$tmp/jobs.tsv")
failed=$(wc -l <"$tmp/failed.tsv")
awk -F '\t' -v out="$out" '++n <= 10 {
    why = $5; gsub(/[[:cntrl:]]/, "?", why)
    printf "study-summary.sh: job %s failed: %s (see %s/%s/%s)%s\n", $1, $2, out, $3, $4, (why != "" ? ": " why : "")
  }
  END { if (n > 10) printf "study-summary.sh: ... and %d more failed jobs (see %s/summary.csv)\n", n - 10, out }' \
  "$tmp/failed.tsv" >&2
echo "Summary written to $out/summary.csv"
echo "Picture of the study written to $out/summary.svg"
echo "$((total - failed)) of $total jobs finished in $out"
if [ "$failed" -gt 100 ]; then exit 101; fi
exit "$failed"
