// The reader's state and the whole read of the continuum run.

#include "ContinuumReader.h"

#include <cstring>

#include "JsonPath.h"

using jsonread::member;
using jsonread::readNumber;

ContinuumReader::ContinuumReader(const Documents& docs, bool modelAtTop, Diagnostics* diag)
    : docs_(docs),
      rootSAM(continuumModel(docs.sam.root.get(), modelAtTop)),
      samPath(modelAtTop ? "" : "Structural Analysis Model."),
      diag_(diag),
      locations_(rootSAM, diag) {
  nodesArray = member(member(rootSAM, "geometry"), "nodes");
}

ContinuumScript ContinuumReader::read() {
  ContinuumScript script;
  script.wallVolume = readNumber(member(member(docs_.bim.root.get(), "GeneralInformation"), "volume"));
  checkVolumeSign(script.wallVolume);
  script.model = readModel();
  checkVolume(script);
  checkModel(script.model);
  script.selfWeightShares = selfWeightShares(script.model);
  readEvents(script);
  readFloorTies(script);
  return script;
}

void ContinuumReader::inputError(const std::string& file, const std::string& path, const std::string& reason) {
  diag_->error(file, path, reason);
}

const char* ContinuumReader::requireText(const json_t* obj, const char* key, const std::string& file,
                                         const std::string& path) {
  return jsonread::requireText(obj, key, file, path, diag_);
}

bool isAnalysedType(const char* type) {
  return type && (std::strcmp(type, "Seismic") == 0 || std::strcmp(type, "Cyclic") == 0);
}

void nameRecorderFiles(std::vector<Event>& events) {
  int count = 0;
  for (Event& loading : events) {
    if (!loading.analysed) continue;  // its files are never opened
    for (Recorder& recorder : loading.recorders) {
      ++count;
      recorder.file = scriptnames::recorderFile;
      if (count > 1) recorder.file += "." + std::to_string(count);
      // The Rayleigh damping forces at a time history's reactions, which
      // the reactions leave out.
      if (loading.timeHistory() && recorder.quantity == "reaction") recorder.dampingFile = recorder.file + ".damping";
    }
  }
}
