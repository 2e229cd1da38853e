#!/usr/bin/env bash
# Builds wallstudy and its benchmark (release flags), writes studies of
# 2,000, 10,000 and 100,000 jobs (and, with jobs in order, of 100,000) and
# prints, per study, the time to read it and to draw summary.svg and the
# picture's size, panels and marks (summary_bench), then wallstudy's wall
# time and peak memory for the whole summary and the sizes of the files it
# wrote.
#   bash bench/summary_bench.sh [work directory] [jobs ...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-bench}
work=${1:-$(mktemp -d)}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(2000 10000 100000 "100000 order")
mkdir -p "$work"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j --target wallstudy summary_bench >/dev/null
for size in "${sizes[@]}"; do
  read -r jobs order <<<"$size"
  out=$work/study-$jobs${order:+-$order}
  rm -rf "$out"
  "$dir/bench/summary_bench" "$out" $jobs $order
  status=0
  /usr/bin/time -f "wallstudy: %e s wall, %M KiB peak" "$dir/WallStudy/wallstudy" "$out" >/dev/null 2>"$work/err" ||
    status=$?
  tail -1 "$work/err"
  [ "$status" -le 101 ] || { cat "$work/err"; exit 1; }
  echo "summary.svg: $(stat -c %s "$out/summary.svg") bytes, summary.csv: $(stat -c %s "$out/summary.csv") bytes"
  echo
done
