#!/usr/bin/env bash
# Draws a picture of an example's computed response that the README shows:
# the job of scripts/example.sh run through OpenSees ($OPENSEES, else
# OpenSees on PATH) in a scratch directory, then wallresults on its recorder
# files.
#   bash scripts/docs-response.sh [output file [example folder]]
#   (default docs/example-response.svg of examples/building;
#   docs/earthquake-response.svg is that of examples/earthquake)
# The programs come from BUILD_DIR (default build/), built when missing.
set -euo pipefail
if [[ ${OPENSEES:-} == */* ]]; then OPENSEES=$(realpath -m -- "$OPENSEES"); fi
cd "$(dirname "$0")/.."
root=$PWD
target=${1:-docs/example-response.svg}
example=${2:-examples/building}
bin=${BUILD_DIR:-build}
opensees=${OPENSEES:-$(command -v OpenSees || true)}
[ -n "$opensees" ] || { echo "no OpenSees interpreter found (set OPENSEES or put OpenSees on PATH)" >&2; exit 1; }
if [ ! -x "$bin/WallResults/wallresults" ] || [ ! -x "$bin/TclBuilder/wallscript" ] || [ ! -x "$bin/SAMBuilder/wallmesh" ]; then
  BUILD_DIR=$bin bash scripts/build.sh -DBUILD_TESTING=OFF >/dev/null
fi
case $bin in /*) ;; *) bin=$root/$bin ;; esac
case $target in /*) ;; *) target=$root/$target ;; esac
case $example in /*) ;; *) example=$root/$example ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ex=$example
cd "$work"
"$bin/SAMBuilder/wallmesh" "$ex/bim.json" sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null
"$bin/TclBuilder/wallscript" "$ex/bim.json" sam.json "$ex/event.json" "$ex/edp.json" model.tcl >/dev/null
"$opensees" model.tcl </dev/null >opensees.log 2>&1 || { tail -n 20 opensees.log >&2; echo "OpenSees failed" >&2; exit 1; }
"$bin/WallResults/wallresults" model.tcl.recorders.json . results.json response.svg sam.json >/dev/null
cp response.svg "$target"
echo "picture written to $target"
