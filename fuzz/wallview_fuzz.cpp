// Arbitrary bytes as one document of a wallview run, the others taken from
// the small continuum job of tests/wallview/data. FUZZ_DOCUMENT names the
// document that is fuzzed: 0 SAM, 1 EVENT, 2 EDP, 3 BIM. Every document is
// parsed from memory and the picture is drawn in memory, so a run writes
// no file. Each input goes through the roads main takes with it: the SAM
// document alone and with the EVENT, EDP and BIM documents; an EVENT
// document with and without the EDP document; a BIM document with and
// without the EVENT and EDP documents.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Diagnostics.h"
#include "FuzzSupport.h"
#include "JsonRead.h"
#include "Markers.h"
#include "Picture.h"
#include "SamModel.h"
#include "WallNames.h"

#ifndef FUZZ_DOCUMENT
#error "FUZZ_DOCUMENT must name the fuzzed document"
#endif
#ifndef FIXTURE_DIR
#error "FIXTURE_DIR must name the wallview test data"
#endif

namespace {

enum DocumentIndex { kSAM = 0, kEVENT = 1, kEDP = 2, kBIM = 3 };

const char* const fileNames[4] = {"sam.json", "event.json", "edp.json", "bim.json"};

/// A document as main loads it: parsed, and an object at the top level.
jsonread::JsonPtr parse(const char* bytes, std::size_t size) {
  json_error_t error;
  jsonread::JsonPtr doc(json_loadb(bytes, size, 0, &error));
  if (doc && !json_is_object(doc.get())) doc.reset();
  return doc;
}

/// The fixture documents, parsed once; a fixture that does not read is a
/// broken build of the target.
const jsonread::JsonPtr& fixture(int which) {
  static const std::array<jsonread::JsonPtr, 4> documents = [] {
    const char* const paths[4] = {"small_sam.json", "small_event.json", "small_edp.json", "small_bim.json"};
    std::array<jsonread::JsonPtr, 4> parsed;
    for (int i = 0; i < 4; ++i) {
      std::ifstream in(std::string(FIXTURE_DIR) + "/" + paths[i], std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      const std::string bytes = text.str();
      parsed[i] = parse(bytes.data(), bytes.size());
      if (!parsed[i]) std::abort();
    }
    return parsed;
  }();
  return documents[which];
}

/// One wallview run on the given documents (event, edp and bim may be
/// null), as far as main goes before the picture is written.
void view(const json_t* sam, const json_t* event, const json_t* edp, const json_t* bim) {
  Diagnostics diag;
  SamModel model;
  readSamModel(sam, fileNames[kSAM], model, diag);
  if (diag.failed()) return;
  Markers markers;
  const bool withMarkers = event != nullptr && !model.beamColumn;
  if (withMarkers) readMarkers(model, event, fileNames[kEVENT], edp, fileNames[kEDP], markers, diag);
  if (diag.failed()) return;
  WallNames names;
  const bool withNames = bim != nullptr && !model.beamColumn;
  if (withNames) readWallNames(model, bim, fileNames[kBIM], names, diag);
  if (diag.failed()) return;
  const std::string picture =
      drawPicture(model, withMarkers ? &markers : nullptr, withNames ? &names : nullptr, fileNames[kSAM]);
  (void)picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const json_t* documents[4] = {fixture(kSAM).get(), fixture(kEVENT).get(), fixture(kEDP).get(), fixture(kBIM).get()};
  const jsonread::JsonPtr fuzzed = parse(reinterpret_cast<const char*>(data), size);
  if (!fuzzed) return 0;
  documents[FUZZ_DOCUMENT] = fuzzed.get();
  fuzzsupport::Silence silence;
  const json_t* const sam = documents[kSAM];
  const json_t* const event = documents[kEVENT];
  const json_t* const edp = documents[kEDP];
  const json_t* const bim = documents[kBIM];
  switch (FUZZ_DOCUMENT) {
    case kSAM:
      view(sam, nullptr, nullptr, nullptr);
      view(sam, event, edp, bim);
      break;
    case kEVENT:
      view(sam, event, nullptr, nullptr);
      view(sam, event, edp, nullptr);
      break;
    case kEDP: view(sam, event, edp, nullptr); break;
    default:
      view(sam, nullptr, nullptr, bim);
      view(sam, event, edp, bim);
      break;
  }
  return 0;
}
