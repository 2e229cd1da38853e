#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that
# are missing). dpkg-dev (dpkg-shlibdeps) and file let `cpack -G DEB` work out
# the package's Depends. Usage: scripts/deps.sh [extra-package ...]
# When another process holds apt's or dpkg's lock (an unattended upgrade, a
# second install), it waits for it, up to WALL_APT_LOCK_WAIT seconds
# (default 1800), instead of failing with apt's "Could not get lock".
set -euo pipefail
pkgs=(cmake g++ make pkg-config libjansson-dev libgtest-dev tcl dpkg-dev file "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
wait_for=${WALL_APT_LOCK_WAIT:-1800}
# apt_get ARGS: apt-get waiting for dpkg's lock (DPkg::Lock::Timeout); the
# lock of the package lists, which an older apt does not wait for, by
# trying again every 5 s until the time is up.
apt_get() {
  local deadline=$((SECONDS + wait_for)) log status said=0
  log=$(mktemp)
  while :; do
    status=0
    $sudo apt-get -o DPkg::Lock::Timeout="$wait_for" "$@" 2>"$log" || status=$?
    if [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$log" && [ "$SECONDS" -lt "$deadline" ]; then
      [ "$said" = 1 ] || echo "deps: another process holds apt's lock: waiting for it (up to ${wait_for} s)" >&2
      said=1
      sleep 5
      continue
    fi
    cat "$log" >&2
    rm -f "$log"
    return "$status"
  done
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
