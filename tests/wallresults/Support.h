#ifndef TESTS_WALLRESULTS_SUPPORT_H
#define TESTS_WALLRESULTS_SUPPORT_H

// Shared pieces of the wallresults tests: files, scratch run directories,
// running the program, reading a manifest into results.

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Manifest.h"
#include "Results.h"

namespace resultstest {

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

/// Compares text with a golden file. With WALLRESULTS_UPDATE_GOLDEN set the
/// file is rewritten instead (review the diff).
inline std::string golden(const std::string& path, const std::string& actual) {
  if (std::getenv("WALLRESULTS_UPDATE_GOLDEN")) writeFile(path, actual);
  return readFile(path);
}

inline std::string joined(const Diagnostics& diag) {
  std::string text;
  for (const std::string& line : diag.lines()) text += line + "\n";
  return text;
}

inline resultsjson::JsonPtr parse(const std::string& text) {
  json_error_t error;
  json_t* v = json_loads(text.c_str(), 0, &error);
  if (!v) std::fprintf(stderr, "bad test JSON: %s\n%s\n", error.text, text.c_str());
  return resultsjson::JsonPtr(v);
}

/// One recorder entry of a manifest.
struct Rec {
  std::string file;
  std::string quantity;  // disp, vel, accel, reaction
  int dof;
  std::string position;  // JSON object text
  std::vector<long long> nodes;
  std::string response = "EngineeringDemandParameters[0].responses[0]";
  std::string type = "FloorDisplacement";
  std::string loadName = "lateral displacement";
};

inline std::string recorderJson(const Rec& r, std::size_t i) {
  std::string nodes;
  for (std::size_t k = 0; k < r.nodes.size(); ++k) nodes += (k ? ", " : "") + std::to_string(r.nodes[k]);
  return "{\"file\": \"" + r.file + "\", \"edp\": \"e\", \"type\": \"" + r.type + "\", \"loadName\": \"" + r.loadName +
         "\", \"response\": \"" + r.response + "\", \"position\": " + r.position + ", \"path\": \"" + r.response +
         ".positions[" + std::to_string(i) + "]\", \"quantity\": \"" + r.quantity +
         "\", \"dof\": " + std::to_string(r.dof) + ", \"nodes\": [" + nodes + "]}";
}

/// A manifest of one event of the given steps and recorders.
inline std::string manifestJson(long long steps, const std::vector<Rec>& recorders,
                                const std::string& name = "cyclic") {
  std::string list;
  for (std::size_t i = 0; i < recorders.size(); ++i) list += (i ? ", " : "") + recorderJson(recorders[i], i);
  return "{\"script\": \"model.tcl\", \"units\": {\"force\": \"kip\", \"length\": \"in\", \"time\": \"s\"},"
         " \"events\": [{\"name\": \"" +
         name + "\", \"index\": 0, \"steps\": " + std::to_string(steps) + ", \"recorders\": [" + list + "]}]}";
}

/// A manifest read and its run directory read into results.
struct Computed {
  resultsjson::JsonPtr document;
  Manifest manifest;
  Results results;
  Diagnostics diag;
};

inline void compute(Computed& run, const std::string& manifestText, const std::string& runDirectory) {
  run.document = parse(manifestText);
  readManifest(run.document.get(), "manifest.json", run.manifest, run.diag);
  if (!run.diag.failed()) computeResults(run.manifest, runDirectory, run.results, run.diag);
}

inline void computeFile(Computed& run, const std::string& manifestFile, const std::string& runDirectory) {
  compute(run, readFile(manifestFile), runDirectory);
}

struct Exec {
  int status = -1;  // exit status, or -1 when the program died of a signal
  std::string out;
  std::string err;
};

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

/// The command line of wallresults with the arguments, each quoted.
inline std::string commandLine(const std::vector<std::string>& args) {
  std::string line = WALLRESULTS_EXE;
  for (const std::string& a : args) line += " " + quoted(a);
  return line;
}

/// Runs a shell command line in directory cwd ("" for the current one),
/// with standard output and error captured in dir (text such as
/// "{ a; b; }" or "a | b" groups several commands).
inline Exec shell(std::string line, const std::string& dir, const std::string& cwd = "") {
  char here[4096];
  const std::string base = getcwd(here, sizeof here) ? std::string(here) + "/" : std::string();
  const std::string out = base + dir + "/stdout.txt", err = base + dir + "/stderr.txt";
  if (!cwd.empty()) line = "cd " + quoted(cwd) + " && " + line;
  const int raw = std::system((line + " >'" + out + "' 2>'" + err + "'").c_str());
  Exec run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readFile(out);
  run.err = readFile(err);
  return run;
}

/// Runs wallresults with the arguments (each quoted) in directory cwd
/// ("" for the current one), output captured in dir.
inline Exec wallresults(const std::vector<std::string>& args, const std::string& dir, const std::string& cwd = "") {
  return shell(commandLine(args), dir, cwd);
}

/// Number of times needle occurs in text.
inline std::size_t count(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

}  // namespace resultstest

#endif
