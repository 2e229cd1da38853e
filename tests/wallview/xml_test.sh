# Every picture is well-formed XML, also when file names, pattern names and
# wall names carry markup characters or bytes that are no UTF-8.
. "$(dirname "$0")/lib.sh"
need xmllint
example_job
data=$SOURCE_DIR/tests/wallview/data
odd=$work/$'a&b<c>"d\'\xff\x01'.json
cp "$data/small_sam.json" "$odd"
"$WALLVIEW" --bim "$data/small_bim.json" "$odd" "$work/odd.svg" "$data/small_event.json" "$data/small_edp.json" \
  2>/dev/null >/dev/null
"$WALLVIEW" "$SOURCE_DIR/examples/beamcolumn/sam.json" "$work/beamcolumn.svg" >/dev/null
for svg in "$work/out/example/building.svg" "$work/odd.svg" "$work/beamcolumn.svg" "$data/golden/small.svg" \
  "$data/golden/small_names.svg"; do
  xmllint --noout "$svg" || fail "$svg is not well-formed"
  # The document element is an SVG in the SVG namespace.
  [ "$(xmllint --xpath 'namespace-uri(/*)' "$svg")" = "http://www.w3.org/2000/svg" ] || fail "$svg: no SVG root"
done
count() { xmllint --xpath "$1" "$2"; }
[ "$(count 'count(//*[local-name()="path"][@class="mesh"])' "$work/out/example/building.svg")" = 2 ] ||
  fail "example: expected one mesh path per material kind"
[ "$(count 'sum(//*[local-name()="path"][@class="mesh"]/@data-count)' "$work/out/example/building.svg")" = 288 ] ||
  fail "example: expected 288 element outlines"
[ "$(count 'count(//*[local-name()="text"][@class="node-label"])' "$work/out/example/building.svg")" = 12 ] ||
  fail "example: expected 12 node labels"
[ "$(count 'count(//*[local-name()="g"][@class="wall-names"]/*[local-name()="text"])' "$work/out/example/building.svg")" = 6 ] ||
  fail "example: expected 6 wall names"
wall=$(count 'string(//*[local-name()="g"][@class="wall-names"]/*[local-name()="text"])' "$work/odd.svg")
[ "$wall" = "P1 <web> & \"end's\"" ] || fail "odd wall name drawn as: $wall"
title=$(count 'string(//*[local-name()="text"][@class="title"])' "$work/odd.svg")
[ "$title" = "$work/a&b<c>\"d'??.json" ] || fail "odd file name drawn as: $title"
echo "pictures are well-formed"
