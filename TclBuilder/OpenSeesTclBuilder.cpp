// The builder's state, the model-type test and the continuum driver.

#include "OpenSeesTclBuilder.h"

#include <iostream>

#include "JsonPath.h"
#include "OutputFile.h"

using jsonread::member;

OpenSeesTclBuilder::OpenSeesTclBuilder() = default;
OpenSeesTclBuilder::~OpenSeesTclBuilder() = default;

std::string OpenSeesTclBuilder::getModelType(const char* fileNameSAM) {
  filenameSAM = fileNameSAM ? fileNameSAM : "";
  samLoadedPath = filenameSAM;
  samLoadError.clear();
  samDocument = jsonread::loadFile(filenameSAM, "SAM", samLoadError);
  samLoaded = true;
  rootSAM = member(samDocument.get(), "Structural Analysis Model");
  if (!rootSAM) rootSAM = member(samDocument.get(), "StructuralAnalysisModel");
  json_t* sections = member(member(rootSAM, "properties"), "sections");
  return jsonread::size(sections) > 0 ? "beamcolumn" : "continuum";
}

bool OpenSeesTclBuilder::loadSAM(const char* fileNameSAM, std::string& err) {
  // The model-type test parsed this document already; parsing a large model
  // twice would double the time and the peak memory of the run.
  if (!samLoaded || samLoadedPath != fileNameSAM) {
    samLoadError.clear();
    samDocument = jsonread::loadFile(fileNameSAM, "SAM", samLoadError);
    samLoadedPath = fileNameSAM;
    samLoaded = true;
  }
  err = samLoadError;
  return samDocument != nullptr;
}

int OpenSeesTclBuilder::createInputFile(const char* fileNameBIM, const char* fileNameSAM,
                                        const char* fileNameEVENT, const char* fileNameEDP,
                                        const char* fileNameTCL) {
  return createContinuum(fileNameBIM, fileNameSAM, fileNameEVENT, fileNameEDP, fileNameTCL, false);
}

int OpenSeesTclBuilder::createInputFile(const char* fileNameBIM, const char* fileNameSAM,
                                        const char* fileNameEVENT, const char* fileNameEDP,
                                        const char* fileNameTCL, const char* /*sixth*/) {
  return createContinuum(fileNameBIM, fileNameSAM, fileNameEVENT, fileNameEDP, fileNameTCL, true);
}

int OpenSeesTclBuilder::createContinuum(const char* fileNameBIM, const char* fileNameSAM,
                                        const char* fileNameEVENT, const char* fileNameEDP,
                                        const char* fileNameTCL, bool modelAtTop) {
  filenameBIM = fileNameBIM;
  filenameSAM = fileNameSAM;
  filenameEVENT = fileNameEVENT;
  filenameEDP = fileNameEDP;
  filenameTCL = fileNameTCL;
  inputErrors.clear();
  reportedErrors.clear();

  // Every document must be readable before anything is written.
  std::vector<std::string> unreadable;
  std::string err;
  rootBIM = jsonread::loadFile(filenameBIM, "BIM", err);
  if (!rootBIM) unreadable.push_back(err);
  if (!loadSAM(fileNameSAM, err)) unreadable.push_back(err);
  rootEVENT = jsonread::loadFile(filenameEVENT, "EVENT", err);
  if (!rootEVENT) unreadable.push_back(err);
  rootEDP = jsonread::loadFile(filenameEDP, "EDP", err);
  if (!rootEDP) unreadable.push_back(err);
  if (!unreadable.empty()) {
    for (const std::string& message : unreadable) reportError(message);
    return 1;
  }

  wallVolume = jsonread::readNumber(member(member(rootBIM.get(), "GeneralInformation"), "volume"));
  if (modelAtTop) {
    rootSAM = samDocument.get();
    samPath.clear();
  } else {
    rootSAM = member(samDocument.get(), "Structural Analysis Model");
    samPath = "Structural Analysis Model.";
  }
  mappingArray = member(rootSAM, "nodeMapping");
  analysisType = -1;

  // The script goes to a temporary file that replaces the target only when
  // the documents held no fault and every byte was written.
  OutputFile script(filenameTCL);
  std::ostream& out = script.stream();
  processNodes(out);
  processMaterials(out);
  processElements(out);
  processEvents(out);

  if (!inputErrors.empty()) {
    for (const std::string& message : inputErrors) reportError(message);
    return 1;
  }
  // The recorder manifest beside the script says which file holds what.
  // Both are written before either replaces its old version.
  OutputFile manifest(filenameTCL + ".recorders.json");
  const std::string manifestJson = manifestText();
  if (manifestJson.empty()) {
    reportError(manifest.target() + ": the recorder manifest could not be built");
    return 1;
  }
  manifest.stream() << manifestJson;
  if (!commitTogether({&script, &manifest}, err)) {
    reportError(err);
    return 1;
  }
  if (!modelAtTop) std::cout << "tcl file for continuum model created ......\n";
  return 0;
}

void OpenSeesTclBuilder::inputError(const std::string& file, const std::string& path,
                                    const std::string& reason) {
  std::string message = file + ": " + path + ": " + reason;
  // A document part reached once per event is reported once.
  if (reportedErrors.insert(message).second) inputErrors.push_back(std::move(message));
}

const char* OpenSeesTclBuilder::requireText(const json_t* obj, const char* key,
                                            const std::string& file, const std::string& path) {
  const json_t* value = member(obj, key);
  const char* text = jsonread::readString(value);
  if (!text) {
    const std::string where = jsonpath::child(path, key);
    if (!value)
      inputError(file, where, "required string is missing");
    else
      inputError(file, where, std::string("expected a string, got ") + jsonread::kindName(value));
  }
  return text;
}
