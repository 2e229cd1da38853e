#!/usr/bin/env bash
# A small incremental dynamic analysis in the real OpenSees: the example
# earthquake building (coarse mesh) under examples/records/short.AT2, four
# levels by hunt-and-fill (2, 4, 8 g, then the bracket). The record stands
# at 2 and 4 g with the drift rising and collapses by drift at 8 g; a
# second run of the script keeps every run done and runs nothing again.
# Skips (77) without OPENSEES.
set -euo pipefail
[ -n "${OPENSEES:-}" ] || { echo "OPENSEES not set: skipped"; exit 77; }
out=$(mktemp -d "${TMPDIR:-/tmp}/ida.XXXXXX")
trap 'rm -rf "$out"' EXIT
args=(--first 2 --step 2 --growth 2 --runs 4 --tolerance 1 "$out/ida" "$SOURCE_DIR/examples/records/short.AT2")
bash "$SOURCE_DIR/scripts/ida.sh" "${args[@]}" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
fail() { echo "FAIL: $*"; cat "$out/log" "$out/ida/ida.csv"; exit 1; }
[ "$(grep -c '^short,' "$out/ida/ida.csv")" = 4 ] || fail "expected 4 runs"
awk -F, 'NR > 1 { print $3, $5 }' "$out/ida/ida.csv" | sort -g | head -3 | tr '\n' ' ' |
  grep -qx '2 stood 4 stood 6 [a-z]* ' || fail "expected 2 and 4 g to stand, then 6 g"
grep -q '^short,8,[0-9.e-]*,collapsed$' <(awk -F, 'NR > 1 { print $1 "," $3 "," $4 "," $5 }' "$out/ida/ida.csv") ||
  fail "expected the collapse at 8 g"
awk -F, 'NR > 1 && $5 == "stood" { print $3, $4 }' "$out/ida/ida.csv" | sort -g |
  awk 'NR > 1 && $2 <= last { bad = 1 } { last = $2 } END { exit bad }' || fail "the drift does not rise"
grep -q '^short,4,drift,' "$out/ida/records.csv" || fail "records.csv: $(cat "$out/ida/records.csv")"
for f in curves.svg fragility.csv fragility.svg; do [ -s "$out/ida/$f" ] || fail "no $f"; done
# Resumed: nothing is run again.
before=$(find "$out/ida" -name results.json -newer "$out/ida/ida.csv" | wc -l)
stamp=$(stat -c %Y "$out/ida/short/1/results.json")
bash "$SOURCE_DIR/scripts/ida.sh" "${args[@]}" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
[ "$before" = 0 ] && [ "$(stat -c %Y "$out/ida/short/1/results.json")" = "$stamp" ] || fail "a run was redone"
! grep -q ' run [0-9]* at ' "$out/log" || fail "the second run ran levels: $(cat "$out/log")"
echo "ok"
