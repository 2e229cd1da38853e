// Arbitrary bytes as the BIM document of a wallmesh run: read, meshed with
// several nL and nH, and the SAM document dumped to memory.
#include "ConcreteShearWall.h"
#include "Diagnostics.h"
#include "JsonRead.h"
#include "JsonWrite.h"

#include "FuzzSupport.h"

#include <ostream>

namespace {

// Grid points one input may mesh: enough for a few walls of the requested
// sizes, few enough that every input runs in milliseconds.
constexpr uint64_t kPointsPerInput = 20000;

void meshOnce(const json_t* document, const std::string& bim, int32_t nLValue, int32_t nHValue) {
  std::ostream quiet(&fuzzsupport::nullBuffer());
  Diagnostics diag(quiet);
  // A fresh model per run, whose mesh names every node, element and
  // material afresh; the document is only read.
  ConcreteShearWall model(diag);
  model.initConcrete(0.6, 2.0, 0.5, 0.75);
  if (!model.readBIM(document, bim)) return;
  MeshRequest request;
  request.nL = nLValue;
  request.nH = nHValue;
  request.maxMeshPoints = kPointsPerInput;
  jsonread::JsonPtr sam = model.buildSAM(request);
  if (sam) (void)jsonDumpText(sam.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string bim = fuzzsupport::scratchPath("bim.json");
  fuzzsupport::writeBytes(bim, data, size);
  fuzzsupport::Silence silence;
  // The document is loaded as wallmesh's main does, once; then meshed with
  // given counts, computed counts (0), and counts that ask for too much.
  jsonread::LoadError err;
  const jsonread::JsonPtr document = jsonread::loadFile(bim, &err);
  if (!document) return 0;
  meshOnce(document.get(), bim, 2, 2);
  meshOnce(document.get(), bim, 0, 0);
  meshOnce(document.get(), bim, 1, -1);
  meshOnce(document.get(), bim, 2147483647, 2147483647);
  return 0;
}
