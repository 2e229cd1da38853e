# A build without the tests (BUILD_TESTING=OFF) configures without looking
# for GoogleTest: a fresh configure must leave no trace of a search for it
# in its cache (GTest_DIR from GoogleTest's package file, GTEST_INCLUDE_DIR
# from CMake's FindGTest), and must pass with GoogleTest ruled out.
. "$(dirname "$0")/lib.sh"
configure() {  # configure name cmake-arguments...: a fresh build tree in $work/name
  local name=$1; shift
  cmake -S "$SOURCE_DIR" -B "$work/$name" -DBUILD_TESTING=OFF "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; fail "configure with BUILD_TESTING=OFF $*"; }
}
configure plain
if grep -E '^(GTest_DIR|GTEST_INCLUDE_DIR)[:=]' "$work/plain/CMakeCache.txt"; then
  fail "the configure with BUILD_TESTING=OFF looked for GoogleTest"
fi
configure without-gtest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
echo "BUILD_TESTING=OFF configures without GoogleTest"
