// wallresults: turns the recorder files and step logs of an OpenSees run of
// a continuum script into demand-parameter values (a results document) and
// a picture of their histories, following the recorder manifest that
// wallscript writes beside the script. The SAM document the script was
// written from, when given, adds the drift ratio.
//
// One road: the command line is checked, the manifest (and the SAM
// document) is loaded once and read, the step logs and recorder files of
// the run directory are read into the results, and both outputs are made
// from those and written. Exit statuses: ExitStatus in Diagnostics.h.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "ComputeResults.h"
#include "Diagnostics.h"
#include "JsonRead.h"
#include "Manifest.h"
#include "NodeElevations.h"
#include "OutputFile.h"
#include "Plot.h"
#include "Results.h"
#include "ResultsJson.h"
#include "SameFile.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

namespace {

const char* const usageLine =
    "usage: wallresults fileNameManifest runDirectory fileNameResults fileNameSVG [fileNameSAM]";

const char* const helpText =
    "  fileNameManifest  the recorder manifest that wallscript writes beside the script (<script>.recorders.json)\n"
    "  runDirectory      the directory OpenSees ran the script in, which holds its recorder files and step logs\n"
    "  fileNameResults   the results document to write (JSON)\n"
    "  fileNameSVG       the SVG picture of the histories to write\n"
    "  [fileNameSAM]     optional: the SAM document the script was written from, for the roof drift ratio\n";

// The three files must differ, or one output would replace the manifest or
// the other output: two names of one file count as one (SameFile.h). Both
// outputs may go to one character device (/dev/null for a run that only
// checks), which replaces nothing.
bool threeFiles(const std::string& manifest, const std::string& results, const std::string& svg) {
  return !samefile::replaces(svg, results) && !samefile::replaces(results, manifest) &&
         !samefile::replaces(svg, manifest);
}

jsonread::JsonPtr load(const std::string& file, Diagnostics& diag) {
  jsonread::LoadError err;
  jsonread::JsonPtr doc = jsonread::loadFile(file, &err);
  if (!doc) diag.error(file, "", "cannot read the JSON document: " + err.reason());
  return doc;
}

void checkRunDirectory(const std::string& dir, Diagnostics& diag) {
  struct stat info;
  if (stat(dir.c_str(), &info) != 0)
    diag.error(dir, "", std::string("cannot open the run directory: ") + std::strerror(errno));
  else if (!S_ISDIR(info.st_mode))
    diag.error(dir, "", "the run directory is not a directory");
}

// A run directory that holds none of the recorder files of the manifest is
// the wrong one (or OpenSees never ran there): one error in place of a
// "missing" per file. When some are there, each missing one stays a warning
// of the run it belongs to.
void checkRecorderFilesThere(const Manifest& manifest, const std::string& dir, Diagnostics& diag) {
  std::set<std::string> files;
  for (const ManifestEvent& event : manifest.events)
    for (const Recorder& recorder : event.recorders) files.insert(recorderPath(dir, recorder.file));
  if (files.empty()) return;
  for (const std::string& file : files) {
    struct stat info;
    if (stat(file.c_str(), &info) == 0 || errno != ENOENT) return;
  }
  const std::string where = ": is it the directory OpenSees ran the script in?";
  diag.error(dir, "",
             files.size() == 1 ? "the recorder file of the manifest is not in the run directory" + where
                               : "none of the " + std::to_string(files.size()) +
                                     " recorder files of the manifest is in the run directory" + where);
}

// Both outputs are written before either is put in place: a failure leaves
// both existing files as they were.
bool writeOutputs(const std::string& resultsFile, const std::string& resultsText, const std::string& svgFile,
                  const std::string& svgText, Diagnostics& diag) {
  OutputFile resultsOut(resultsFile), svgOut(svgFile);
  resultsOut.stream() << resultsText;
  svgOut.stream() << svgText;
  std::string err;
  if (commitTogether({&resultsOut, &svgOut}, &err)) return true;
  diag.error(err);
  return false;
}

/// The command line of a run.
struct Arguments {
  std::string manifestFile;
  std::string runDirectory;
  std::string resultsFile;
  std::string svgFile;
  std::string samFile;  // "" when not given
};

/// False when the process ends here, with *status: help, version, or a
/// wrong command line (named on standard error, with the usage line),
/// an output that would replace an input or the other output among them.
bool readCommandLine(int argc, char** argv, Arguments* args, int* status) {
  *status = kExitSuccess;
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::printf("%s\n%s", usageLine, helpText);
    return false;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("wallresults %s\n", WALL_VERSION);
    return false;
  }
  Diagnostics diag;
  if (argc != 5 && argc != 6)
    diag.commandLineError("wrong number of arguments", usageLine);
  else if (!threeFiles(argv[1], argv[3], argv[4]))
    diag.commandLineError("the manifest, the results document and the picture must be three different files",
                          usageLine);
  else if (argc == 6 && (samefile::replaces(argv[3], argv[5]) || samefile::replaces(argv[4], argv[5])))
    diag.commandLineError("the SAM document must be another file than the results document and the picture", usageLine);
  if (diag.failed()) {
    diag.print();
    *status = diag.exitStatus();
    return false;
  }
  args->manifestFile = argv[1];
  args->runDirectory = argv[2];
  args->resultsFile = argv[3];
  args->svgFile = argv[4];
  args->samFile = argc == 6 ? argv[5] : "";
  return true;
}

/// Load, read, compute, write; the exit status of the run.
int readResults(const Arguments& args) {
  Diagnostics diag;
  const jsonread::JsonPtr document = load(args.manifestFile, diag);
  Manifest manifest;
  if (!diag.failed()) readManifest(document.get(), args.manifestFile, manifest, diag);
  NodeElevations nodes;
  if (!args.samFile.empty()) {
    const jsonread::JsonPtr sam = load(args.samFile, diag);
    if (sam) readNodeElevations(sam.get(), args.samFile, nodes, diag);
  }
  if (!diag.failed()) checkRunDirectory(args.runDirectory, diag);
  if (!diag.failed()) checkRecorderFilesThere(manifest, args.runDirectory, diag);
  Results results;
  if (!diag.failed())
    computeResults(manifest, args.runDirectory, results, diag, args.samFile.empty() ? nullptr : &nodes);
  diag.print();
  if (diag.failed()) return diag.exitStatus();

  if (writeOutputs(args.resultsFile, resultsText(results, manifest, args.manifestFile, args.runDirectory), args.svgFile,
                   drawResults(results, manifest, args.manifestFile, args.runDirectory), diag))
    std::printf("results written to %s\nSVG picture written to %s\n", args.resultsFile.c_str(), args.svgFile.c_str());
  diag.print();
  return diag.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  int status = kExitSuccess;
  if (!readCommandLine(argc, argv, &args, &status)) return status;
  return readResults(args);
}
