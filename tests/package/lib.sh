# Pieces of the package script tests. Environment from CTest: SOURCE_DIR and
# BUILD_DIR (the tests run the programs of the installed tree and package).
. "$SOURCE_DIR/tests/tools/lib.sh" package
