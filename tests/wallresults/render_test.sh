# A browser renders the pictures: chromium headless takes screenshots, and
# they show the histories (blue), the hysteresis (orange), the peaks (red
# dots), for the short run the red "incomplete" marks and for the logged run
# the hollow amber markers and amber count of its loose step, not a blank
# page.
. "$(dirname "$0")/lib.sh"
need chromium
[ -n "${PNGCHECK:-}" ] || skip "the PNG reader was not built (zlib missing)"
results small small
results short short
logged
edge_case
earthquake
screenshot "$work/small.svg" "$work/small.png"
"$PNGCHECK" "$work/small.png" '#1f5fa8' '#c44100' '#d7191c' >"$work/pixels.txt" || fail "unreadable screenshot"
cat "$work/pixels.txt"
read -r _ width height < <(grep '^size' "$work/pixels.txt")
pixels() { awk -v c="$1" '$1 == c {print $2}' "$2"; }
notwhite=$(pixels not-white "$work/pixels.txt")
history=$(pixels '#1f5fa8' "$work/pixels.txt")
hysteresis=$(pixels '#c44100' "$work/pixels.txt")
peaks=$(pixels '#d7191c' "$work/pixels.txt")
[ "$width" = 1000 ] || fail "the page is $width pixels wide"
[ "$notwhite" -gt $((width * height / 40)) ] || fail "the screenshot is nearly blank ($notwhite pixels drawn)"
[ "$history" -gt 300 ] || fail "histories not rendered ($history pixels)"
[ "$hysteresis" -gt 300 ] || fail "hysteresis not rendered ($hysteresis pixels)"
[ "$peaks" -gt 40 ] || fail "peaks not rendered ($peaks pixels)"

screenshot "$work/short.svg" "$work/short.png"
incomplete=$("$PNGCHECK" "$work/short.png" '#c1121f' | awk '$1 == "#c1121f" {print $2}')
[ "$incomplete" -gt 100 ] || fail "short run: no incomplete marks rendered ($incomplete pixels)"
screenshot "$work/logged.svg" "$work/logged.png"
"$PNGCHECK" "$work/logged.png" '#e08a00' '#b35c00' >"$work/logged.txt" || fail "unreadable screenshot"
hollow=$(pixels '#e08a00' "$work/logged.txt")
amber=$(pixels '#b35c00' "$work/logged.txt")
[ "$hollow" -gt 40 ] || fail "logged run: hollow markers not rendered ($hollow pixels)"
[ "$amber" -gt 40 ] || fail "logged run: amber loose count not rendered ($amber pixels)"
screenshot "$work/edges.svg" "$work/edges.png"
edges=$("$PNGCHECK" "$work/edges.png" '#1f5fa8' | awk '$1 == "#1f5fa8" {print $2}')
[ "$edges" -gt 300 ] || fail "edge histories not rendered ($edges pixels)"
screenshot "$work/earthquake.svg" "$work/earthquake.png"
"$PNGCHECK" "$work/earthquake.png" '#1f5fa8' '#c44100' '#d7191c' >"$work/earthquake.txt" || fail "unreadable screenshot"
[ "$(pixels '#1f5fa8' "$work/earthquake.txt")" -gt 600 ] || fail "earthquake: histories against time not rendered"
[ "$(pixels '#c44100' "$work/earthquake.txt")" -gt 300 ] || fail "earthquake: profiles not rendered"
echo "rendered: ${width}x$height, $notwhite pixels drawn, histories $history, hysteresis $hysteresis, peaks $peaks"
