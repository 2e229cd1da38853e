// Arbitrary bytes as one of the four documents of a wallscript run, the
// other three taken from a small continuum job and a small beam-column job
// of the test fixtures. FUZZ_DOCUMENT names the document that is fuzzed:
// 0 BIM, 1 SAM, 2 EVENT, 3 EDP. The scripts go to a scratch directory.
#include "OpenSeesTclBuilder.h"

#include "FuzzSupport.h"

#ifndef FUZZ_DOCUMENT
#error "FUZZ_DOCUMENT must name the fuzzed document"
#endif
#ifndef FIXTURE_DIR
#error "FIXTURE_DIR must name the wallscript test data"
#endif

namespace {

enum Document { kBIM = 0, kSAM = 1, kEVENT = 2, kEDP = 3 };

struct Job {
  std::string documents[4];
};

Job fixtureJob(const std::string& dir, const char* samName) {
  const std::string base = std::string(FIXTURE_DIR) + "/" + dir + "/";
  return Job{{base + "bim.json", base + samName, base + "event.json", base + "edp.json"}};
}

/// One run as main makes it: the model-type test decides between the
/// continuum script (model under "Structural Analysis Model", or at the
/// top level with a sixth argument) and the beam-column directory.
void runJob(Job job, const std::string& fuzzed, bool modelAtTop) {
  job.documents[FUZZ_DOCUMENT] = fuzzed;
  OpenSeesTclBuilder builder;
  const char* bim = job.documents[kBIM].c_str();
  const char* sam = job.documents[kSAM].c_str();
  const char* event = job.documents[kEVENT].c_str();
  const char* edp = job.documents[kEDP].c_str();
  if (builder.getModelType(sam) == "beamcolumn") {
    static const std::string dir = fuzzsupport::scratchPath("beamcolumn");
    builder.createInputFileBeamColumn(bim, sam, event, edp, dir.c_str());
  } else {
    static const std::string script = fuzzsupport::scratchPath("model.tcl");
    if (modelAtTop)
      builder.createInputFile(bim, sam, event, edp, script.c_str(), "top");
    else
      builder.createInputFile(bim, sam, event, edp, script.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::string fuzzed = fuzzsupport::scratchPath("document.json");
  static const Job continuum = fixtureJob("small", "sam.json");
  static const Job continuumAtTop = fixtureJob("small", "sam_top.json");
  static const Job beamColumn = fixtureJob("beamcolumn/job", "sam.json");
  fuzzsupport::writeBytes(fuzzed, data, size);
  fuzzsupport::Silence silence;
  if (FUZZ_DOCUMENT == kSAM) {
    runJob(continuum, fuzzed, false);
    runJob(continuum, fuzzed, true);
  } else {
    runJob(continuum, fuzzed, false);
    runJob(continuumAtTop, fuzzed, true);
    runJob(beamColumn, fuzzed, false);
  }
  return 0;
}
