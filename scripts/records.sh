#!/usr/bin/env bash
# The synthetic records of examples/records/, made by ground-motion.tcl, the
# same digits on every machine:
#
#   bash scripts/records.sh [DIR]
#
# writes them into DIR (default examples/records/ of this checkout). Each is
# filtered white noise under an envelope (ground-motion.tcl), of its own
# seed, dominant period and peak; short.AT2 has the older fourth line
# "n dt NPTS, DT". None is a recorded earthquake.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-$here/../examples/records}
mkdir -p "$dir"
gm() { tclsh "$here/ground-motion.tcl" "$@"; }
gm -seed 1 -period 0.3 -duration 8 -dt 0.01 -peak 0.3 -at2 "synthetic firm ground" >"$dir/firm.AT2"
gm -seed 2 -period 1.0 -duration 12 -dt 0.005 -peak 0.25 -at2 "synthetic soft ground" >"$dir/soft.AT2"
gm -seed 3 -period 0.5 -duration 2 -dt 0.01 -peak 0.2 -at2-old "synthetic short pulse" >"$dir/short.AT2"
