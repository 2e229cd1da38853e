# wallview and wallscript read the locations of an EDP document alike: given
# the same documents, both refuse them or both accept them, and when both
# accept, the picture that wallview draws from its own reading of the
# recorded nodes is byte for byte the one it draws from the recorders of
# the manifest wallscript wrote (the same nodes, in the same order, in the
# same point, line and floor sets). Needs WALLSCRIPT besides the usual.
. "$(dirname "$0")/lib.sh"
: "${WALLSCRIPT:?}"
"$WALLMESH" "$ex/bim.json" "$work/sam.json" 4 0 0.6 2.0 0.5 0.75 >/dev/null

# An EDP response added ahead of the example's own.
added() { printf '"responses": [{"type": "%s", "loadName": "x", "positions": [%s]}, ' "$1" "$2"; }

# name | sed expression on the example's EDP document | accepted (1) or refused (0)
cases=(
  "the example||1"
  "a floor's text with a leading integer|0,/\"floor\": \"1\"/s//\"floor\": \"1st\"/|1"
  "a floor named roof|0,/\"floor\": \"1\"/s//\"floor\": \"roof\"/|0"
  "a floor the mapping lacks|0,/\"floor\": \"1\"/s//\"floor\": \"9\"/|0"
  "a point|s/\"responses\": \[/$(added PointDisplacement '{"cline": "2", "floor": "3", "dof": "1"}')/|1"
  "a point's column line as a word|s/\"responses\": \[/$(added PointDisplacement '{"cline": "x", "floor": "3", "dof": "1"}')/|0"
  "a point the mapping lacks|s/\"responses\": \[/$(added PointDisplacement '{"cline": "7", "floor": "3", "dof": "1"}')/|0"
  "a line|s/\"responses\": \[/$(added LineDisplacement '{"startPoint": {"cline": "1", "floor": "1"}, "endPoint": {"cline": "3", "floor": "1"}, "dof": "1"}')/|1"
  "a line end's floor as a word|s/\"responses\": \[/$(added LineDisplacement '{"startPoint": {"cline": "1", "floor": "ground"}, "endPoint": {"cline": "3", "floor": "1"}, "dof": "1"}')/|0"
  "a floor by positionType|s/\"responses\": \[/$(added Displacement '{"floor": "2", "dof": "1"}' | sed 's/"loadName"/"positionType": "Floor", "loadName"/')/|1"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name edit accepted <<<"$c"
  dir=$work/$(echo "$name" | tr -c 'a-z0-9\n' _)
  mkdir -p "$dir"
  sed "$edit" "$ex/edp.json" >"$dir/edp.json"
  script=0 view=0
  "$WALLSCRIPT" "$ex/bim.json" "$work/sam.json" "$ex/event.json" "$dir/edp.json" "$dir/model.tcl" \
    >"$dir/script.out" 2>"$dir/script.err" || script=$?
  "$WALLVIEW" "$work/sam.json" "$dir/own.svg" "$ex/event.json" "$dir/edp.json" >"$dir/view.out" 2>"$dir/view.err" ||
    view=$?
  expected=$([ "$accepted" = 1 ] && echo 0 || echo 1)
  [ "$script" = "$expected" ] || fail "$name: wallscript exits $script, not $expected: $(cat "$dir/script.err")"
  [ "$view" = "$expected" ] || fail "$name: wallview exits $view, not $expected: $(cat "$dir/view.err")"
  [ "$accepted" = 1 ] || continue
  "$WALLVIEW" --manifest "$dir/model.tcl.recorders.json" "$work/sam.json" "$dir/manifest.svg" "$ex/event.json" \
    "$dir/edp.json" >/dev/null || fail "$name: wallview refuses the manifest"
  cmp -s "$dir/own.svg" "$dir/manifest.svg" || fail "$name: the recorded nodes differ from the manifest's"
  grep -q 'recorded-nodes" data-count="[1-9]' "$dir/own.svg" || fail "$name: no recorded node drawn"
done

# The manifest's nodes, not the EDP document's, when both are given: an
# empty manifest leaves every recorded set empty.
printf '{"events": [{"recorders": []}]}\n' >"$work/empty.json"
"$WALLVIEW" --manifest "$work/empty.json" "$work/sam.json" "$work/empty.svg" "$ex/event.json" "$ex/edp.json" \
  >/dev/null || fail "an empty manifest is refused"
grep -q 'floor-recorded-nodes" data-count="0"' "$work/empty.svg" || fail "the EDP document's nodes drawn over the manifest"
echo "PASS"
