// The builder's state and the continuum run.

#include "OpenSeesTclBuilder.h"

#include <iostream>

#include "FixedTexts.h"
#include "JsonPath.h"
#include "OutputFile.h"

using jsonread::element;
using jsonread::member;
using jsonread::readInt;
using jsonread::readNumber;

OpenSeesTclBuilder::OpenSeesTclBuilder(const Documents& docs, bool modelAtTop, bool strict)
    : docs_(docs), diag_(strict) {
  if (modelAtTop) {
    rootSAM = docs.sam.root.get();
  } else {
    rootSAM = member(docs.sam.root.get(), "Structural Analysis Model");
    samPath = "Structural Analysis Model.";
  }
  mappingArray = member(rootSAM, "nodeMapping");
  nodesArray = member(member(rootSAM, "geometry"), "nodes");
  wallVolume = readNumber(member(member(docs.bim.root.get(), "GeneralInformation"), "volume"));
  const std::size_t count = jsonread::size(nodesArray);
  nodeTable.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const json_t* node = element(nodesArray, i);
    const json_t* xy = member(node, "crd");
    nodeTable.push_back({readInt(member(node, "name")), readInt(member(node, "ndf")), readNumber(element(xy, 0)),
                         readNumber(element(xy, 1))});
    nodeIndex.emplace(nodeTable.back().tag, i);
  }
}

const OpenSeesTclBuilder::NodeXY* OpenSeesTclBuilder::findNode(int tag) const {
  const auto found = nodeIndex.find(tag);
  return found == nodeIndex.end() ? nullptr : &nodeTable[found->second];
}

void OpenSeesTclBuilder::writeScript(std::ostream& out) {
  checkVolume();
  processNodes(out);
  processMaterials(out);
  processElements(out);
  processEvents(out);
}

bool writeContinuumScript(const Documents& docs, bool modelAtTop, const std::string& target, Diagnostics* diag) {
  OpenSeesTclBuilder builder(docs, modelAtTop, diag->strict());
  // The script goes to a temporary file that replaces the target only when
  // the documents held no fault and every byte was written.
  OutputFile script(target);
  builder.writeScript(script.stream());
  if (builder.diagnostics().failed() || diag->failed()) {
    for (const std::string& message : builder.diagnostics().errors()) diag->error(message);
    return false;
  }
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
  if (!modelAtTop) std::cout << fixedtext::continuumDone;
  return true;
}

void OpenSeesTclBuilder::inputError(const std::string& file, const std::string& path, const std::string& reason) {
  diag_.error(file, path, reason);
}

const char* OpenSeesTclBuilder::requireText(const json_t* obj, const char* key, const std::string& file,
                                            const std::string& path) {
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
