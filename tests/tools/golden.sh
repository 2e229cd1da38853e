#!/usr/bin/env bash
# Runs one golden case of a program: golden.sh <program> <case directory>.
# A case directory, the same for the four programs, holds:
#   args      the command-line words, split at white space; input documents
#             are named relative to the case directory (the run's working
#             directory), and @OUT@ stands for the output directory, a fresh
#             scratch directory
#   status, stdout, stderr
#             what the run must give, byte for byte (@OUT@ as in args)
#   before/   optional: files put into the output directory before the run
#             (the outputs of an earlier run)
#   expected/ optional: the whole tree the output directory must hold
#             afterwards, file for file; without it the run must leave the
#             output directory as before/ made it (empty without before/)
# With WALL_UPDATE_GOLDEN set the case is rewritten from the run instead
# (status, stdout, stderr and expected/; review the diff). The output
# directory is kept after a failure, and always with KEEP=1.
set -uo pipefail
shopt -u patsub_replacement 2>/dev/null || true
program=${1:?program} case=${2:?case directory}
[ -f "$case/args" ] || { echo "FAIL: $case: no args file" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/golden.XXXXXX")
out=$scratch/out
mkdir "$out"
[ ! -d "$case/before" ] || cp -R "$case/before/." "$out"

# Sets t to the text of file $1 whole, trailing line ends kept.
text() {
  t=$(cat -- "$1" && printf x)
  t=${t%x}
}

read -r -d '' -a words <"$case/args"
args=()
for word in "${words[@]}"; do args+=("${word//@OUT@/$out}"); done
(cd "$case" && exec "$program" "${args[@]}") >"$scratch/stdout" 2>"$scratch/stderr"
status=$?

# The files of a tree, as relative paths in byte order (none for "").
files() { [ -z "$1" ] || (cd "$1" && find . -type f | LC_ALL=C sort); }
# Whether the files of tree $1 ("" for none) are those of tree $2, byte for byte.
same_tree() {
  [ "$(files "$1")" = "$(files "$2")" ] || return 1
  local file
  while IFS= read -r file; do cmp -s "$1/$file" "$2/$file" || return 1; done < <(files "$1")
}
before=""
[ ! -d "$case/before" ] || before=$case/before

if [ -n "${WALL_UPDATE_GOLDEN:-}" ]; then
  echo "$status" >"$case/status"
  for stream in stdout stderr; do
    text "$scratch/$stream"
    printf '%s' "${t//"$out"/@OUT@}" >"$case/$stream"
  done
  rm -rf "$case/expected"
  if ! same_tree "$before" "$out"; then cp -R "$out" "$case/expected"; fi
  echo "updated $case"
  rm -rf "$scratch"
  exit 0
fi

failed=0
problem() {
  echo "FAIL: $case: $*" >&2
  failed=1
}
[ "$status" = "$(tr -d '[:space:]' <"$case/status")" ] ||
  problem "exit status $status, expected $(cat "$case/status")"
for stream in stdout stderr; do
  text "$case/$stream"
  printf '%s' "${t//@OUT@/$out}" >"$scratch/expected.$stream"
  if ! cmp -s "$scratch/expected.$stream" "$scratch/$stream"; then
    problem "$stream differs (expected, then written):"
    diff -- "$scratch/expected.$stream" "$scratch/$stream" >&2
  fi
done
expected=$before
[ ! -d "$case/expected" ] || expected=$case/expected
if [ "$(files "$expected")" != "$(files "$out")" ]; then
  problem "the files under $out differ (expected, then written):"
  diff <(files "$expected") <(files "$out") >&2
fi
while IFS= read -r file; do
  [ -f "$out/$file" ] || continue
  cmp -s "$expected/$file" "$out/$file" || problem "expected $expected/${file#./}, written $out/${file#./}"
done < <(files "$expected")

if [ "$failed" = 0 ] && [ -z "${KEEP:-}" ]; then rm -rf "$scratch"; else echo "the run: $scratch" >&2; fi
exit "$failed"
