#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each one for
# the given number of seconds (default 30). Seeds: the test fixtures named in
# fuzz/seeds.txt; dictionary: fuzz/members.dict. New corpus entries go to
# build-fuzz/corpus/<target>/, crashing inputs to build-fuzz/artifacts/.
# Keep a crashing input as a regression test in fuzz/regressions/<target>/:
# every run reads those again. Exits non-zero when any target finds a crash,
# a leak, undefined behaviour, a timeout or an out-of-memory input.
# Usage: scripts/fuzz.sh [seconds-per-target] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
bash scripts/deps.sh clang libclang-rt-dev
build=build-fuzz
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DWALL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^\([a-z_]*_fuzz\):.*/\1/p' fuzz/seeds.txt)
fi
mkdir -p "$build/artifacts"
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  # Seeds for this target: the fixture files listed on its line of seeds.txt.
  for f in $(sed -n "s/^$t:\(.*\)/\1/p" fuzz/seeds.txt); do
    for g in $f; do [ -f "$g" ] && cp "$g" "$corpus/seed-$(echo "$g" | tr '/' '_')"; done
  done
  # Earlier crashes stay in the run as regression inputs.
  regress=()
  [ -d "fuzz/regressions/$t" ] && regress=("fuzz/regressions/$t")
  echo "-- $t for ${seconds}s"
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -dict=fuzz/members.dict -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 \
        "$corpus" "${regress[@]}" >"$build/$t.log" 2>&1; then
    echo "FAILED: $t (log: $build/$t.log)"; tail -40 "$build/$t.log"; status=1
  else
    grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb' "$build/$t.log" | tr '\n' ' '; echo
  fi
done
exit $status
