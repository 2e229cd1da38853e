#include "Documents.h"

bool loadDocument(const std::string& path, const char* kind, Document* doc, std::string* err) {
  doc->file = path;
  jsonread::LoadError error;
  doc->root = jsonread::loadFile(path, &error);
  if (!doc->root) *err = error.message(path) + " (" + kind + " document)";
  return doc->root != nullptr;
}

const json_t* continuumModel(const json_t* sam, bool modelAtTop) {
  return modelAtTop ? sam : jsonread::member(sam, "Structural Analysis Model");
}

SamModel typeTestModel(const json_t* sam) {
  SamModel found;
  found.key = "Structural Analysis Model";
  found.model = jsonread::member(sam, found.key.c_str());
  if (!found.model) {
    found.key = "StructuralAnalysisModel";
    found.model = jsonread::member(sam, found.key.c_str());
  }
  return found;
}

const char* modelType(const json_t* sam) {
  const json_t* sections = jsonread::member(jsonread::member(typeTestModel(sam).model, "properties"), "sections");
  return jsonread::size(sections) > 0 ? "beamcolumn" : "continuum";
}
