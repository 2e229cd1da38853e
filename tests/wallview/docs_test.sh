# docs/example-building.svg, the picture the README shows, is what the
# example job draws now. After a change of the picture or of the example,
# run: bash scripts/docs-picture.sh
. "$(dirname "$0")/lib.sh"
example_job
cmp -s "$work/out/example/building.svg" "$SOURCE_DIR/docs/example-building.svg" ||
  fail "docs/example-building.svg is out of date: run bash scripts/docs-picture.sh"
grep -q '!\[[^]]*\](docs/example-building.svg)' "$SOURCE_DIR/README.md" || fail "README.md does not show the picture"
echo "docs picture is current"
