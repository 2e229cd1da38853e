# A browser renders the picture of the example building: chromium headless
# takes a screenshot, and the screenshot shows the mesh in its material
# colours (web and boundary-element fills), not a blank page.
. "$(dirname "$0")/lib.sh"
need chromium
[ -n "${PNGCHECK:-}" ] || skip "the PNG reader was not built (zlib missing)"
example_job
screenshot "$work/out/example/building.svg" "$work/building.png"
"$PNGCHECK" "$work/building.png" '#9ecae1' '#fdae6b' '#111111' >"$work/pixels.txt" || fail "unreadable screenshot"
cat "$work/pixels.txt"
read -r _ width height < <(grep '^size' "$work/pixels.txt")
notwhite=$(awk '$1 == "not-white" {print $2}' "$work/pixels.txt")
web=$(awk '$1 == "#9ecae1" {print $2}' "$work/pixels.txt")
boundary=$(awk '$1 == "#fdae6b" {print $2}' "$work/pixels.txt")
[ "$notwhite" -gt $((width * height / 10)) ] || fail "the screenshot is nearly blank ($notwhite pixels drawn)"
[ "$web" -gt 20000 ] || fail "web elements not rendered ($web pixels)"
[ "$boundary" -gt 20000 ] || fail "boundary elements not rendered ($boundary pixels)"

"$WALLVIEW" "$SOURCE_DIR/examples/beamcolumn/sam.json" "$work/beamcolumn.svg" >/dev/null
screenshot "$work/beamcolumn.svg" "$work/beamcolumn.png"
beams=$("$PNGCHECK" "$work/beamcolumn.png" '#1f5fa8' | awk '$1 == "#1f5fa8" {print $2}')
[ "$beams" -gt 1000 ] || fail "beam-column elements not rendered ($beams pixels)"
echo "rendered: ${width}x$height, $notwhite pixels drawn, web $web, boundary $boundary, beams $beams"
