# The manifest that wallscript writes for the example, and the SAM document
# wallmesh writes for it, give no warning on their members: only the
# recorder files and the step log, which no OpenSees run has written here,
# are missing.
. "$(dirname "$0")/lib.sh"
ex=$SOURCE_DIR/examples/building
cd "$work"
mkdir run
"$WALLMESH" "$ex/bim.json" sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null
"$WALLSCRIPT" "$ex/bim.json" sam.json "$ex/event.json" "$ex/edp.json" run/model.tcl >/dev/null
"$WALLRESULTS" run/model.tcl.recorders.json run r.json r.svg sam.json >/dev/null 2>err.txt ||
  { cat err.txt >&2; fail "wallresults failed"; }
grep -q ': missing$' err.txt || fail "no recorder file reported missing"
if grep -v ': missing$' err.txt >&2; then fail "wallresults warned about the documents"; fi
echo "the example's manifest and SAM document give no warning"
