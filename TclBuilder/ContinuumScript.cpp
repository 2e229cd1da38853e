// The continuum run: the documents read into one value, the script and its
// manifest written from it, both or neither.

#include "ContinuumScript.h"

#include <sstream>

#include "ContinuumReader.h"
#include "FixedTexts.h"
#include "OutputFile.h"
#include "ScriptWriters.h"

bool ContinuumScript::materialsNameRecorderFiles() const {
  for (const ModelMaterial& m : model.ndMaterials)
    if (m.kind == ModelMaterial::Kind::concrete) return true;
  return false;
}

namespace scriptnames {

const char* const recorderFile = "resultsOpenSees.out";

std::string stepLog(std::size_t index) { return "steps." + std::to_string(index) + ".log"; }

std::string periods(std::size_t index) { return "periods." + std::to_string(index) + ".out"; }

// A comment line must stay one comment: no line end, no backslash that
// could join the next line to it, and no other control byte (Ctrl-Z ends a
// sourced script where it stands).
std::string commentLine(const std::string& name) {
  std::string text = name;
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '\\') c = ' ';
  }
  return text;
}

}  // namespace scriptnames

bool writeContinuumScript(const Documents& docs, bool modelAtTop, const std::string& target, Diagnostics* diag,
                          ModelEntries* walked) {
  const ContinuumScript script = ContinuumReader(docs, modelAtTop, diag, walked).read();
  // The script goes to a temporary file that replaces the target only when
  // the documents held no fault and every byte was written.
  OutputFile scriptFile(target);
  if (!diag->failed()) scriptwriter::writeScript(scriptFile.stream(), script);
  if (diag->failed()) return false;
  // The recorder manifest beside the script says which file holds what.
  // Both are written before either replaces its old version. A script sent
  // to a device or a FIFO has no place beside it: it goes alone.
  std::string err;
  if (scriptFile.direct()) {
    if (!scriptFile.commit(&err)) {
      diag->error(err);
      return false;
    }
  } else {
    OutputFile manifest(target + ".recorders.json");
    const std::size_t slash = target.find_last_of('/');
    const std::string manifestJson =
        scriptwriter::manifestText(script, slash == std::string::npos ? target : target.substr(slash + 1));
    if (manifestJson.empty()) {
      diag->error(manifest.target() + ": the recorder manifest could not be built");
      return false;
    }
    manifest.stream() << manifestJson;
    if (!commitTogether({&scriptFile, &manifest}, &err)) {
      diag->error(err);
      return false;
    }
  }
  if (!modelAtTop) diag->fixedText(fixedtext::continuumDone);
  return true;
}
