# Pieces of the wallview script tests. Environment from CTest: SOURCE_DIR,
# WALLMESH, WALLVIEW, PNGCHECK.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed (scripts/test.sh installs it)"; }
work=$(mktemp -d "${TMPDIR:-/tmp}/wallview_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
ex=$SOURCE_DIR/examples/building

# The example job into $work/out/example/: sam.json, model.tcl, building.svg.
example_job() {
  mkdir -p "$work/out/example"
  (cd "$work" &&
    "$WALLMESH" "$ex/bim.json" out/example/sam.json 4 0 0.6 2.0 0.5 0.75 >/dev/null &&
    "$WALLVIEW" out/example/sam.json out/example/building.svg "$ex/event.json" "$ex/edp.json" >/dev/null)
}

# screenshot svg png: chromium's picture of an SVG at the SVG's own size.
screenshot() {
  local size profile sandbox=()
  size=$(sed -n 's/^<svg [^>]*width="\([0-9]*\)[.0-9]*" height="\([0-9]*\)[.0-9]*".*/\1,\2/p' "$1" | head -1)
  profile=$(mktemp -d "$work/profile.XXXXXX")
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync "${sandbox[@]}" --user-data-dir="$profile" \
    --screenshot="$2" --window-size="$size" "file://$1" >"$work/chromium.log" 2>&1 ||
    { cat "$work/chromium.log" >&2; fail "chromium could not render $1"; }
  [ -s "$2" ] || fail "chromium wrote no screenshot of $1"
}
