#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite three ways:
#   1. the ordinary build (build/), every CTest test;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/), so any memory error, leak or undefined behaviour fails;
#   3. every libFuzzer target for FUZZ_SECONDS seconds each (default 30),
#      built with clang (build-fuzz/).
# Set WALL_QUICK=1 to run stage 1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang libclang-rt-dev libxml2-utils chromium parallel zlib1g-dev
jobs=$(nproc)
passed=0
# Runs ctest in the given build directory and adds its count to $passed.
run_ctest() {
  local dir=$1; shift
  (cd "$dir" && env "$@" ctest --output-on-failure -j"$jobs") | tee "$dir/ctest.log"
  local n
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$dir/ctest.log" | tail -n 1)
  passed=$((passed + ${n:-0}))
}

echo "== tests"
BUILD_DIR=build bash scripts/build.sh -DBUILD_TESTING=ON
run_ctest build
if [ "${WALL_QUICK:-0}" = 1 ]; then echo "tests: $passed passed, 0 failed"; exit 0; fi

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR=build-asan bash scripts/build.sh -DBUILD_TESTING=ON -DWALL_SANITIZE=ON
run_ctest build-asan ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

if [ -d fuzz ]; then
  echo "== fuzzing"
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
fi

# One closing line over all stages (the fuzz stage fails the run on any finding).
echo "tests: $passed passed, 0 failed"
