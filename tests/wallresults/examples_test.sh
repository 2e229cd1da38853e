# The manifests that wallscript writes for the example and for the
# earthquake example (a time-history event), and the SAM documents wallmesh
# writes for them, give no warning on their members: only the recorder
# files, the step log and the periods file, which no OpenSees run has
# written here, are missing (the first recorder file is made empty, since a
# run directory with none of them is refused).
. "$(dirname "$0")/lib.sh"
ex=$SOURCE_DIR/examples/building
cd "$work"
mkdir run
"$WALLMESH" "$ex/bim.json" sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null
"$WALLSCRIPT" "$ex/bim.json" sam.json "$ex/event.json" "$ex/edp.json" run/model.tcl >/dev/null
: >run/resultsOpenSees.out
"$WALLRESULTS" run/model.tcl.recorders.json run r.json r.svg sam.json >/dev/null 2>err.txt ||
  { cat err.txt >&2; fail "wallresults failed"; }
grep -q ': missing$' err.txt || fail "no recorder file reported missing"
if grep -v ': missing$\|/resultsOpenSees.out: 0 of 148 rows$' err.txt >&2; then fail "wallresults warned about the documents"; fi

quake=$SOURCE_DIR/examples/earthquake
mkdir quake
"$WALLMESH" "$quake/bim.json" quake/sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null
"$WALLSCRIPT" "$quake/bim.json" quake/sam.json "$quake/event.json" "$quake/edp.json" quake/model.tcl >/dev/null
: >quake/resultsOpenSees.out
"$WALLRESULTS" quake/model.tcl.recorders.json quake q.json q.svg quake/sam.json >/dev/null 2>err.txt ||
  { cat err.txt >&2; fail "wallresults failed on the earthquake example"; }
grep -q 'periods.0.out: missing; no periods$' err.txt || fail "no periods file reported missing"
if grep -v ': missing$\|: missing; no periods$\|/resultsOpenSees.out: 0 of [0-9]* rows$' err.txt >&2; then
  fail "wallresults warned about the earthquake documents"
fi
grep -q '"analysis": "transient"' q.json || fail "the earthquake example is no time-history event"
echo "the examples' manifests and SAM documents give no warning"
