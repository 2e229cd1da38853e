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

echo "== tests"
BUILD_DIR=build bash scripts/build.sh -DBUILD_TESTING=ON
(cd build && ctest --output-on-failure -j"$jobs")
[ "${WALL_QUICK:-0}" = 1 ] && exit 0

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR=build-asan bash scripts/build.sh -DBUILD_TESTING=ON -DWALL_SANITIZE=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

if [ -d fuzz ]; then
  echo "== fuzzing"
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
fi
