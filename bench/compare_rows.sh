#!/usr/bin/env bash
# Compares two runs of a job row by row: every recorder file of the
# manifest in BEFORE (model.tcl.recorders.json) with the file of the same
# name in AFTER, and the step logs line by line.
#   bash bench/compare_rows.sh [-q] BEFORE AFTER
# Per file: the rows of each, the largest difference of an entry, that as a
# share of the largest entry of the file (its peak), and for a reaction file
# the largest difference of a row's sum (the base shear in dof 1, the
# vertical reaction in dof 2) against the balance limit of the step log.
# Per step log: the steps whose way of converging differs (first, ladder N
# algorithm, loose, failed) and the largest unbalance of each run.
# A file is "same" when both have the same rows, no entry differs by more
# than 1e-3 of its peak and no row sum of reactions by more than the
# balance limit (recorders write six digits, so 1e-6 of the peak is their
# noise). Exits 1 when a file is not the same or a step converges in
# BEFORE and is loose or failed in AFTER; -q prints only the verdict.
set -euo pipefail
quiet=0
[ "${1:-}" != -q ] || { quiet=1; shift; }
[ $# -eq 2 ] || { echo "usage: compare_rows.sh [-q] BEFORE AFTER" >&2; exit 2; }
before=$1 after=$2
manifest=$before/model.tcl.recorders.json
[ -f "$manifest" ] || { echo "compare_rows.sh: error: no manifest $manifest" >&2; exit 2; }
status=0
while IFS=$'\t' read -r event log; do
  limit=$(awk '$1 == "#" && $2 == "balance" { print $4 }' "$before/$log" 2>/dev/null | head -1)
  limit=${limit:-0}
  # The step logs: steps that converge differently, loose or failed ones.
  line=$(awk '
    FNR == 1 { file++ }
    $1 ~ /^[0-9]+$/ || $1 == "gravity" {
      how[file, $1] = $3 " " $4 " " $5; steps[$1] = 1
      if ($6 != "-" && $6 + 0 > worst[file]) worst[file] = $6 + 0
      if ($3 == "loose" || $3 == "failed") bad[file]++
    }
    END {
      for (s in steps) {
        if (how[1, s] != how[2, s]) differ++
        split(how[1, s], a, " "); split(how[2, s], b, " ")
        if ((a[1] == "first" || a[1] == "ladder") && (b[1] != "first" && b[1] != "ladder")) worse++
      }
      printf "%d %d %d %d %g %g", differ, worse, bad[1], bad[2], worst[1], worst[2]
    }' "$before/$log" "$after/$log")
  read -r differ worse bad1 bad2 worst1 worst2 <<<"$line"
  [ "$quiet" = 1 ] || printf '%s: %s steps converge differently; loose or failed %s before, %s after; largest unbalance %s before, %s after (limit %s)\n' \
    "$event" "$differ" "$bad1" "$bad2" "$worst1" "$worst2" "$limit"
  if [ "$worse" != 0 ]; then
    echo "$event: $worse steps that converged before are loose or failed after" >&2
    status=1
  fi
done < <(jq -r '.events[] | select(.stepLog != null) | [.name, .stepLog] | @tsv' "$manifest")
while IFS=$'\t' read -r event file quantity log; do
  limit=$(awk '$1 == "#" && $2 == "balance" { print $4 }' "$before/$log" 2>/dev/null | head -1)
  if [ ! -f "$after/$file" ]; then
    echo "$file: missing in $after" >&2
    status=1
    continue
  fi
  line=$(awk -v limit="${limit:-0}" -v reaction="$([ "$quantity" = reaction ] && echo 1 || echo 0)" '
    FNR == 1 { file++ }
    { rows[file]++; r = rows[file]; s = 0
      for (i = 1; i <= NF; i++) {
        v[file, r, i] = $i; s += $i
        a = $i < 0 ? -$i : $i
        if (a > peak) peak = a
      }
      sum[file, r] = s; nf[file, r] = NF }
    END {
      n = rows[1] < rows[2] ? rows[1] : rows[2]
      for (r = 1; r <= n; r++) {
        if (nf[1, r] != nf[2, r]) shape++
        for (i = 1; i <= nf[1, r]; i++) { d = v[1, r, i] - v[2, r, i]; if (d < 0) d = -d; if (d > diff) diff = d }
        d = sum[1, r] - sum[2, r]; if (d < 0) d = -d; if (d > sums) sums = d
      }
      share = peak > 0 ? diff / peak : 0
      same = rows[1] == rows[2] && !shape && share <= 1e-3 && (!reaction || sums <= limit)
      printf "%d %d %.3g %.3g %.3g %d", rows[1], rows[2], diff, share, reaction ? sums : -1, same
    }' "$before/$file" "$after/$file")
  read -r rows1 rows2 diff share sums same <<<"$line"
  if [ "$quiet" = 0 ]; then
    text="$event $file ($quantity): rows $rows1/$rows2, largest difference $diff ($share of its peak)"
    [ "$sums" = -1 ] || text="$text, of a row sum $sums (limit ${limit:-?})"
    echo "$text: $([ "$same" = 1 ] && echo same || echo DIFFERENT)"
  fi
  [ "$same" = 1 ] || status=1
done < <(jq -r '.events[] | .name as $e | .stepLog as $log | .recorders[]? | [$e, .file, .quantity, $log] | @tsv' \
  "$manifest")
[ "$quiet" = 0 ] || echo "$([ "$status" = 0 ] && echo same || echo DIFFERENT)"
exit "$status"
