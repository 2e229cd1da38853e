// wallresults: turns the recorder files of an OpenSees run of a continuum
// script into demand-parameter values (a results document) and a picture
// of their histories, following the recorder manifest that wallscript
// writes beside the script.
//
// Exit status: 0 both outputs written, 1 bad input or a failed write,
// 2 wrong command line.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Manifest.h"
#include "OutputFile.h"
#include "Plot.h"
#include "Results.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

namespace {

const char* const usageLine = "usage: wallresults fileNameManifest runDirectory fileNameResults fileNameSVG";

int usageError(const char* why) {
  std::fprintf(stderr, "wallresults: error: %s\n%s\n", why, usageLine);
  return 2;
}

// Two names of one file: the same text, or the same device and inode.
bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void checkRunDirectory(const std::string& dir, Diagnostics& diag) {
  struct stat info;
  if (stat(dir.c_str(), &info) != 0) diag.error(dir, "", std::string("cannot open the run directory: ") + std::strerror(errno));
  else if (!S_ISDIR(info.st_mode)) diag.error(dir, "", "the run directory is not a directory");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::printf("%s\n", usageLine);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("wallresults %s\n", WALL_VERSION);
    return 0;
  }
  if (argc != 5) return usageError("wrong number of arguments");
  const std::string manifestFile = argv[1], runDirectory = argv[2], resultsFile = argv[3], svgFile = argv[4];
  if (sameFile(resultsFile, svgFile) || sameFile(resultsFile, manifestFile) || sameFile(svgFile, manifestFile))
    return usageError("the manifest, the results document and the picture must be three different files");

  Diagnostics diag;
  Manifest manifest;
  std::string err;
  {
    const resultsjson::JsonPtr document = resultsjson::loadFile(manifestFile, err);
    if (!document) diag.error(manifestFile, "", "cannot read the JSON document: " + err);
    else readManifest(document.get(), manifestFile, manifest, diag);
  }
  if (!diag.failed()) checkRunDirectory(runDirectory, diag);
  Results results;
  if (!diag.failed()) computeResults(manifest, runDirectory, results, diag);
  diag.print();
  if (diag.failed()) return 1;

  // Both outputs are written before either is put in place: a failure
  // leaves both existing files as they were.
  OutputFile resultsOut(resultsFile), svgOut(svgFile);
  if (!resultsOut.write(resultsText(results, manifest, manifestFile, runDirectory), err) ||
      !svgOut.write(drawResults(results, manifest, manifestFile, runDirectory), err) ||
      !resultsOut.putInPlace(err) || !svgOut.putInPlace(err)) {
    std::fprintf(stderr, "wallresults: error: %s\n", err.c_str());
    return 1;
  }
  std::printf("results written to %s\nSVG picture written to %s\n", resultsFile.c_str(), svgFile.c_str());
  return 0;
}
