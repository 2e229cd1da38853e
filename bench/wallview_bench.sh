#!/usr/bin/env bash
# Builds wallmesh and wallview (release flags), meshes a 250,000-element
# building (10 bays by 10 stories, 100 walls of 50 x 50 elements) and prints
# wallview's wall time and peak memory, the size of the SVG picture and,
# when chromium is installed, the time chromium takes to render it.
#   bash bench/wallview_bench.sh [work directory]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-bench}
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j --target wallmesh wallview >/dev/null
awk 'BEGIN {
  bays = 10; stories = 10
  printf "{\"GeneralInformation\": {\"stories\": %d}, \"StructuralInformation\": {\"type\": \"A1 - SpecialReinforcedConcreteShearWall\", \"layout\": {\"floors\": [", stories
  for (f = 0; f <= stories; f++) printf "%s{\"name\": \"%d\", \"elevation\": %d.0}", (f ? ", " : ""), f, 3 * f
  printf "], \"clines\": ["
  for (c = 0; c <= bays; c++) printf "%s{\"name\": \"%d\", \"location\": [%d.0, 0.0]}", (c ? ", " : ""), c + 1, 6 * c
  printf "]}, \"properties\": {\"materials\": [{\"name\": \"Concrete\", \"type\": \"concrete\", \"E\": 25000.0, \"fpc\": 30.0, \"nu\": 0.2}, "
  printf "{\"name\": \"R\", \"type\": \"steel rebar\", \"E\": 200000.0, \"fy\": 420.0, \"fu\": 600.0}], "
  printf "\"wallsections\": [{\"name\": \"S\", \"type\": \"concrete rectangular wall\", \"thickness\": 0.3, \"boundaryElementLength\": 0.5, "
  printf "\"longitudinalRebar\": {\"material\": \"R\", \"numBarsThickness\": 2, \"barArea\": 0.0002, \"spacing\": 0.2}, "
  printf "\"transverseRebar\": {\"material\": \"R\", \"numBarsThickness\": 2, \"barArea\": 0.0002, \"spacing\": 0.2}, "
  printf "\"longitudinalBoundaryElementRebar\": {\"material\": \"R\", \"numBarsThickness\": 2, \"numBarsLength\": 3, \"barArea\": 0.0005}}]}, "
  printf "\"geometry\": {\"walls\": ["
  for (s = 0; s < stories; s++) for (b = 0; b < bays; b++)
    printf "%s{\"name\": \"W%d_%d\", \"cline\": [\"%d\", \"%d\"], \"floor\": [\"%d\", \"%d\"], \"segment\": [{\"section\": \"S\"}]}", ((s || b) ? ", " : ""), s, b, b + 1, b + 2, s, s + 1
  printf "]}}}\n"
}' > "$work/bim.json"
"$dir/SAMBuilder/wallmesh" "$work/bim.json" "$work/sam.json" 46 50 0.6 2.0 0.5 0.75 >/dev/null
/usr/bin/time -f "wallview: %e s wall, %M KiB peak" "$dir/WallView/wallview" "$work/sam.json" "$work/model.svg" >/dev/null
echo "SVG: $(stat -c %s "$work/model.svg") bytes, $work/model.svg"
if command -v chromium >/dev/null; then
  profile=$(mktemp -d)
  sandbox=(); [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  size=$(sed -n 's/^<svg [^>]*width="\([0-9]*\)[.0-9]*" height="\([0-9]*\)[.0-9]*".*/\1,\2/p' "$work/model.svg" | head -1)
  start=$(date +%s.%N)
  chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync "${sandbox[@]}" --user-data-dir="$profile" \
    --screenshot="$work/model.png" --window-size="$size" "file://$work/model.svg" >/dev/null 2>&1
  end=$(date +%s.%N)
  rm -rf "$profile"
  echo "chromium screenshot: $(awk "BEGIN {print $end - $start}") s (start-up included), $work/model.png"
fi
