# Every picture is well-formed XML in the SVG namespace: complete, logged
# and short runs, edge histories, and names that carry markup characters or
# bytes that are no UTF-8.
. "$(dirname "$0")/lib.sh"
need xmllint
results small small
results short short
logged
edge_case
earthquake
odd=$work/$'a&b<c>"d\'\xff\x01'.json
cp "$data/small/manifest.json" "$odd"
"$WALLRESULTS" "$odd" "$data/small/run" "$work/odd.json" "$work/odd.svg" >/dev/null
for svg in "$work/small.svg" "$work/logged.svg" "$work/short.svg" "$work/edges.svg" "$work/odd.svg" \
  "$work/earthquake.svg"; do
  xmllint --noout "$svg" || fail "$svg is not well-formed"
  [ "$(xmllint --xpath 'namespace-uri(/*)' "$svg")" = "http://www.w3.org/2000/svg" ] || fail "$svg: no SVG root"
done
count() { xmllint --xpath "$1" "$2"; }
[ "$(count 'count(//*[local-name()="path"][@class="history"])' "$work/small.svg")" = 4 ] ||
  fail "small: expected four histories"
[ "$(count 'count(//*[local-name()="path"][@class="hysteresis"])' "$work/small.svg")" = 1 ] ||
  fail "small: expected the hysteresis chart"
[ "$(count 'count(//*[local-name()="path"][@class="hysteresis"])' "$work/short.svg")" = 0 ] ||
  fail "short: a hysteresis chart without base reaction rows"
status=$(count 'string(//*[local-name()="text"][@class="event-title"])' "$work/short.svg")
[ "$status" = "Event cyclic (index 0): incomplete: 0 of 4 steps" ] || fail "short run title: $status"
status=$(count 'string(//*[local-name()="text"][@class="event-title"])' "$work/logged.svg")
[ "$status" = "Event cyclic (index 0): 1 loose step" ] || fail "logged run title: $status"
[ "$(count 'count(//*[local-name()="circle"][@class="loose"])' "$work/logged.svg")" = 5 ] ||
  fail "logged: expected step 3 hollow in the hysteresis and the four histories"
[ "$(count 'count(//*[local-name()="text"][.="roof drift ratio (%)"])' "$work/logged.svg")" = 1 ] ||
  fail "logged: expected the drift axis"
# The earthquake run: roof, base shear, ground motion and six positions
# against time; the two profiles and the hysteresis.
[ "$(count 'count(//*[local-name()="path"][@class="history"])' "$work/earthquake.svg")" = 9 ] ||
  fail "earthquake: expected nine histories"
[ "$(count 'count(//*[local-name()="path"][@class="hysteresis"])' "$work/earthquake.svg")" = 3 ] ||
  fail "earthquake: expected the two profiles and the hysteresis"
[ "$(count 'count(//*[local-name()="text"][.="time (s)"])' "$work/earthquake.svg")" = 9 ] ||
  fail "earthquake: expected every history against time"
status=$(count 'string(//*[local-name()="text"][@class="event-title"])' "$work/edges.svg")
[ "$status" = 'Event edge <cases> & "more" (index 0): incomplete: 0 of 3 steps' ] || fail "edge title: $status"
title=$(count 'string(//*[local-name()="text"][@class="title"])' "$work/odd.svg")
case "$title" in
  *"/a&b<c>\"d'??.json") ;;
  *) fail "odd file name drawn as: $title" ;;
esac
# The results document names the odd manifest in valid JSON too.
grep -q '"manifest": ".*/a&b<c>\\"d'"'"'?\\u0001.json"' "$work/odd.json" || fail "odd manifest path in the results: $(head -3 "$work/odd.json")"
# No coordinate of the edge histories is anything but a plain number.
if xmllint --xpath '//@*[name()="d" or name()="x" or name()="y" or name()="cx" or name()="cy"]' "$work/edges.svg" |
  grep -qi 'nan\|inf\|e+\|e-'; then
  fail "edges: a coordinate that is no plain number"
fi
echo "pictures are well-formed"
