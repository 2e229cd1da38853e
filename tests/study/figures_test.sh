# The figures the README quotes of the example job are those of a run: the
# whole of scripts/example.sh in the real OpenSees interpreter ($OPENSEES;
# skipped without it), in a copy of the repository's layout with the
# programs of this build, and the key results it prints at its end, which
# the README shows between its example-results markers, line for line.
. "$(dirname "$0")/lib.sh"
[ -n "${OPENSEES:-}" ] || skip "no OpenSees interpreter (set OPENSEES)"
need jq
tree=$work/tree
example_tree "$tree"
status=0
env -u BUILD_DIR bash "$tree/scripts/example.sh" >"$work/run.out" 2>"$work/run.err" </dev/null || status=$?
[ "$status" = 0 ] || { cat "$work/run.out" "$work/run.err"; fail "example.sh: exit status $status"; }
sed -n '/^Key results/,/^Files in /p' "$work/run.out" >"$work/run.results"
[ -s "$work/run.results" ] || { cat "$work/run.out"; fail "example.sh printed no key results"; }
sed -n '/^<!-- example-results:begin -->$/,/^<!-- example-results:end -->$/p' "$SOURCE_DIR/README.md" |
  sed -n '/^Key results/,/^Files in /p' >"$work/readme.results"
[ -s "$work/readme.results" ] || fail "README.md: no key results between the example-results markers"
diff "$work/readme.results" "$work/run.results" || fail "the README's key results are not those of the run"
echo "figures: the README's key results of the example are those of a run in $OPENSEES"
