# Pieces of the wallview script tests. Environment from CTest: SOURCE_DIR,
# WALLMESH, WALLVIEW, PNGCHECK.
. "$SOURCE_DIR/tests/tools/lib.sh" wallview
ex=$SOURCE_DIR/examples/building

# The example job into $work/out/example/: sam.json and building.svg, drawn as
# scripts/docs-picture.sh draws it.
example_job() {
  mkdir -p "$work/out/example"
  (cd "$work" &&
    "$WALLMESH" "$ex/bim.json" out/example/sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null &&
    "$WALLVIEW" --bim "$ex/bim.json" out/example/sam.json out/example/building.svg "$ex/event.json" "$ex/edp.json" \
      >/dev/null)
}

