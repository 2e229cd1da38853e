# The example documents and the SAM document wallmesh writes for them give
# no warning: every member they hold is one a reader of the system knows.
. "$(dirname "$0")/lib.sh"
cd "$work"
"$WALLMESH" "$ex/bim.json" sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null
bc=$SOURCE_DIR/examples/beamcolumn
check() {
  "$WALLVIEW" "$@" >/dev/null 2>err.txt || { cat err.txt >&2; fail "wallview $* failed"; }
  # A beam-column model has no node mapping: that one warning is the model's.
  if grep -v 'a beam-column model has no node mapping' err.txt >&2; then fail "wallview $* warned"; fi
}
check --bim "$ex/bim.json" sam.json a.svg "$ex/event.json" "$ex/edp.json"
check --bim "$ex/bim.json" "$SOURCE_DIR/tests/wallview/data/example_sam.json" a.svg "$ex/event.json" "$ex/edp.json"
check --bim "$bc/bim.json" "$bc/sam.json" a.svg "$bc/event.json" "$bc/edp.json"
echo "the examples give no warning"
