# cmake --install puts the four programs in bin/ and their man pages in
# share/man/man1/; cpack builds a Debian package, which is unpacked into a
# temporary root, and the example job runs from the installed programs.
. "$(dirname "$0")/lib.sh"
need cpack
need dpkg-deb
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in the build"

check_tree() {  # check_tree prefix: programs, man pages, examples under prefix
  local p=$1 program
  for program in wallmesh wallscript wallview wallresults; do
    [ -x "$p/bin/$program" ] || fail "$p/bin/$program not installed"
    [ "$("$p/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
    [ -f "$p/share/man/man1/$program.1.gz" ] || fail "no man page $program.1.gz"
    # Read whole before grep looks: grep -q stops early, and under pipefail
    # the writer's SIGPIPE would fail the pipe now and then.
    page=$(gzip -dc "$p/share/man/man1/$program.1.gz")
    grep -q "^\.TH ${program^^} 1 .* \"wallsystem $version\"" <<<"$page" ||
      fail "man page of $program: no .TH line of section 1 with the version"
    if command -v groff >/dev/null; then
      [ -z "$(gzip -dc "$p/share/man/man1/$program.1.gz" | groff -man -Tutf8 -ww -z 2>&1)" ] ||
        fail "man page of $program has groff warnings"
    fi
  done
  [ -f "$p/share/doc/wallsystem/examples/building/bim.json" ] || fail "examples not installed"
}

cmake --install "$BUILD_DIR" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"

(cd "$BUILD_DIR" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/wallsystem_"$version"_*.deb)
info=$(dpkg-deb --info "$deb")
grep -q 'Depends: libjansson4' <<<"$info" || fail "the package does not depend on libjansson4"
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root/usr"
ex=$work/root/usr/share/doc/wallsystem/examples/building
bin=$work/root/usr/bin
mkdir -p "$work/job"
"$bin/wallmesh" "$ex/bim.json" "$work/job/sam.json" 4 0 0.6 2.0 0.5 0.75 >/dev/null
"$bin/wallscript" "$ex/bim.json" "$work/job/sam.json" "$ex/event.json" "$ex/edp.json" "$work/job/model.tcl" >/dev/null
"$bin/wallview" "$work/job/sam.json" "$work/job/building.svg" "$ex/event.json" "$ex/edp.json" >/dev/null
grep -q '^element quad ' "$work/job/model.tcl" || fail "the installed wallscript wrote no elements"
grep -q 'class="mesh"' "$work/job/building.svg" || fail "the installed wallview drew no mesh"
echo "installed and packaged: $(basename "$deb")"
