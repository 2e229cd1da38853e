// The reader's construction and the whole read of the continuum run.

#include "ContinuumReader.h"

using jsonread::member;
using jsonread::readNumber;

ContinuumReader::ContinuumReader(const Documents& docs, bool modelAtTop, Diagnostics* diag, ModelEntries* walked)
    : docs_(docs),
      rootSAM(continuumModel(docs.sam.root.get(), modelAtTop)),
      samPath(modelAtTop ? "" : "Structural Analysis Model."),
      diag_(diag),
      ownEntries_(walked ? nullptr : std::make_unique<ModelEntries>(rootSAM)),
      entries_(walked ? walked : ownEntries_.get()),
      nodes_(entries_->nodes()),
      locations_(rootSAM, nodes_, diag) {}

ContinuumScript ContinuumReader::read() {
  ContinuumScript script;
  script.wallVolume = readNumber(member(member(docs_.bim.root.get(), "GeneralInformation"), "volume"));
  checkVolumeSign(script.wallVolume);
  script.model = readModel();
  checkVolume(script);
  checkModel(script.model);
  script.selfWeightShares = selfWeightShares(script.model);
  readEvents(script);
  readFloorTies(script);
  return script;
}
