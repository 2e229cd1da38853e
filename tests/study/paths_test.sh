# The study's command line: --help, paths taken from the caller's directory
# (OUT, BUILD_DIR, BIN_DIR, OPENSEES and the documents, absolute or
# relative), and wrong command lines refused before any job runs.
. "$(dirname "$0")/lib.sh"
need parallel
need jq
programs_dir "$work/bin"
unset BIN_DIR OPENSEES BIM EVENT EDP CONCRETE JOBS SSHLOGINFILE
mkdir -p "$work/caller/docs"
cp "$ex/bim.json" "$ex/event.json" "$ex/edp.json" "$work/caller/docs/"
cd "$work/caller"
rel() { realpath --relative-to="$work/caller" "$1"; }

# --help: the usage line, then one line per argument and variable; it makes
# nothing. The other scripts say their usage too.
expect_status 0 "$work/help.log" bash "$study" --help
[ "$(head -n 1 "$work/help.log")" = "usage: study.sh [--check | --prepare] [--table TABLE] [--job-timeout SECONDS] [--keep results] [--failed | --all] \
[OUT [NL_VALUES [NH_VALUES]]]" ] ||
  fail "usage line"
for word in OUT NL_VALUES NH_VALUES --table --failed --all --prepare BIN_DIR BUILD_DIR OPENSEES "BIM, EVENT, EDP" CONCRETE JOBS \
  SSHLOGINFILE; do
  grep -q "^  $word " "$work/help.log" || fail "--help has no line for $word"
done
grep -q '^Exit status: ' "$work/help.log" || fail "--help does not give the exit status"
[ -z "$(ls -A "$work/caller" | grep -v '^docs$')" ] || fail "--help made $(ls "$work/caller")"
for script in study-slurm study-job study-summary study-task; do
  expect_status 0 "$work/help.log" bash "$SOURCE_DIR/scripts/$script.sh" -h
  grep -q "^usage: $script.sh " "$work/help.log" || fail "$script.sh -h: $(cat "$work/help.log")"
done

# A one-job study from here, each way of giving the paths; the job folder
# lands under OUT as given, from here, and the job runs in full.
buildrel=$(rel "$BUILD_DIR")
cases=(
  "BUILD_DIR=$BUILD_DIR|$work/abs"
  "BUILD_DIR=$buildrel|rel/out"
  "BIN_DIR=$(rel "$work/bin")|./bin-rel"
  "BUILD_DIR=$buildrel OPENSEES=$(rel "$standin")|analysed"
  "BIN_DIR=$work/bin BIM=docs/bim.json EVENT=docs/event.json EDP=docs/edp.json OPENSEES=none|docs-out"
)
for c in "${cases[@]}"; do
  vars=${c%|*} out=${c#*|}
  # shellcheck disable=SC2086
  expect_status 0 "$work/case.log" env OPENSEES=none $vars bash "$study" "$out" 2 0
  [ "$(tail -n 1 "$work/case.log")" = "1 of 1 jobs finished in $out" ] ||
    { cat "$work/case.log"; fail "$c: last line"; }
  dir=$out; [[ $dir == /* ]] || dir=$work/caller/$out
  [ -s "$dir/nL2_nH0/building.svg" ] && [ -s "$dir/summary.csv" ] || fail "$c: no job folder or summary in $dir"
done
[ "$(column analysed/summary.csv nL2_nH0 completed)" = yes ] || fail "a relative OPENSEES did not run"
grep -qx "bim=$work/caller/docs/bim.json" docs-out/study.env || fail "relative BIM: $(cat docs-out/study.env)"
grep -qx "wallmesh=$(realpath "$WALLMESH")" rel/out/study.env || fail "relative BUILD_DIR: $(cat rel/out/study.env)"

# Installed as the package lays it out (scripts in share/wallsystem/, the
# examples in share/doc/wallsystem/, programs on PATH): the defaults find the
# example building and the programs, and OUT defaults to out/study here.
prefix=$work/prefix/share
mkdir -p "$prefix/wallsystem" "$prefix/doc/wallsystem/examples"
cp "$SOURCE_DIR"/scripts/study*.sh "$SOURCE_DIR"/scripts/study*.pl "$prefix/wallsystem/"
cp -r "$ex" "$prefix/doc/wallsystem/examples/"
mkdir -p "$work/installed" && cd "$work/installed"
expect_status 0 "$work/installed.log" env -u BUILD_DIR PATH="$work/bin:$PATH" OPENSEES=none \
  bash "$prefix/wallsystem/study.sh" "" 1 0
grep -qx "1 of 1 jobs finished in out/study" "$work/installed.log" || { cat "$work/installed.log"; fail "installed"; }
grep -qx "bim=$prefix/doc/wallsystem/examples/building/bim.json" out/study/study.env || fail "installed: example"
grep -qx "wallmesh=$(realpath "$WALLMESH")" out/study/study.env || fail "installed: programs from PATH"
cd "$work/caller"

# Wrong command lines and missing pieces: status 255, a message, no job.
cases=(
  "|--bogus|unknown option '--bogus'"
  "|out 1 0 extra|too many arguments"
  "|out four|mesh density 'four' is no decimal integer"
  "|out 1 1e3|mesh density '1e3' is no decimal integer"
  "|out 0x10|mesh density '0x10' is no decimal integer"
  "CONCRETE=1|out|CONCRETE='1': expected four numbers, beta An Ap Bn"
  "BIN_DIR=$work|out|$work/wallmesh: no such program"
  "OPENSEES=./nowhere/OpenSees|out|OPENSEES=./nowhere/OpenSees: no such program"
  "OPENSEES=NoSuchOpenSees|out|OPENSEES=NoSuchOpenSees: not found on PATH"
  "BIM=missing.json|out|$work/caller/missing.json: no such document"
  "|--table|--table needs a file"
  "|--table none.csv out|$work/caller/none.csv: no such table"
  "|--table docs/bim.json out 1|--table: no NL_VALUES or NH_VALUES with a table"
)
for c in "${cases[@]}"; do
  IFS='|' read -r vars args message <<<"$c"
  # shellcheck disable=SC2086
  expect_status 255 "$work/bad.log" env BIN_DIR="$work/bin" $vars bash "$study" $args
  grep -qxF "study.sh: error: $message" "$work/bad.log" || { cat "$work/bad.log"; fail "$c: message"; }
  [ ! -e out ] || fail "$c: made out/"
done
expect_status 255 "$work/bad.log" env BIN_DIR="$work/bin" bash "$study" twice "1 1" 0
grep -qx "study.sh: error: job nL1_nH0 is listed twice" "$work/bad.log" || fail "a job listed twice"
echo "paths: --help, OUT and programs from the caller's directory, bad command lines"
