#!/usr/bin/env bash
# The records of examples/records are what scripts/records.sh makes of them,
# digit for digit. Environment from CTest: SOURCE_DIR.
. "$SOURCE_DIR/tests/tools/lib.sh" wallrecord
need tclsh
bash "$SOURCE_DIR/scripts/records.sh" "$work/records"
diff -r "$work/records" "$SOURCE_DIR/examples/records" >&2 ||
  fail "examples/records differ from what scripts/records.sh makes: run it and commit what it writes"
echo "examples/records are what scripts/records.sh makes"
