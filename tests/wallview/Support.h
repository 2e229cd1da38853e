#ifndef TESTS_WALLVIEW_SUPPORT_H
#define TESTS_WALLVIEW_SUPPORT_H

// Shared pieces of the wallview tests: files, running the program, counting
// pieces of an SVG document.

#include <dirent.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace viewtest {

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

/// The names in dir, sorted, without those that start with a dot.
inline std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string data(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

/// A fresh scratch directory for one test, under the build directory.
inline std::string scratchDir(const std::string& name) {
  const std::string dir = "scratch_" + name;
  if (std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()) != 0) std::abort();
  return dir;
}

/// Compares text with a golden file. With WALLVIEW_UPDATE_GOLDEN set the
/// file is rewritten instead (review the diff).
inline std::string golden(const std::string& path, const std::string& actual) {
  if (std::getenv("WALLVIEW_UPDATE_GOLDEN")) writeFile(path, actual);
  return readFile(path);
}

struct Run {
  int status = -1;  // exit status, or -1 when the program died of a signal
  std::string out;
  std::string err;
};

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

/// The command line of wallview with the arguments, each quoted.
inline std::string commandLine(const std::vector<std::string>& args) {
  std::string line = WALLVIEW_EXE;
  for (const std::string& a : args) line += " " + quoted(a);
  return line;
}

/// Runs a shell command line with standard output and error captured in
/// dir (text such as "{ a; b; }" or "a | b" groups several commands).
inline Run shell(const std::string& line, const std::string& dir) {
  const std::string out = dir + "/stdout.txt", err = dir + "/stderr.txt";
  const int raw = std::system((line + " >'" + out + "' 2>'" + err + "'").c_str());
  Run run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(out);
  run.err = readFile(err);
  return run;
}

/// Runs wallview with the arguments (each quoted), output captured in dir.
inline Run wallview(const std::vector<std::string>& args, const std::string& dir) {
  return shell(commandLine(args), dir);
}

/// Number of times needle occurs in text.
inline std::size_t count(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

/// The d attributes of the paths of an SVG class, in document order.
inline std::vector<std::string> pathData(const std::string& svg, const std::string& cls) {
  std::vector<std::string> result;
  const std::string open = "<path class=\"" + cls + "\"";
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const std::size_t d = svg.find(" d=\"", at);
    result.push_back(svg.substr(d + 4, svg.find('"', d + 4) - d - 4));
  }
  return result;
}

/// Subpaths (outlines, markers) of every path of a class.
inline std::size_t outlines(const std::string& svg, const std::string& cls) {
  std::size_t n = 0;
  for (const std::string& d : pathData(svg, cls)) n += count(d, "M");
  return n;
}

}  // namespace viewtest

#endif
