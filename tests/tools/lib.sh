# What every suite's script tests start with, sourced by the suite's own
# lib.sh as `. "$SOURCE_DIR/tests/tools/lib.sh" <suite>`: strict mode, the
# outcomes (fail, skip with status 77, need a tool) and a scratch folder
# $work, removed at exit unless KEEP=1 (to look at after a failure).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed (scripts/test.sh installs it)"; }
work=$(mktemp -d "${TMPDIR:-/tmp}/${1:?suite name}_test.XXXXXX")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

screenshot() {
  local size profile sandbox=()
  size=$(sed -n 's/^<svg [^>]*width="\([0-9]*\)[.0-9]*" height="\([0-9]*\)[.0-9]*".*/\1,\2/p' "$1" | head -1)
  profile=$(mktemp -d "$work/profile.XXXXXX")
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
  timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync "${sandbox[@]}" --user-data-dir="$profile" \
    --screenshot="$2" --window-size="$size" "file://$1" >"$work/chromium.log" 2>&1 ||
    { cat "$work/chromium.log" >&2; fail "chromium could not render $1"; }
  [ -s "$2" ] || fail "chromium wrote no screenshot of $1"
}
