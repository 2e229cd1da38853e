#ifndef WALLSCRIPT_DOCUMENTS_H
#define WALLSCRIPT_DOCUMENTS_H

// The documents of one wallscript run, each parsed once by main and then
// handed to the writers, which only read them.

#include <jansson.h>

#include <string>

#include "JsonRead.h"

/// One parsed document and the path it came from (for messages).
struct Document {
  std::string file;
  jsonread::JsonPtr root;  ///< nullptr until loaded, or when it could not be
};

struct Documents {
  Document bim;    ///< the building
  Document sam;    ///< the structural analysis model
  Document event;  ///< the loading
  Document edp;    ///< the responses to record
};

/// Parses the file at path into doc (file set either way). False, with *err
/// set to the message of an unreadable document of that kind ("BIM", "SAM",
/// "EVENT" or "EDP"), when it cannot be read.
bool loadDocument(const std::string& path, const char* kind, Document* doc, std::string* err);

/// Where the model object sits in a SAM document, and its JSON path in messages.
struct SamModel {
  const json_t* model = nullptr;  ///< borrowed from the document
  std::string key;                ///< the member that holds it (or was looked for last)
};

/// The model object of the continuum run (borrowed): the SAM document itself
/// with modelAtTop, otherwise its member "Structural Analysis Model".
const json_t* continuumModel(const json_t* sam, bool modelAtTop);
/// The model as the model-type test reads it: "Structural Analysis Model",
/// else "StructuralAnalysisModel".
SamModel typeTestModel(const json_t* sam);
/// "beamcolumn" when the model of the type test has a "properties"
/// "sections" entry, otherwise "continuum".
const char* modelType(const json_t* sam);

#endif
