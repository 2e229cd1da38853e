#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that
# are missing). dpkg-dev (dpkg-shlibdeps) and file let `cpack -G DEB` work out
# the package's Depends. Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail
pkgs=(cmake g++ make pkg-config libjansson-dev libgtest-dev tcl dpkg-dev file "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
