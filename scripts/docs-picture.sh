#!/usr/bin/env bash
# Draws the picture of the example building that the README shows,
# docs/example-building.svg: the same job as scripts/example.sh (wallmesh
# with nL 4 nH 0, then wallview with the example loading and the wall names
# of the example BIM document), run in a scratch
# directory so that the picture names the SAM document out/example/sam.json
# whatever the checkout's path. A test checks that the file is current.
#   bash scripts/docs-picture.sh [output file]   (default docs/example-building.svg)
# The programs come from BUILD_DIR (default build/), built when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
target=${1:-docs/example-building.svg}
bin=${BUILD_DIR:-build}
if [ ! -x "$bin/WallView/wallview" ] || [ ! -x "$bin/SAMBuilder/wallmesh" ]; then
  BUILD_DIR=$bin bash scripts/build.sh -DBUILD_TESTING=OFF >/dev/null
fi
case $bin in /*) ;; *) bin=$root/$bin ;; esac
case $target in /*) ;; *) target=$root/$target ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out/example"
cd "$work"
"$bin/SAMBuilder/wallmesh" "$root/examples/building/bim.json" out/example/sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null
"$bin/WallView/wallview" --bim "$root/examples/building/bim.json" out/example/sam.json out/example/building.svg \
  "$root/examples/building/event.json" "$root/examples/building/edp.json" >/dev/null
cp out/example/building.svg "$target"
echo "picture written to $target"
