// Arbitrary bytes as one input of a wallresults run on the small fixture
// of tests/wallresults/data/small: FUZZ_DOCUMENT 0 the recorder manifest
// (with the fixture's recorder files), 1 the first recorder file (with the
// fixture's manifest and its other files). The results document and the
// picture are made in memory whenever the reading found no fault.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ComputeResults.h"
#include "Diagnostics.h"
#include "FuzzSupport.h"
#include "JsonRead.h"
#include "Manifest.h"
#include "Plot.h"
#include "Results.h"
#include "ResultsJson.h"

namespace {

const std::string fixture = std::string(FIXTURE_DIR) + "/small";

void copyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  fuzzsupport::writeBytes(to, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The scratch run directory: the fixture's recorder files.
const std::string& runDirectory() {
  static const std::string dir = [] {
    const std::string run = fuzzsupport::scratchPath("run");
    if (std::system(("mkdir -p '" + run + "'").c_str()) != 0) std::abort();
    for (const char* name :
         {"resultsOpenSees.out", "resultsOpenSees.out.2", "resultsOpenSees.out.3", "resultsOpenSees.out.4"})
      copyFile(fixture + "/run/" + name, run + "/" + name);
    return run;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string& run = runDirectory();
  std::string manifestFile = fixture + "/manifest.json";
  if (FUZZ_DOCUMENT == 0) {
    manifestFile = fuzzsupport::scratchPath("manifest.json");
    fuzzsupport::writeBytes(manifestFile, data, size);
  } else {
    fuzzsupport::writeBytes(run + "/resultsOpenSees.out", data, size);
  }
  Diagnostics diag;
  Manifest manifest;
  jsonread::LoadError err;
  const jsonread::JsonPtr document = jsonread::loadFile(manifestFile, &err);
  if (!document) return 0;
  readManifest(document.get(), manifestFile, manifest, diag);
  if (diag.failed()) return 0;
  Results results;
  computeResults(manifest, run, results, diag);
  if (diag.failed()) return 0;
  (void)resultsText(results, manifest, manifestFile, run);
  (void)drawResults(results, manifest, manifestFile, run);
  return 0;
}
