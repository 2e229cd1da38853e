# Pieces of the package script tests. Environment from CTest: SOURCE_DIR,
# BUILD_DIR, WALLMESH, WALLSCRIPT, WALLVIEW.
. "$SOURCE_DIR/tests/tools/lib.sh" package
