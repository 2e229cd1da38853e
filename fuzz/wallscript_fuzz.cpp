// Arbitrary bytes as one of the four documents of a wallscript run, the
// other three taken from a small continuum job and a small beam-column job
// of the test fixtures. FUZZ_DOCUMENT names the document that is fuzzed:
// 0 BIM, 1 SAM, 2 EVENT, 3 EDP. The scripts go to a scratch directory.
#include "BeamColumn.h"
#include "ContinuumScript.h"
#include "Documents.h"

#include "FuzzSupport.h"

#ifndef FUZZ_DOCUMENT
#error "FUZZ_DOCUMENT must name the fuzzed document"
#endif
#ifndef FIXTURE_DIR
#error "FIXTURE_DIR must name the wallscript test data"
#endif

namespace {

enum DocumentIndex { kBIM = 0, kSAM = 1, kEVENT = 2, kEDP = 3 };

struct Job {
  std::string documents[4];
};

Job fixtureJob(const std::string& dir, const char* samName) {
  const std::string base = std::string(FIXTURE_DIR) + "/" + dir + "/";
  return Job{{base + "bim.json", base + samName, base + "event.json", base + "edp.json"}};
}

/// One run as main makes it: the SAM document decides between the
/// continuum script (model under "Structural Analysis Model", or at the
/// top level with a sixth argument) and the beam-column directory, and each
/// document the run needs is read once.
void runJob(Job job, const std::string& fuzzed, bool modelAtTop) {
  job.documents[FUZZ_DOCUMENT] = fuzzed;
  Documents docs;
  Diagnostics diag;
  std::string err;
  const char* const kinds[4] = {"BIM", "SAM", "EVENT", "EDP"};
  auto load = [&](int which, Document* doc) {
    if (!loadDocument(job.documents[which], kinds[which], doc, &err)) diag.error(err);
  };
  load(kSAM, &docs.sam);
  if (std::string(modelType(docs.sam.root.get())) == "beamcolumn") {
    static const std::string dir = fuzzsupport::scratchPath("beamcolumn");
    load(kBIM, &docs.bim);
    load(kEVENT, &docs.event);
    beamcolumn::writeDirectory(docs, dir, &diag);
  } else {
    static const std::string script = fuzzsupport::scratchPath("model.tcl");
    load(kBIM, &docs.bim);
    load(kEVENT, &docs.event);
    load(kEDP, &docs.edp);
    if (!diag.failed()) writeContinuumScript(docs, modelAtTop, script, &diag);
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
