// wallmesh: reads a BIM document and writes its SAM document.
//
//   wallmesh [--strict] fileNameBIM fileNameSAM nL nH beta An Ap Bn
//
// The one road of a run: check the command line, load the BIM document
// once, read it into the model, build the SAM document from the model,
// write it. Each step hands the next what it made; nothing else is shared.

#include "ConcreteShearWall.h"
#include "Diagnostics.h"
#include "ExitStatus.h"
#include "FixedTexts.h"
#include "JsonRead.h"
#include "JsonWrite.h"
#include "OutputFile.h"
#include "SameFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

/// Everything one run holds: its diagnostics, the parsed BIM document, the
/// model read from it and the SAM document built from the model.
struct Run {
  Diagnostics diag;
  jsonread::JsonPtr bim;
  ConcreteShearWall model{diag};
  jsonread::JsonPtr sam;
};

// The run is deliberately never freed: releasing a SAM document and a model
// of hundreds of thousands of nodes and elements block by block at exit
// only costs time. This pointer keeps it reachable, so the leak checker
// stays quiet.
Run* keptUntilExit = nullptr;

namespace {

/// The command line of a run.
struct Arguments {
  std::string bimFile;
  std::string samFile;
  MeshRequest mesh;
  double concrete[4] = {0.0, 0.0, 0.0, 0.0};  // beta, An, Ap, Bn
  bool strict = false;                        // --strict: every warning an input error
};

/// What --help prints after the usage line: one line per argument.
const char* const kArgumentHelp =
    "  fileNameBIM  the BIM document to read\n"
    "  fileNameSAM  the SAM document to write (a link is followed; a device or FIFO is written directly)\n"
    "  nL           web element columns per wall, a decimal integer; 0 or less: computed\n"
    "  nH           element rows per wall, a decimal integer; 0 or less: computed\n"
    "  beta         parameter beta of the concrete damage model, a finite decimal number\n"
    "  An           parameter An of the concrete damage model, a finite decimal number\n"
    "  Ap           parameter Ap of the concrete damage model, a finite decimal number\n"
    "  Bn           parameter Bn of the concrete damage model, a finite decimal number\n"
    "  --strict     (anywhere on the line) every warning is an error: exit status 1, no SAM document written\n";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Skips the digits at `*p`; false when there is none.
bool skipDigits(const char** p) {
  const char* start = *p;
  while (isDigit(**p)) ++*p;
  return *p != start;
}

/// A whole argument of an optional sign and decimal digits, nothing else.
/// Values past 32 bits are held at the nearest 32-bit bound.
bool countArgument(const char* name, const char* text, int32_t* value, Diagnostics& diag) {
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  if (!skipDigits(&p) || *p != '\0') {
    diag.error(std::string(name) + ": not a decimal integer: \"" + text + "\"");
    return false;
  }
  // Sign and digits only: what leadingInt refuses is past 32 bits.
  if (!jsonread::leadingInt(text, *value))
    *value = *text == '-' ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  return true;
}

/// A whole argument that is a decimal number (sign, digits with an
/// optional point, optional exponent) of finite value.
bool realArgument(const char* name, const char* text, double* value, Diagnostics& diag) {
  char* end = nullptr;
  *value = std::strtod(text, &end);
  if (*text != '\0' && *end == '\0' && !std::isfinite(*value)) {
    diag.error(std::string(name) + ": not a finite number: \"" + text + "\"");
    return false;
  }
  const char* p = text;
  if (*p == '+' || *p == '-') ++p;
  const bool whole = skipDigits(&p);
  bool fraction = false;
  if (*p == '.') {
    ++p;
    fraction = skipDigits(&p);
  }
  bool valid = whole || fraction;
  if (valid && (*p == 'e' || *p == 'E')) {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    valid = skipDigits(&p);
  }
  if (valid && *p == '\0') return true;
  diag.error(std::string(name) + ": not a decimal number: \"" + text + "\"");
  return false;
}

/// False when the process ends here, with `*status`: help, version, a
/// wrong argument count (the usage line on standard output), a bad number
/// or a SAM path that names the BIM document (each named on standard error).
bool readCommandLine(int argc, char** argv, Arguments* args, int* status) {
  *status = kExitSuccess;
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::cout << fixedtext::kUsage << "\n" << kArgumentHelp << std::flush;
    return false;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "wallmesh " << WALL_VERSION << std::endl;
    return false;
  }
  *status = kExitUsage;
  // --strict may stand anywhere; the eight arguments keep their order.
  std::vector<char*> positional;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--strict") == 0)
      args->strict = true;
    else
      positional.push_back(argv[i]);
  }
  if (positional.size() != 8) {
    std::cout << fixedtext::kUsage << std::endl;
    return false;
  }
  Diagnostics diag;
  args->bimFile = positional[0];
  args->samFile = positional[1];
  bool valid = countArgument("nL", positional[2], &args->mesh.nL, diag);
  valid = countArgument("nH", positional[3], &args->mesh.nH, diag) && valid;
  const char* names[4] = {"beta", "An", "Ap", "Bn"};
  for (int i = 0; i < 4; ++i) valid = realArgument(names[i], positional[4 + i], &args->concrete[i], diag) && valid;
  if (replacesInput(args->bimFile, args->samFile)) {
    diag.error("fileNameSAM: \"" + args->samFile + "\" is the same file as fileNameBIM \"" + args->bimFile +
               "\"; the SAM document would replace the BIM document");
    valid = false;
  }
  if (!valid) return false;
  *status = kExitSuccess;
  return true;
}

/// The exit status of a run that writes nothing; under --strict, the line
/// that says so when warnings failed it.
int failedRun(const Arguments& args, Run& run) {
  const int warnings = run.diag.strictFailures();
  if (warnings > 0)
    run.diag.error(args.bimFile, "",
                   "--strict: the document gives " + std::to_string(warnings) +
                       (warnings == 1 ? " warning" : " warnings") + "; no SAM document is written");
  return run.diag.exitStatus();
}

/// Load, read, build, write; the exit status of the run.
int meshBuilding(const Arguments& args, Run& run) {
  jsonread::LoadError loadError;
  run.bim = jsonread::loadFile(args.bimFile, &loadError);
  if (!run.bim) {
    run.diag.error(loadError.message(args.bimFile));
    return kExitBadInput;
  }
  run.diag.setStrict(args.strict);
  run.model.initConcrete(args.concrete[0], args.concrete[1], args.concrete[2], args.concrete[3]);
  if (!run.model.readBIM(run.bim.get(), args.bimFile)) return failedRun(args, run);
  run.sam = run.model.buildSAM(args.mesh);
  if (!run.sam) {
    run.diag.error(args.samFile, "", "out of memory while building the SAM document");
    return kExitBadInput;
  }
  if (run.diag.failed()) return failedRun(args, run);
  OutputFile out(args.samFile);
  if (!jsonDump(run.sam.get(), out.stream())) {
    run.diag.error(args.samFile, "", "out of memory while writing the SAM document");
    return kExitBadInput;
  }
  std::string err;
  if (!out.commit(&err)) {
    run.diag.error(err);
    return kExitBadInput;
  }
  std::cout << fixedtext::kSuccess << std::endl;
  return kExitSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  int status = kExitSuccess;
  if (!readCommandLine(argc, argv, &args, &status)) return status;
  Run* run = new Run();
  status = meshBuilding(args, *run);
  keptUntilExit = run;
  return status;
}
