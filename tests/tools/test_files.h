// What the C++ tests of every suite do with files and programs: read and
// write whole files, list what a run left in a directory, make a scratch
// directory, hold text to a golden file, and run a shell command line with
// its standard output and error captured. Each suite's support header adds
// what is its own (its program, its documents) on top of these.
#ifndef TESTS_TOOLS_TEST_FILES_H
#define TESTS_TOOLS_TEST_FILES_H

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testfiles {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline bool exists(const std::string& path) { return std::ifstream(path).good(); }

/// The names in `dir` but "." and "..", sorted: a temporary file that a run
/// left behind shows, hidden or not.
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

/// Everything under `dir`, links not followed, as one text in byte order of
/// the paths: a line per directory ("d ./sub"), per link ("l ./x -> y") and
/// per regular file ("f ./x <size>" and then its bytes). Two calls give the
/// same text when a run changed nothing there, byte for byte.
inline std::string treeOf(const std::string& dir) {
  std::string tree;
  if (FILE* pipe =
          popen(("cd '" + dir + "' && find . -mindepth 1 -printf '%y %p\\n' | LC_ALL=C sort -k2").c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string entry(line);
      if (!entry.empty() && entry.back() == '\n') entry.pop_back();
      const std::string path = dir + "/" + entry.substr(2);
      if (entry[0] == 'l') {
        char text[4096];
        const ssize_t n = readlink(path.c_str(), text, sizeof text);
        tree += entry + " -> " + (n < 0 ? std::string() : std::string(text, static_cast<std::size_t>(n))) + "\n";
      } else if (entry[0] == 'f') {
        const std::string bytes = readFile(path);
        tree += entry + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
      } else {
        tree += entry + "\n";
      }
    }
    pclose(pipe);
  }
  return tree;
}

/// What a symbolic link holds ("" when `path` is none).
inline std::string linkText(const std::string& path) {
  char text[4096];
  const ssize_t n = readlink(path.c_str(), text, sizeof text);
  return n < 0 ? std::string() : std::string(text, static_cast<std::size_t>(n));
}

/// The kind of a path itself, links not followed: 'f' regular file, 'l'
/// link, 'p' FIFO, 'c' character device, 'd' directory, '-' nothing.
inline char kindOf(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return '-';
  if (S_ISLNK(info.st_mode)) return 'l';
  if (S_ISFIFO(info.st_mode)) return 'p';
  if (S_ISCHR(info.st_mode)) return 'c';
  if (S_ISDIR(info.st_mode)) return 'd';
  return S_ISREG(info.st_mode) ? 'f' : '?';
}

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

/// A fresh scratch directory for one test (scratch_<name>), under the
/// directory the test runs in.
inline std::string scratchDir(const std::string& name) {
  const std::string dir = "scratch_" + name;
  if (std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()) != 0) std::abort();
  return dir;
}

/// The text of a golden file, to compare with `actual`. With the
/// environment variable WALL_UPDATE_GOLDEN set the file is rewritten with
/// `actual` first (review the diff); the same variable rewrites the golden
/// cases of golden.sh.
inline std::string golden(const std::string& path, const std::string& actual) {
  if (std::getenv("WALL_UPDATE_GOLDEN")) writeFile(path, actual);
  return readFile(path);
}

/// Number of times needle occurs in text.
inline std::size_t count(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

struct Run {
  int status = -1;  // exit status, or -1 when the program died of a signal
  std::string out;
  std::string err;
};

/// Runs a shell command line in directory cwd ("" for the current one),
/// with standard output and error captured in dir/stdout.txt and
/// dir/stderr.txt (text such as "{ a; b; }" or "a | b" groups several
/// commands).
inline Run shell(std::string line, const std::string& dir, const std::string& cwd = "") {
  char here[4096];
  const bool relative = dir.empty() || dir[0] != '/';
  const std::string base = relative && getcwd(here, sizeof here) ? std::string(here) + "/" : std::string();
  const std::string out = base + dir + "/stdout.txt", err = base + dir + "/stderr.txt";
  if (!cwd.empty()) line = "cd " + quoted(cwd) + " && " + line;
  const int raw = std::system((line + " >'" + out + "' 2>'" + err + "'").c_str());
  Run run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(out);
  run.err = readFile(err);
  return run;
}

}  // namespace testfiles

#endif
