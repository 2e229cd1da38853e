// wallscript: writes the OpenSees Tcl input of a shear-wall model from its
// BIM, SAM, EVENT and EDP documents. A continuum model (the kind wallmesh
// writes) becomes one script; a beam-column model a directory of scripts.
//
// The road of a run: the command line is checked, the SAM document is read
// and tells the kind of model, the other documents that kind needs are read
// (each once), and the writer of that kind is handed the parsed documents.

#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "BeamColumn.h"
#include "ContinuumScript.h"
#include "Diagnostics.h"
#include "DocumentChecks.h"
#include "Documents.h"
#include "FixedTexts.h"
#include "ModelEntries.h"
#include "SameFile.h"

#ifndef WALL_VERSION
#define WALL_VERSION "unknown"
#endif

// The documents of the run, deliberately not freed: releasing a large model
// value by value at exit only costs time. The pointer keeps them reachable,
// so the leak checker stays quiet; it has external linkage so that the
// compiler cannot drop the store that hands them over.
extern Documents* keptUntilExit;
Documents* keptUntilExit = nullptr;

namespace {

/// The command line of a run.
struct Arguments {
  std::string bimFile;
  std::string samFile;
  std::string eventFile;
  std::string edpFile;
  std::string output;       // TCLdir: the script, or the directory of a beam-column model
  bool modelAtTop = false;  // a sixth argument: the continuum model is at the top level of the SAM document
  bool strict = false;      // --strict: every warning an error
};

void printHelp() {
  std::cout << fixedtext::usage << "\n"
            << "  fileNameBIM    the BIM document (the building)\n"
            << "  fileNameSAM    the SAM document (the structural analysis model, as wallmesh writes it)\n"
            << "  fileNameEVENT  the EVENT document (the loading)\n"
            << "  filenameEDP    the EDP document (the responses to record)\n"
            << "  TCLdir         the script to write (continuum model) or the directory to write "
               "(beam-column model)\n"
            << "  [sixth]        optional, any text: the continuum model is at the top level of the SAM document\n"
            << "  --strict       anywhere on the line: every warning is an error (exit 1, nothing written)\n";
}

/// What a run writes for a model of that type at the output path: what
/// each is, and where; the output directory of a beam-column model first.
std::vector<std::pair<std::string, std::string>> outputsOf(const std::string& type, const std::string& out) {
  if (type == "beamcolumn")
    return {{"the output directory", out},
            {"the driver script", out + "/wallDriver.tcl"},
            {"the geometry script", out + "/staticFiles/modelGeometry.tcl"},
            {"the material script", out + "/staticFiles/modelMaterial.tcl"}};
  return {{"the script", out}, {"the recorder manifest", out + ".recorders.json"}};
}

/// An output that would replace a document of the run, or an earlier
/// output, is an error of diag: a mistake of the command line, found before
/// anything else is read.
void checkOutputs(const std::string& type, const Arguments& args, Diagnostics* diag) {
  const std::pair<std::string, std::string> documents[4] = {{"the BIM document", args.bimFile},
                                                            {"the SAM document", args.samFile},
                                                            {"the EVENT document", args.eventFile},
                                                            {"the EDP document", args.edpFile}};
  const auto outputs = outputsOf(type, args.output);
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    const std::string& out = outputs[k].second;
    const std::string what = outputs[k].first + (type == "beamcolumn" && k == 0 ? " is " : " to write is ");
    std::vector<std::pair<std::string, std::string>> others(documents, documents + 4);
    others.insert(others.end(), outputs.begin(), outputs.begin() + static_cast<std::ptrdiff_t>(k));
    for (const auto& other : others)
      if (samefile::replaces(out, other.second))
        diag->error(out + ": " + what + other.first + " " + other.second + ": an output must be another file");
  }
}

/// Reads the document at path into doc; an unreadable one is an error of diag.
void load(const std::string& path, const char* kind, Document* doc, Diagnostics* diag) {
  std::string err;
  if (!loadDocument(path, kind, doc, &err)) diag->error(err);
}

/// False when the process ends here, with *status: help, version, or a
/// wrong argument count (said on standard output, with the usage line).
bool readCommandLine(int argc, char** argv, Arguments* args, int* status) {
  *status = kExitSuccess;
  // --strict may stand anywhere; the other words keep their places.
  std::vector<char*> words;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--strict") == 0)
      args->strict = true;
    else
      words.push_back(argv[i]);
  }
  if (words.size() == 2 && (std::strcmp(words[1], "-h") == 0 || std::strcmp(words[1], "--help") == 0)) {
    printHelp();
    return false;
  }
  if (words.size() == 2 && std::strcmp(words[1], "--version") == 0) {
    std::cout << "wallscript " << WALL_VERSION << "\n";
    return false;
  }
  if (words.size() != 6 && words.size() != 7) {
    std::cout << fixedtext::wrongCount << "\n" << fixedtext::usage << "\n";
    *status = kExitUsage;
    return false;
  }
  args->bimFile = words[1];
  args->samFile = words[2];
  args->eventFile = words[3];
  args->edpFile = words[4];
  args->output = words[5];
  args->modelAtTop = words.size() == 7;
  return true;
}

/// Read the documents the model needs and write its script or scripts;
/// the exit status of the run.
int writeScripts(const Arguments& args) {
  // The one Diagnostics of the run: every reader and writer reports to it.
  Diagnostics diag;
  diag.setStrict(args.strict);
  Documents* docs = new Documents;
  keptUntilExit = docs;
  // An unreadable SAM document is a continuum model with no parts; its
  // message comes in the order of the documents, after the BIM's.
  std::string samError;
  loadDocument(args.samFile, "SAM", &docs->sam, &samError);
  const std::string type = modelType(docs->sam.root.get());
  checkOutputs(type, args, &diag);
  if (diag.failed()) {
    diag.print();
    return kExitUsage;
  }
  diag.fixedText(fixedtext::modelType + type + "\n", true);
  bool written = false;
  if (type == "beamcolumn") {
    // The beam-column scripts need no EDP document.
    load(args.bimFile, "BIM", &docs->bim, &diag);
    load(args.eventFile, "EVENT", &docs->event, &diag);
    // Its SAM document is not held against the known members: the
    // materials are copied member by member.
    documentchecks::checkMembers(docs->bim, "BIM", false, &diag);
    documentchecks::checkMembers(docs->event, "EVENT", false, &diag);
    written = beamcolumn::writeDirectory(*docs, args.output, &diag);
  } else {
    // Every document must be readable before anything is written.
    load(args.bimFile, "BIM", &docs->bim, &diag);
    if (!samError.empty()) diag.error(samError);
    load(args.eventFile, "EVENT", &docs->event, &diag);
    load(args.edpFile, "EDP", &docs->edp, &diag);
    const bool readable = !diag.failed();
    documentchecks::checkMembers(docs->bim, "BIM", false, &diag);
    // The model's nodes and elements are read as the walk passes them.
    ModelEntries entries(continuumModel(docs->sam.root.get(), args.modelAtTop));
    documentchecks::checkMembers(docs->sam, "SAM", args.modelAtTop, &diag, &entries);
    documentchecks::checkMembers(docs->event, "EVENT", false, &diag);
    documentchecks::checkMembers(docs->edp, "EDP", false, &diag);
    written = readable && writeContinuumScript(*docs, args.modelAtTop, args.output, &diag, &entries);
  }
  diag.print();
  return written ? kExitSuccess : kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  int status = kExitSuccess;
  if (!readCommandLine(argc, argv, &args, &status)) return status;
  return writeScripts(args);
}
