// The names in a directory, for tests that check what a run left behind.
#ifndef WALLMESH_TESTS_DIR_ENTRIES_H
#define WALLMESH_TESTS_DIR_ENTRIES_H

#include <cstdlib>
#include <string>

#include "test_files.h"

using testfiles::dirEntries;

/// Removes `dir` and everything below it; false when that failed.
inline bool removeTree(const std::string& dir) { return std::system(("rm -rf '" + dir + "'").c_str()) == 0; }

#endif
