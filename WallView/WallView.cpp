// wallview: draws a SAM document (continuum or beam-column model) as an SVG
// picture, with the nodes that an EVENT and an EDP document load, hold and
// record when they are given.
//
// Exit status: 0 picture written, 1 bad input or a failed write, 2 wrong
// command line.

#include <cstdio>
#include <cstring>
#include <string>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Markers.h"
#include "OutputFile.h"
#include "Picture.h"
#include "SamModel.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

// The parsed SAM document, kept to the end of the process (see main). It has
// external linkage so that the store into it cannot be optimised away, which
// keeps the document reachable for leak checkers.
extern json_t* keptDocument;
json_t* keptDocument = nullptr;

namespace {

const char* const usageLine = "usage: wallview fileNameSAM fileNameSVG [fileNameEVENT [fileNameEDP]]";

viewjson::JsonPtr load(const std::string& file, Diagnostics& diag) {
  std::string err;
  viewjson::JsonPtr doc = viewjson::loadFile(file, err);
  if (!doc) diag.error(file, "", "cannot read the JSON document: " + err);
  else if (!json_is_object(doc.get())) diag.error(file, "", "expected a JSON object at the top level");
  return doc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::printf("%s\n", usageLine);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("wallview %s\n", WALL_VERSION);
    return 0;
  }
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "wallview: error: wrong number of arguments\n%s\n", usageLine);
    return 2;
  }
  const std::string samFile = argv[1], svgFile = argv[2];
  const std::string eventFile = argc > 3 ? argv[3] : "", edpFile = argc > 4 ? argv[4] : "";

  Diagnostics diag;
  viewjson::JsonPtr sam = load(samFile, diag);
  const viewjson::JsonPtr event = argc > 3 ? load(eventFile, diag) : nullptr;
  const viewjson::JsonPtr edp = argc > 4 ? load(edpFile, diag) : nullptr;
  SamModel model;
  if (!diag.failed()) readSamModel(sam.get(), samFile, model, diag);

  Markers markers;
  const bool withMarkers = argc > 3 && !model.beamColumn;
  if (!diag.failed() && withMarkers) readMarkers(model, event.get(), eventFile, edp.get(), edpFile, markers, diag);
  if (!diag.failed() && argc > 3 && model.beamColumn)
    diag.warning(eventFile, "", "a beam-column model has no node mapping: the loading is not drawn");
  diag.print();
  if (diag.failed()) return 1;

  // The process ends right after the picture: releasing a parsed model of
  // hundreds of thousands of values would only cost time (half the run of a
  // 250,000-element model). The document stays reachable, so leak checkers
  // do not count it.
  keptDocument = sam.release();
  std::string err;
  if (!writeWhole(svgFile, drawPicture(model, withMarkers ? &markers : nullptr, samFile), err)) {
    std::fprintf(stderr, "wallview: error: %s: %s\n", svgFile.c_str(), err.c_str());
    return 1;
  }
  std::printf("SVG picture written to %s\n", svgFile.c_str());
  return 0;
}
