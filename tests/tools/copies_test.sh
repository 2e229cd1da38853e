#!/usr/bin/env bash
# The programs share no code, so the output file that every one of them
# writes through, the reading layer over jansson that every one of them
# reads through and the Diagnostics that every one of them reports through
# are kept as copies of one text: wallmesh's, wallscript's and the one of
# the wallview and wallresults library; so is the check of the command line
# that an output is no input. A change made to one copy
# and not the others fails here, with the difference.
set -uo pipefail
src=${SOURCE_DIR:?SOURCE_DIR}
status=0
for file in OutputFile.h OutputFile.cpp JsonRead.h JsonRead.cpp Diagnostics.h Diagnostics.cpp; do
  for copy in TclBuilder WallSupport; do
    if ! diff -u "$src/SAMBuilder/$file" "$src/$copy/$file"; then
      echo "FAIL: $copy/$file is not the same as SAMBuilder/$file: make the change in every copy" >&2
      status=1
    fi
  done
done
# The check that an output is no input, in wallscript and in the library of
# wallview and wallresults.
for file in SameFile.h SameFile.cpp; do
  if ! diff -u "$src/TclBuilder/$file" "$src/WallSupport/$file"; then
    echo "FAIL: WallSupport/$file is not the same as TclBuilder/$file: make the change in every copy" >&2
    status=1
  fi
done
[ $status -ne 0 ] || echo "the copies of OutputFile, JsonRead, Diagnostics and SameFile are one text"
exit $status
