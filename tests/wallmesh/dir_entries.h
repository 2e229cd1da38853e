// The names in a directory, for tests that check what a run left behind.
#ifndef WALLMESH_TESTS_DIR_ENTRIES_H
#define WALLMESH_TESTS_DIR_ENTRIES_H

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

/// The names in `dir` but "." and "..", sorted.
inline std::vector<std::string> dirEntries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d))
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Removes `dir` and everything below it; false when that failed.
inline bool removeTree(const std::string& dir) { return std::system(("rm -rf '" + dir + "'").c_str()) == 0; }

#endif
