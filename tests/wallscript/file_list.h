// The files under a directory, for tests that check what a run left behind.
#ifndef TESTS_WALLSCRIPT_FILE_LIST_H
#define TESTS_WALLSCRIPT_FILE_LIST_H

#include <cstdio>
#include <string>
#include <vector>

/// Every file under `dir`, as "./relative/path", in byte order.
inline std::vector<std::string> filesUnder(const std::string& dir) {
  std::vector<std::string> names;
  if (FILE* pipe = popen(("cd '" + dir + "' && find . -type f | LC_ALL=C sort").c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string name(line);
      if (!name.empty() && name.back() == '\n') name.pop_back();
      names.push_back(name);
    }
    pclose(pipe);
  }
  return names;
}

#endif
