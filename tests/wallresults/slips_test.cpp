// Slips in the manifest and the SAM document that the readers would drop
// without a word: a member that no reader of its object knows. Each is a
// warning naming the file and the JSON path; both outputs are the ones of
// the documents without the slip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "MemberCheck.h"
#include "Support.h"

using namespace resultstest;

namespace {

// text with its one occurrence of from replaced by to; a failure when from
// is not there exactly once ("" : no change).
std::string replaced(const std::string& text, const char* from, const char* to) {
  if (!*from) return text;
  const std::size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    ADD_FAILURE() << "not there exactly once: " << from;
    return text;
  }
  return text.substr(0, at) + to + text.substr(at + std::strlen(from));
}

}  // namespace

TEST(WallresultsSlips, WarnedAndOutputsUnchanged) {
  struct Slip {
    const char* what;
    const char* document;  // "manifest.json" or "sam.json"
    const char* from;
    const char* to;
    const char* warning;  // after "wallresults: warning: <document>: "
  };
  const Slip slips[] = {
      {"a manifest member in another case", "manifest.json", "\"script\"", "\"Script\"",
       "Script: unknown member of a recorder manifest, ignored; did you mean \"script\"?"},
      {"stepLog in lower case", "manifest.json", "\"steps\": 4,", "\"steps\": 4, \"steplog\": \"steps.0.log\",",
       "events[0].steplog: unknown member of an event, ignored; did you mean \"stepLog\"?"},
      {"loadPath in lower case", "manifest.json", "\"steps\": 4,", "\"steps\": 4, \"loadpath\": [0, 1, 2, 3],",
       "events[0].loadpath: unknown member of an event, ignored; did you mean \"loadPath\"?"},
      {"a recorder member capitalised", "manifest.json", "\"nodes\": [3, 8]", "\"nodes\": [3, 8], \"Nodes\": [3]",
       "events[0].recorders[0].Nodes: unknown member of a recorder, ignored; did you mean \"nodes\"?"},
      {"a recorder member of no reader", "manifest.json", "\"nodes\": [3, 8]", "\"nodes\": [3, 8], \"comment\": \"x\"",
       "events[0].recorders[0].comment: unknown member of a recorder, ignored"},
      {"ndf spelled nfd", "sam.json", "{\"name\": 1, \"ndf\": 2,", "{\"name\": 1, \"nfd\": 2,",
       "Structural Analysis Model.geometry.nodes[0].nfd: unknown member of a node, ignored; did you mean \"ndf\"?"},
      {"nodeMapping in lower case", "sam.json", "\"nodeMapping\"", "\"nodemapping\"",
       "Structural Analysis Model.nodemapping: unknown member of the structural analysis model, ignored; did you "
       "mean \"nodeMapping\"?"},
      {"elements one letter short", "sam.json", "\"elements\"", "\"element\"",
       "Structural Analysis Model.geometry.element: unknown member of the geometry, ignored; did you mean "
       "\"elements\"?"},
  };
  const std::string dir = scratchDir("slips");
  const std::string manifest = readFile(data("small/manifest.json")), sam = readFile(data("small/sam.json"));
  const auto run = [&](const std::string& results, const std::string& svg) {
    return shell(commandLine({"manifest.json", data("small/run"), results, svg, "sam.json"}), dir, dir);
  };
  writeFile(dir + "/manifest.json", manifest);
  writeFile(dir + "/sam.json", sam);
  const Exec clean = run("clean.json", "clean.svg");
  ASSERT_EQ(clean.status, 0) << clean.err;
  for (const Slip& s : slips) {
    const bool inManifest = std::strcmp(s.document, "manifest.json") == 0;
    writeFile(dir + "/manifest.json", inManifest ? replaced(manifest, s.from, s.to) : manifest);
    writeFile(dir + "/sam.json", inManifest ? sam : replaced(sam, s.from, s.to));
    const Exec slipped = run("clean.json.slipped", "clean.svg.slipped");
    EXPECT_EQ(slipped.status, 0) << s.what << "\n" << slipped.err;
    EXPECT_EQ(slipped.err, "wallresults: warning: " + std::string(s.document) + ": " + s.warning + "\n" + clean.err)
        << s.what;
    // The outputs name the files they were written to; the rest is the same.
    EXPECT_EQ(readFile(dir + "/clean.json.slipped"), readFile(dir + "/clean.json")) << s.what;
    EXPECT_EQ(readFile(dir + "/clean.svg.slipped"), readFile(dir + "/clean.svg")) << s.what;
  }
}

TEST(WallresultsSlips, UnitsOfNoReader) {
  // The results document gives the units object as it stands, so a unit of
  // no reader is there too: only the warning is new.
  Computed run;
  compute(run,
          "{\"units\": {\"force\": \"kip\", \"length\": \"in\", \"time\": \"s\", \"Force\": \"N\"}, \"events\": "
          "[]}",
          data("small/run"));
  EXPECT_EQ(joined(run.diag),
            "wallresults: warning: manifest.json: units.Force: unknown member of the units, ignored; did you mean "
            "\"force\"?\n");
  EXPECT_FALSE(run.diag.failed());
}

TEST(WallresultsSlips, NearestName) {
  const std::initializer_list<const char*> known = {"name", "index", "steps", "stepLog", "loadPath", "recorders"};
  struct Case {
    const char* name;
    const char* nearest;
  };
  const Case cases[] = {
      {"STEPS", "steps"},         // case only
      {"step", "steps"},          // one letter short
      {"stpeLog", "stepLog"},     // two letters swapped: one edit
      {"recordrs", "recorders"},  // one letter left out
      {"lodPth", "loadPath"},     // two edits
      {"recorderFiles", ""},      // far from every name
  };
  for (const Case& c : cases) EXPECT_EQ(nearestName(c.name, known), c.nearest) << c.name;
}
