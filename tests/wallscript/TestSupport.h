#ifndef TESTS_WALLSCRIPT_TESTSUPPORT_H
#define TESTS_WALLSCRIPT_TESTSUPPORT_H

// Shared pieces of the wallscript tests: documents from inline JSON (the
// SmallJob fixture), files, and running the programs and the Tcl stand-in
// of OpenSees, over the files and runs of every suite
// (tests/tools/test_files.h).

#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContinuumReader.h"
#include "ScriptWriters.h"
#include "test_files.h"

namespace testsupport {

using testfiles::dirEntries;
using testfiles::exists;
using testfiles::filesUnder;
using testfiles::kindOf;
using testfiles::linkText;
using testfiles::quoted;
using testfiles::readFile;
using testfiles::Run;
using testfiles::scratchDir;
using testfiles::shell;
using testfiles::treeOf;
using testfiles::writeFile;

/// Parses JSON text; fails the test binary loudly on a typo in a fixture.
inline jsonread::JsonPtr parse(const std::string& text) {
  json_error_t error;
  json_t* value = json_loads(text.c_str(), 0, &error);
  if (!value) {
    std::fprintf(stderr, "bad test JSON: %s\n%s\n", error.text, text.c_str());
    std::abort();
  }
  return jsonread::JsonPtr(value);
}

/// The documents of a unit test, from inline JSON: the one fixture builder
/// of the wallscript tests. The files are named bim.json, sam.json,
/// event.json and edp.json (messages show these names); a document not
/// given is absent, as one that could not be read.
class SmallJob {
 public:
  SmallJob() {
    docs_.bim.file = "bim.json";
    docs_.sam.file = "sam.json";
    docs_.event.file = "event.json";
    docs_.edp.file = "edp.json";
  }
  SmallJob(const SmallJob&) = delete;
  SmallJob& operator=(const SmallJob&) = delete;

  /// The SAM document is the model object itself (the builder reads it at
  /// the top level, as with a sixth argument, and message paths have no
  /// "Structural Analysis Model." in front).
  SmallJob& model(const std::string& json) { return set(docs_.sam, json); }
  SmallJob& bim(const std::string& json) { return set(docs_.bim, json); }
  SmallJob& event(const std::string& json) { return set(docs_.event, json); }
  SmallJob& edp(const std::string& json) { return set(docs_.edp, json); }

  const Documents& documents() const { return docs_; }
  const json_t* sam() const { return docs_.sam.root.get(); }
  const json_t* bimRoot() const { return docs_.bim.root.get(); }
  const json_t* eventRoot() const { return docs_.event.root.get(); }
  /// A continuum reader of these documents, reporting to a Diagnostics of
  /// the job that starts empty with each reader; the job must outlive it.
  ContinuumReader reader() const {
    diag_ = Diagnostics();
    return ContinuumReader(docs_, true, &diag_);
  }

 private:
  SmallJob& set(Document& doc, const std::string& json) {
    doc.root = parse(json);
    return *this;
  }
  Documents docs_;
  mutable Diagnostics diag_;
};

/// Reads one event as "Events[0]" of a model of no nodes and writes its
/// time series and load patterns to out; false when it is not analysed
/// (then nothing is written).
inline bool readLoading(ContinuumReader& reader, const json_t* event, std::ostream& out, int& patternTag,
                        int& seriesTag) {
  Event loading;
  if (!reader.readEvent(event, "Events[0]", ContinuumScript{}, patternTag, seriesTag, loading)) return false;
  scriptwriter::writeEventLoading(out, loading);
  return true;
}

inline std::string data(const std::string& name) { return std::string(TEST_DATA_DIR) + "/" + name; }

/// What the golden runs hold for the small jobs data/small and
/// data/beamcolumn/job: the continuum script and its manifest, and the
/// directory of the three beam-column scripts.
inline std::string smallScript() { return data("golden/continuum_job/expected/model.tcl"); }
inline std::string smallManifest() { return data("golden/continuum_job/expected/model.tcl.recorders.json"); }
inline std::string beamColumnScripts() { return data("golden/beamcolumn_job/expected/TCL"); }

/// Compares text with a golden file (WALL_UPDATE_GOLDEN rewrites it).
using testfiles::golden;

/// wallscript with the given arguments, each quoted.
inline Run wallscript(std::initializer_list<std::string> args, const std::string& dir) {
  std::string line = WALLSCRIPT_EXE;
  for (const std::string& a : args) line += " " + quoted(a);
  return shell(line, dir);
}

/// Sources the script in the Tcl stand-in of OpenSees.
inline Run standin(const std::string& script, const std::string& dir) {
  return shell(std::string("tclsh ") + quoted(OPENSEES_STANDIN) + " " + quoted(script), dir);
}

}  // namespace testsupport

#endif
