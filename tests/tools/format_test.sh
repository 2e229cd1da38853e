#!/usr/bin/env bash
# Every C++ source and header of the project is as clang-format lays it out
# (.clang-format at the top). A file that is not fails here with the lines
# that differ; lay it out with
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
# Environment from CTest: SOURCE_DIR.
. "$SOURCE_DIR/tests/tools/lib.sh" tools
need clang-format
cd "$SOURCE_DIR"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' >"$work/files"
else
  find . \( -name 'build*' -o -name .git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 >"$work/files"
fi
[ -s "$work/files" ] || fail "no C++ files found under $SOURCE_DIR"
status=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue  # deleted in the work tree, not yet committed
  if ! clang-format --style=file "$file" | diff -u "$file" - >"$work/diff"; then
    echo "FAIL: $file is not laid out as clang-format lays it out:" >&2
    head -n 20 "$work/diff" >&2
    status=1
  fi
done <"$work/files"
[ $status -ne 0 ] || echo "every C++ file is laid out as clang-format lays it out"
exit $status
