#ifndef TESTS_WALLVIEW_SUPPORT_H
#define TESTS_WALLVIEW_SUPPORT_H

// Shared pieces of the wallview tests: the files and runs of every suite
// (tests/tools/test_files.h), running the program, counting pieces of an SVG
// document.

#include <string>
#include <vector>

#include "test_files.h"

namespace viewtest {

using testfiles::count;
using testfiles::dirEntries;
using testfiles::exists;
using testfiles::kindOf;
using testfiles::linkText;
using testfiles::quoted;
using testfiles::readFile;
using testfiles::Run;
using testfiles::scratchDir;
using testfiles::shell;
using testfiles::treeOf;
using testfiles::writeFile;

inline std::string data(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

/// Compares text with a golden file (WALL_UPDATE_GOLDEN rewrites it).
using testfiles::golden;

/// The command line of wallview with the arguments, each quoted.
inline std::string commandLine(const std::vector<std::string>& args) {
  std::string line = WALLVIEW_EXE;
  for (const std::string& a : args) line += " " + quoted(a);
  return line;
}

/// Runs wallview with the arguments (each quoted), output captured in dir.
inline Run wallview(const std::vector<std::string>& args, const std::string& dir) {
  return shell(commandLine(args), dir);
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
