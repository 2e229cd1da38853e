// wallview: draws a SAM document (continuum or beam-column model) as an SVG
// picture, with the nodes that an EVENT and an EDP document load, hold and
// record when they are given, and the wall names of the BIM document the
// model was meshed from when that is given (--bim).
//
// One road: the command line is checked, each document is loaded once and
// read into the model, the markers and the wall names, the picture is drawn
// from those and written. Exit statuses: ExitStatus in Diagnostics.h.

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "Diagnostics.h"
#include "JsonRead.h"
#include "Markers.h"
#include "OutputFile.h"
#include "Picture.h"
#include "SamModel.h"
#include "SameFile.h"
#include "WallNames.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

// The parsed SAM document, handed over just before main returns and never
// freed: the process ends right after the picture, and releasing a parsed
// model of hundreds of thousands of values block by block would only cost
// time (half the run of a 250,000-element model). This pointer keeps the
// document reachable, so the leak checker stays quiet.
json_t* keptUntilExit = nullptr;

namespace {

const char* const usageLine =
    "usage: wallview [--bim fileNameBIM] [--manifest fileNameManifest] fileNameSAM fileNameSVG [fileNameEVENT "
    "[fileNameEDP]]";

const char* const helpText =
    "  --bim fileNameBIM  optional: the BIM document the SAM document was meshed from, whose wall names are drawn\n"
    "  --manifest fileNameManifest  optional: wallscript's recorder manifest, whose recorders' nodes are marked\n"
    "  fileNameSAM        the SAM document to draw: a continuum model from wallmesh or a beam-column model\n"
    "  fileNameSVG        the SVG picture to write\n"
    "  fileNameEVENT      optional: an EVENT document, whose loaded and prescribed nodes are marked\n"
    "  fileNameEDP        optional: an EDP document, whose recorded nodes are marked\n";

jsonread::JsonPtr load(const std::string& file, Diagnostics& diag) {
  jsonread::LoadError err;
  jsonread::JsonPtr doc = jsonread::loadFile(file, &err);
  if (!doc)
    diag.error(file, "", "cannot read the JSON document: " + err.reason());
  else if (!json_is_object(doc.get()))
    diag.error(file, "", "expected a JSON object at the top level");
  return doc;
}

/// The command line of a run.
struct Arguments {
  bool withBim = false;       // --bim fileNameBIM
  bool withManifest = false;  // --manifest fileNameManifest
  int documents = 0;          // the SAM document, the picture, and the EVENT and EDP documents given
  std::string bimFile;
  std::string manifestFile;
  std::string samFile;
  std::string svgFile;
  std::string eventFile;
  std::string edpFile;
};

/// False when the process ends here, with *status: help, version, or a
/// wrong command line (named on standard error, with the usage line),
/// a picture that would replace a document it is drawn from among them.
bool readCommandLine(int argc, char** argv, Arguments* args, int* status) {
  *status = kExitSuccess;
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::printf("%s\n%s", usageLine, helpText);
    return false;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("wallview %s\n", WALL_VERSION);
    return false;
  }
  Diagnostics diag;
  // The option comes before the documents, so that these keep their places.
  args->withBim = argc > 1 && std::strcmp(argv[1], "--bim") == 0;
  int first = args->withBim ? 3 : 1;
  if (args->withBim && argc == 2) diag.commandLineError("--bim needs a file name", usageLine);
  if (args->withBim && argc > 3 && std::strcmp(argv[3], "--bim") == 0)
    diag.commandLineError("--bim given twice", usageLine);
  args->withManifest = !diag.failed() && argc > first && std::strcmp(argv[first], "--manifest") == 0;
  if (args->withManifest && argc == first + 1) diag.commandLineError("--manifest needs a file name", usageLine);
  args->manifestFile = args->withManifest && argc > first + 1 ? argv[first + 1] : "";
  if (args->withManifest) first += 2;
  args->documents = argc - first;
  if (!diag.failed() && (args->documents < 2 || args->documents > 4))
    diag.commandLineError("wrong number of arguments", usageLine);
  if (!diag.failed()) {
    args->bimFile = args->withBim ? argv[2] : "";
    args->samFile = argv[first];
    args->svgFile = argv[first + 1];
    args->eventFile = args->documents > 2 ? argv[first + 2] : "";
    args->edpFile = args->documents > 3 ? argv[first + 3] : "";
    // The picture must not replace a document it is drawn from.
    const std::pair<const char*, std::string> inputs[] = {{"the BIM document", args->bimFile},
                                                          {"the manifest", args->manifestFile},
                                                          {"the SAM document", args->samFile},
                                                          {"the EVENT document", args->eventFile},
                                                          {"the EDP document", args->edpFile}};
    for (const auto& input : inputs)
      if (!input.second.empty() && !diag.failed() && samefile::replaces(args->svgFile, input.second))
        diag.commandLineError(args->svgFile + ": the picture to write is " + input.first + " " + input.second +
                                  ": an output must be another file",
                              usageLine);
  }
  if (!diag.failed()) return true;
  diag.print();
  *status = diag.exitStatus();
  return false;
}

/// Load, read, draw, write; the exit status of the run.
int drawModel(const Arguments& args) {
  Diagnostics diag;
  const jsonread::JsonPtr bim = args.withBim ? load(args.bimFile, diag) : nullptr;
  jsonread::JsonPtr sam = load(args.samFile, diag);
  const jsonread::JsonPtr event = args.documents > 2 ? load(args.eventFile, diag) : nullptr;
  const jsonread::JsonPtr edp = args.documents > 3 ? load(args.edpFile, diag) : nullptr;
  const jsonread::JsonPtr manifest = args.withManifest ? load(args.manifestFile, diag) : nullptr;
  SamModel model;
  if (!diag.failed()) readSamModel(sam.get(), args.samFile, model, diag);

  Markers markers;
  const bool withMarkers = args.documents > 2 && !model.beamColumn;
  if (!diag.failed() && withMarkers)
    readMarkers(model, event.get(), args.eventFile, edp.get(), args.edpFile, markers, diag);
  if (!diag.failed() && withMarkers && args.withManifest)
    readManifest(model, manifest.get(), args.manifestFile, markers, diag);
  if (!diag.failed() && args.documents > 2 && model.beamColumn)
    diag.warning(args.eventFile, "", "a beam-column model has no node mapping: the loading is not drawn");
  WallNames names;
  const bool withNames = args.withBim && !model.beamColumn;
  if (!diag.failed() && withNames) readWallNames(model, bim.get(), args.bimFile, names, diag);
  if (!diag.failed() && args.withBim && model.beamColumn)
    diag.warning(args.bimFile, "", "a beam-column model has no node mapping: the wall names are not drawn");
  diag.print();
  if (diag.failed()) return diag.exitStatus();

  std::string err;
  OutputFile svg(args.svgFile);
  svg.stream() << drawPicture(model, withMarkers ? &markers : nullptr, withNames ? &names : nullptr, args.samFile);
  if (svg.commit(&err))
    std::printf("SVG picture written to %s\n", args.svgFile.c_str());
  else
    diag.error(err);
  diag.print();
  keptUntilExit = sam.release();
  return diag.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  int status = kExitSuccess;
  if (!readCommandLine(argc, argv, &args, &status)) return status;
  return drawModel(args);
}
