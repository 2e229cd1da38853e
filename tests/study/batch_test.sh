# A parametric study of 50 variants of the example building (nL 1..5, nH 0
# and 2..10) runs in parallel with GNU parallel, one folder per job, and
# every job finishes with its SAM document, script and picture, and its
# analysis in the OpenSees stand-in (opensees-standin.sh) with its results.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
programs_dir "$work/bin"
export OPENSEES=$standin
BIN_DIR=$work/bin bash "$SOURCE_DIR/scripts/study.sh" "$work/study" >"$work/study.log" 2>&1 ||
  { cat "$work/study.log"; fail "the study reported failed jobs"; }
grep -qx "50 of 50 jobs finished in $work/study" "$work/study.log" || { cat "$work/study.log"; fail "summary line"; }
[ "$(find "$work/study" -mindepth 1 -maxdepth 1 -type d | wc -l)" = 50 ] || fail "expected 50 job folders"
for dir in "$work"/study/nL*_nH*; do
  for f in sam.json model.tcl building.svg results.json; do [ -s "$dir/$f" ] || fail "$dir/$f missing"; done
  grep -q '^SVG picture written' "$dir/log.txt" || fail "$dir: wallview did not finish"
done
# The variants differ: nL 5 nH 10 has more elements than nL 1 nH 2.
elements() { sed -n 's/.*class="mesh" data-count="\([0-9]*\)".*/\1/p' "$1" | awk '{n += $1} END {print n + 0}'; }
small=$(elements "$work/study/nL1_nH2/building.svg")
large=$(elements "$work/study/nL5_nH10/building.svg")
[ "$large" -gt "$small" ] || fail "variants did not differ ($small, $large elements)"
[ "$(tail -n +2 "$work/study/summary.csv" | cut -d, -f8 | sort | uniq -c | awk '{print $1, $2}')" = "50 yes" ] ||
  fail "summary.csv: not 50 completed analyses"
# Failing jobs are counted in the exit status (2 here): a mesher that always
# fails.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/wallmesh.fail" && chmod +x "$work/bin/wallmesh.fail"
mkdir -p "$work/broken" && ln -s "$work/bin/wallmesh.fail" "$work/broken/wallmesh"
ln -s "$WALLSCRIPT" "$WALLVIEW" "$WALLRESULTS" "$WALLSTUDY" "$work/broken/"
expect_status 2 "$work/failing.log" env BIN_DIR="$work/broken" bash "$study" "$work/failing" "1 2" "0"
grep -qx "0 of 2 jobs finished in $work/failing" "$work/failing.log" || { cat "$work/failing.log"; fail "failure summary"; }
# Run again in the same folder with --all when no job can start (GNU
# parallel refuses the number of jobs at once): the jobs of the first run do
# not count.
expect_status 2 "$work/again.log" env BIN_DIR="$work/bin" JOBS=abc bash "$study" --all "$work/study" "1 2" "0"
grep -qx "0 of 2 jobs finished in $work/study" "$work/again.log" || { cat "$work/again.log"; fail "rerun summary"; }
echo "50 jobs finished"
