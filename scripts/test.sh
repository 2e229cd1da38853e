#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite in stages:
#   1. the ordinary build (build/), every CTest test but those labelled
#      "analysis";
#   2. the "analysis" tests (build/), which run jobs through the real OpenSees
#      interpreter: $OPENSEES when set (the stage fails when it cannot run),
#      else OpenSees on PATH, else the stage is skipped with one line; at
#      most WALL_OPENSEES_JOBS of them at once (default: the number of
#      cores, at most 4), since each runs OpenSees, which is slow and large,
#      and many at once run slower in all than a few;
#   3. the suite of stage 1 built with AddressSanitizer and
#      UndefinedBehaviorSanitizer (build-asan/), so any memory error, leak or
#      undefined behaviour fails;
#   4. every libFuzzer target for FUZZ_SECONDS seconds each (default 30),
#      built with clang (build-fuzz/).
# Set WALL_QUICK=1 to run stages 1 and 2 only. Waiting for apt's lock, when
# another process holds it, is scripts/deps.sh's (WALL_APT_LOCK_WAIT).
set -euo pipefail
# An interpreter given by a relative path is taken from where the command was started.
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang clang-format libclang-rt-dev libxml2-utils chromium parallel jq zlib1g-dev lintian
# The one-node Slurm cluster of the study test; without it that test skips.
bash scripts/deps.sh slurm-wlm munge || echo "tests: slurm-wlm and munge could not be installed: the Slurm test will skip"
jobs=$(nproc)
opensees_jobs=${WALL_OPENSEES_JOBS:-$((jobs < 4 ? jobs : 4))}
if ! [[ $opensees_jobs =~ ^[0-9]+$ ]] || [ "$opensees_jobs" -lt 1 ]; then
  echo "tests: WALL_OPENSEES_JOBS must be a whole number from 1 up, got '$opensees_jobs'" >&2
  exit 2
fi
passed=0
# Runs ctest in the given build directory on the tests with (-L) or without
# (-LE) the label "analysis", as many at once as the given count, the rest of
# the arguments set in its environment, and adds its count to $passed.
run_ctest() {
  local dir=$1 select=$2 log=$3 at_once=$4; shift 4
  (cd "$dir" && env "$@" ctest --output-on-failure -j"$at_once" "$select" analysis) | tee "$dir/$log"
  local n
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$dir/$log" | tail -n 1)
  passed=$((passed + ${n:-0}))
}

echo "== tests"
BUILD_DIR=build bash scripts/build.sh -DBUILD_TESTING=ON
run_ctest build -LE ctest.log "$jobs"

echo "== analysis"
opensees=""
if [ -n "${OPENSEES:-}" ]; then
  # Named on purpose: an interpreter that cannot run fails the stage.
  if ! opensees=$(command -v -- "$OPENSEES") || [ ! -x "$opensees" ] ||
     ! echo exit | timeout 60 "$opensees" >/dev/null 2>&1; then
    echo "analysis: OPENSEES=$OPENSEES cannot be run" >&2
    exit 1
  fi
else
  opensees=$(command -v OpenSees || true)
fi
if [ -z "$opensees" ]; then
  echo "analysis: no OpenSees interpreter found (set OPENSEES or put OpenSees on PATH): skipped"
else
  opensees=$(realpath -s -- "$opensees")
  echo "analysis: $opensees, at most $opensees_jobs at once (WALL_OPENSEES_JOBS)"
  run_ctest build -L ctest-analysis.log "$opensees_jobs" OPENSEES="$opensees"
fi
if [ "${WALL_QUICK:-0}" = 1 ]; then echo "tests: $passed passed, 0 failed"; exit 0; fi

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR=build-asan bash scripts/build.sh -DBUILD_TESTING=ON -DWALL_SANITIZE=ON
run_ctest build-asan -LE ctest.log "$jobs" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

if [ -d fuzz ]; then
  echo "== fuzzing"
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
fi

# One closing line over all stages (the fuzz stage fails the run on any finding).
echo "tests: $passed passed, 0 failed"
