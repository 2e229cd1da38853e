# Pieces of the wallresults script tests. Environment from CTest: SOURCE_DIR,
# WALLRESULTS, WALLMESH, WALLSCRIPT, PNGCHECK.
. "$SOURCE_DIR/tests/tools/lib.sh" wallresults
data=$SOURCE_DIR/tests/wallresults/data

# results name run: the results document and picture of the small manifest
# over data/<run>/run, as $work/<name>.json and $work/<name>.svg.
results() {
  "$WALLRESULTS" "$data/small/manifest.json" "$data/$2/run" "$work/$1.json" "$work/$1.svg" >/dev/null 2>&1 ||
    fail "wallresults on $2"
}

# logged: the small run read with its step log (step 3 loose) and the SAM
# document (the drift axis), as $work/logged.json and $work/logged.svg.
logged() {
  "$WALLRESULTS" "$data/small/logged_manifest.json" "$data/small/run" "$work/logged.json" "$work/logged.svg" \
    "$data/small/sam.json" >/dev/null 2>&1 || fail "wallresults on the logged run"
}

# edge_case: a run of edge histories (a single row, flat, huge, tiny, empty,
# missing) as $work/edges.svg.
edge_case() {
  mkdir -p "$work/edges"
  printf '1.5\n' >"$work/edges/single"
  printf '3\n3\n3\n' >"$work/edges/flat"
  printf '1e300\n-1.7e308\n1.7e308\n' >"$work/edges/huge"
  printf '5e-324\n1e-323\n-5e-324\n' >"$work/edges/tiny"
  : >"$work/edges/empty"
  printf '1.7e308\n-1.7e308\n4\n' >"$work/edges/base"
  local recorders="" f q p
  for f in single flat huge tiny empty absent base; do
    q=disp p='{"floor": "3", "dof": "1"}'
    [ "$f" = base ] && q=reaction p='{"floor": "0", "dof": "1"}'
    recorders="$recorders${recorders:+, }{\"file\": \"$f\", \"edp\": \"e\", \"type\": \"T<$f>\", \"loadName\": \"L & $f\",
      \"response\": \"R$f\", \"position\": $p, \"path\": \"R$f.positions[0]\", \"quantity\": \"$q\", \"dof\": 1, \"nodes\": [1]}"
  done
  cat >"$work/edges.json" <<JSON
{"units": {"force": "kip", "length": "in", "time": "s"},
 "events": [{"name": "edge <cases> & \"more\"", "index": 0, "steps": 3, "recorders": [$recorders]}]}
JSON
  "$WALLRESULTS" "$work/edges.json" "$work/edges" "$work/edges-results.json" "$work/edges.svg" >/dev/null 2>&1 ||
    fail "wallresults on the edge histories"
}


# earthquake: the hand-made time-history run with its SAM document, as
# $work/earthquake.json and $work/earthquake.svg.
earthquake() {
  "$WALLRESULTS" "$data/earthquake/manifest.json" "$data/earthquake/run" "$work/earthquake.json" \
    "$work/earthquake.svg" "$data/earthquake/sam.json" >/dev/null 2>&1 || fail "wallresults on the earthquake run"
}
