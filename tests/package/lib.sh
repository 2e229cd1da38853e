# Pieces of the package script tests. Environment from CTest: SOURCE_DIR,
# BUILD_DIR, WALLMESH, WALLSCRIPT, WALLVIEW.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed (scripts/test.sh installs it)"; }
work=$(mktemp -d "${TMPDIR:-/tmp}/package_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
