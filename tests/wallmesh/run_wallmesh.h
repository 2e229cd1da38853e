// Runs the wallmesh program as a batch job would, capturing what it prints.
#ifndef WALLMESH_TESTS_RUN_WALLMESH_H
#define WALLMESH_TESTS_RUN_WALLMESH_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_files.h"

struct RunResult {
  int status = -1000;  // exit status as the parent sees it (0 .. 255)
  std::string out;
  std::string err;
};

using testfiles::readFile;

inline bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

/// A fresh directory for one test's outputs.
inline std::string makeTempDir() {
  char pattern[] = "/tmp/wallmesh_test.XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir != nullptr ? dir : "/tmp";
}

/// Runs wallmesh with `args` in directory `cwd`.
inline RunResult runWallmesh(const std::vector<std::string>& args, const std::string& cwd = ".") {
  const std::string dir = makeTempDir();
  const std::string outPath = dir + "/stdout", errPath = dir + "/stderr";
  RunResult result;
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(127);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    std::string exe = WALLMESH_EXE;
    argv.push_back(&exe[0]);
    std::vector<std::string> copies(args);
    for (std::string& arg : copies) argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  rmdir(dir.c_str());
  return result;
}

#endif
