#!/usr/bin/env bash
# The programs share no code, so the output file that every one of them
# writes through is kept as copies of one text: wallmesh's, wallscript's and
# the one of the wallview and wallresults library. A change made to one copy
# and not the others fails here, with the difference.
set -uo pipefail
src=${SOURCE_DIR:?SOURCE_DIR}
status=0
for file in OutputFile.h OutputFile.cpp; do
  for copy in TclBuilder WallSupport; do
    if ! diff -u "$src/SAMBuilder/$file" "$src/$copy/$file"; then
      echo "FAIL: $copy/$file is not the same as SAMBuilder/$file: make the change in every copy" >&2
      status=1
    fi
  done
done
[ $status -ne 0 ] || echo "the copies of OutputFile are one text"
exit $status
