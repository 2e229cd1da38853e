// wallscript: writes the OpenSees Tcl input of a shear-wall model from its
// BIM, SAM, EVENT and EDP documents. A continuum model (the kind wallmesh
// writes) becomes one script; a beam-column model a directory of scripts.
//
// Exit status: 0 done, 1 bad input or a failed write, 2 wrong command line.

#include <cstring>
#include <iostream>
#include <string>

#include "OpenSeesTclBuilder.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

namespace {
const char* const usageLine =
    "ERROR: correct usage: wallscript fileNameBIM fileNameSAM fileNameEVENT filenameEDP TCLdir";
}

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::cout << usageLine << "\n";
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "wallscript " << WALL_VERSION << "\n";
    return 0;
  }
  if (argc != 6 && argc != 7) {
    std::cout << "HELLO\n" << usageLine << "\n";
    return 2;
  }

  // The process ends right after the run: releasing the parsed documents
  // (hundreds of thousands of JSON values for a large model) would only cost
  // time. The builder stays reachable, so leak checkers do not count it.
  static OpenSeesTclBuilder* const theBuilder = new OpenSeesTclBuilder;
  OpenSeesTclBuilder& builder = *theBuilder;
  const std::string type = builder.getModelType(argv[2]);
  std::cout << "Model type: " << type << std::endl;
  int status;
  if (type == "beamcolumn") {
    status = builder.createInputFileBeamColumn(argv[1], argv[2], argv[3], argv[4], argv[5]);
  } else if (argc == 6) {
    status = builder.createInputFile(argv[1], argv[2], argv[3], argv[4], argv[5]);
  } else {
    status = builder.createInputFile(argv[1], argv[2], argv[3], argv[4], argv[5], argv[6]);
  }
  return status == 0 ? 0 : 1;
}
