#ifndef TESTS_WALLRESULTS_SUPPORT_H
#define TESTS_WALLRESULTS_SUPPORT_H

// Shared pieces of the wallresults tests: the files and runs of every suite
// (tests/tools/test_files.h), running the program, reading a manifest (and
// node elevations) into results.

#include <cstdio>
#include <string>
#include <vector>

#include "ComputeResults.h"
#include "Diagnostics.h"
#include "JsonRead.h"
#include "Manifest.h"
#include "NodeElevations.h"
#include "Results.h"
#include "ResultsJson.h"
#include "test_files.h"

namespace resultstest {

using testfiles::count;
using testfiles::dirEntries;
using testfiles::exists;
using testfiles::kindOf;
using testfiles::linkText;
using testfiles::quoted;
using testfiles::readFile;
using testfiles::scratchDir;
using testfiles::shell;
using testfiles::treeOf;
using testfiles::writeFile;
/// A finished run; not named Run, which every GoogleTest test has as a member.
using Exec = testfiles::Run;

inline std::string data(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

/// Compares text with a golden file (WALL_UPDATE_GOLDEN rewrites it).
using testfiles::golden;

inline std::string joined(const Diagnostics& diag) {
  std::string text;
  for (const std::string& line : diag.lines()) text += line + "\n";
  return text;
}

inline jsonread::JsonPtr parse(const std::string& text) {
  json_error_t error;
  json_t* v = json_loads(text.c_str(), 0, &error);
  if (!v) std::fprintf(stderr, "bad test JSON: %s\n%s\n", error.text, text.c_str());
  return jsonread::JsonPtr(v);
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

/// A manifest of one event of the given steps and recorders, naming the
/// step log stepLog ("" for none, as an older manifest).
inline std::string manifestJson(long long steps, const std::vector<Rec>& recorders, const std::string& name = "cyclic",
                                const std::string& stepLog = "") {
  std::string list;
  for (std::size_t i = 0; i < recorders.size(); ++i) list += (i ? ", " : "") + recorderJson(recorders[i], i);
  const std::string log = stepLog.empty() ? "" : ", \"stepLog\": \"" + stepLog + "\"";
  return "{\"script\": \"model.tcl\", \"units\": {\"force\": \"kip\", \"length\": \"in\", \"time\": \"s\"},"
         " \"events\": [{\"name\": \"" +
         name + "\", \"index\": 0, \"steps\": " + std::to_string(steps) + log + ", \"recorders\": [" + list + "]}]}";
}

/// What reading the manifest text as m.json says, a line each.
inline std::string manifestFaults(const std::string& document) {
  const jsonread::JsonPtr doc = parse(document);
  Manifest manifest;
  Diagnostics diag;
  readManifest(doc.get(), "m.json", manifest, diag);
  return joined(diag);
}

/// Reads the manifest file into m (as manifest.json); what that says, a line each.
inline std::string readManifestFile(const std::string& file, Manifest& m) {
  const jsonread::JsonPtr doc = parse(readFile(file));
  Diagnostics diag;
  readManifest(doc.get(), "manifest.json", m, diag);
  return joined(diag);
}

/// A manifest read and its run directory read into results.
struct Computed {
  jsonread::JsonPtr document;
  Manifest manifest;
  Results results;
  Diagnostics diag;
};

/// With nodes, the drift heights from those node elevations.
inline void compute(Computed& run, const std::string& manifestText, const std::string& runDirectory,
                    const NodeElevations* nodes = nullptr) {
  run.document = parse(manifestText);
  readManifest(run.document.get(), "manifest.json", run.manifest, run.diag);
  if (!run.diag.failed()) computeResults(run.manifest, runDirectory, run.results, run.diag, nodes);
}

inline void computeFile(Computed& run, const std::string& manifestFile, const std::string& runDirectory,
                        const NodeElevations* nodes = nullptr) {
  compute(run, readFile(manifestFile), runDirectory, nodes);
}

/// An event of `steps` steps recording "d" (rows 1, 2, ... of one node) in
/// dir, its step log steps.0.log of the text log (none for nullptr).
inline void computeLogged(Computed& run, const std::string& dir, long long steps, const char* log, std::size_t rows,
                          const char* position) {
  std::remove((dir + "/steps.0.log").c_str());
  if (log) writeFile(dir + "/steps.0.log", log);
  std::string text;
  for (std::size_t i = 0; i < rows; ++i) text += std::to_string(i + 1) + "\n";
  writeFile(dir + "/d", text);
  compute(run, manifestJson(steps, {{"d", "disp", 1, position, {1}}}, "cyclic", "steps.0.log"), dir);
}

/// The node elevations of the small SAM document (data/small/sam.json).
inline NodeElevations smallNodes() {
  NodeElevations nodes;
  Diagnostics diag;
  const jsonread::JsonPtr sam = parse(readFile(data("small/sam.json")));
  readNodeElevations(sam.get(), "sam.json", nodes, diag);
  return nodes;
}

/// The command line of wallresults with the arguments, each quoted.
inline std::string commandLine(const std::vector<std::string>& args) {
  std::string line = WALLRESULTS_EXE;
  for (const std::string& a : args) line += " " + quoted(a);
  return line;
}

/// Runs wallresults with the arguments (each quoted) in directory cwd
/// ("" for the current one), output captured in dir.
inline Exec wallresults(const std::vector<std::string>& args, const std::string& dir, const std::string& cwd = "") {
  return shell(commandLine(args), dir, cwd);
}

}  // namespace resultstest

#endif
