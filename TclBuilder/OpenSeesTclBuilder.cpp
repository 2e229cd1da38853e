// The builder's state and the continuum run.

#include "OpenSeesTclBuilder.h"

#include "FixedTexts.h"
#include "JsonPath.h"
#include "OutputFile.h"

using jsonread::member;
using jsonread::readNumber;

OpenSeesTclBuilder::OpenSeesTclBuilder(const Documents& docs, bool modelAtTop, Diagnostics* diag)
    : docs_(docs),
      rootSAM(continuumModel(docs.sam.root.get(), modelAtTop)),
      samPath(modelAtTop ? "" : "Structural Analysis Model."),
      diag_(diag),
      locations_(rootSAM, diag) {
  nodesArray = member(member(rootSAM, "geometry"), "nodes");
  wallVolume = readNumber(member(member(docs.bim.root.get(), "GeneralInformation"), "volume"));
}

void OpenSeesTclBuilder::writeScript(std::ostream& out) {
  checkVolume();
  readNodes();
  readMaterials();
  readElements();
  checkModel();
  readEvents();
  readFloorDiaphragm();
  writeNodes(out);
  writeMaterials(out);
  writeElements(out);
  writeEvents(out);
}

bool writeContinuumScript(const Documents& docs, bool modelAtTop, const std::string& target, Diagnostics* diag) {
  OpenSeesTclBuilder builder(docs, modelAtTop, diag);
  // The script goes to a temporary file that replaces the target only when
  // the documents held no fault and every byte was written.
  OutputFile script(target);
  builder.writeScript(script.stream());
  if (diag->failed()) return false;
  // The recorder manifest beside the script says which file holds what.
  // Both are written before either replaces its old version. A script sent
  // to a device or a FIFO has no place beside it: it goes alone.
  std::string err;
  if (script.direct()) {
    if (!script.commit(&err)) {
      diag->error(err);
      return false;
    }
  } else {
    OutputFile manifest(target + ".recorders.json");
    const std::size_t slash = target.find_last_of('/');
    const std::string manifestJson =
        builder.manifestText(slash == std::string::npos ? target : target.substr(slash + 1));
    if (manifestJson.empty()) {
      diag->error(manifest.target() + ": the recorder manifest could not be built");
      return false;
    }
    manifest.stream() << manifestJson;
    if (!commitTogether({&script, &manifest}, &err)) {
      diag->error(err);
      return false;
    }
  }
  if (!modelAtTop) diag->fixedText(fixedtext::continuumDone);
  return true;
}

void OpenSeesTclBuilder::inputError(const std::string& file, const std::string& path, const std::string& reason) {
  diag_->error(file, path, reason);
}

const char* OpenSeesTclBuilder::requireText(const json_t* obj, const char* key, const std::string& file,
                                            const std::string& path) {
  return jsonread::requireText(obj, key, file, path, diag_);
}
