// The wallscript command line and the continuum run, as a user sees them:
// messages, exit status and the script file.

#include <gtest/gtest.h>

#include "TestSupport.h"

using testsupport::data;
using testsupport::exists;
using testsupport::golden;
using testsupport::readFile;
using testsupport::scratchDir;
using testsupport::wallscript;
using testsupport::writeFile;

namespace {
const std::string usage =
    "ERROR: correct usage: wallscript fileNameBIM fileNameSAM fileNameEVENT filenameEDP TCLdir\n";
const std::string small = data("small") + "/";
}  // namespace

TEST(CommandLine, WrongArgumentCountAndHelp) {
  const std::string dir = scratchDir("usage");
  struct Case {
    std::initializer_list<std::string> args;
    std::string out;
    int status;
  };
  const Case cases[] = {
      {{"a", "b", "c", "d"}, "HELLO\n" + usage, 2},
      {{"a", "b", "c", "d", dir + "/x", "f", "g", "h"}, "HELLO\n" + usage, 2},
      {{"-h"}, usage, 0},
      {{"--help"}, usage, 0},
      {{"-h", "--help"}, "HELLO\n" + usage, 2},
  };
  for (const Case& c : cases) {
    const testsupport::Run run = wallscript(c.args, dir);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
  }
  EXPECT_FALSE(exists(dir + "/x"));
}

TEST(ContinuumRun, SmallJobWritesTheWholeScript) {
  const std::string dir = scratchDir("small_job");
  const std::string script = dir + "/model.tcl";
  writeFile(script, std::string(100000, 'x'));  // replaced, not appended to
  const testsupport::Run run = wallscript(
      {small + "bim.json", small + "sam.json", small + "event.json", small + "edp.json", script}, dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Model type: continuum\n"
            "positionType is not found! \n"
            "tcl file for continuum model created ......\n");
  const std::string text = readFile(script);
  EXPECT_EQ(text, golden(small + "model.tcl", text));
  // Beside it the recorder manifest: which file holds what.
  const std::string manifest = readFile(script + ".recorders.json");
  EXPECT_EQ(manifest, golden(small + "model.tcl.recorders.json", manifest));
  const testsupport::Run os = testsupport::standin(script, dir);
  EXPECT_EQ(os.status, 0) << os.err;
}

TEST(ContinuumRun, SixArgumentsTakeTheModelAtTheTopLevel) {
  const std::string dir = scratchDir("six");
  const std::string script = dir + "/model.tcl";
  const testsupport::Run run = wallscript({small + "bim.json", small + "sam_top.json", small + "event.json",
                                           small + "edp.json", script, "anything"},
                                          dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Model type: continuum\npositionType is not found! \n");
  EXPECT_EQ(readFile(script), readFile(small + "model.tcl"));

  // A wallmesh document keeps its model one level down: nothing is found
  // at the top, so there are only the two empty lines of the model part.
  const std::string empty = dir + "/empty.tcl";
  writeFile(dir + "/events.json", R"({"Events": []})");
  const testsupport::Run run2 = wallscript(
      {small + "bim.json", small + "sam.json", dir + "/events.json", small + "edp.json", empty, "x"}, dir);
  EXPECT_EQ(run2.status, 0) << run2.err;
  EXPECT_EQ(readFile(empty), "\n\n");
}

TEST(ContinuumRun, UnreadableDocumentsAreNamedAndNothingIsWritten) {
  const std::string dir = scratchDir("unreadable");
  const std::string script = dir + "/model.tcl";
  const std::string bad = data("bad.json");
  const std::string missing = dir + "/missing.json";
  const std::string badReason = bad + ":2:16: string or '}' expected near ']' (";
  struct Case {
    int broken;  // which of the four documents
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {0, bad, badReason + "BIM document)"},
      {1, missing, missing + ": unable to open " + missing + ": No such file or directory (SAM document)"},
      {2, bad, badReason + "EVENT document)"},
      {3, bad, badReason + "EDP document)"},
  };
  for (const Case& c : cases) {
    std::string docs[4] = {small + "bim.json", small + "sam.json", small + "event.json", small + "edp.json"};
    docs[c.broken] = c.path;
    writeFile(script, "old script\n");
    const testsupport::Run run = wallscript({docs[0], docs[1], docs[2], docs[3], script}, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wallscript: error: " + c.message + "\n");
    EXPECT_EQ(run.out, "Model type: continuum\n");
    EXPECT_EQ(readFile(script), "old script\n");
  }
}

TEST(ContinuumRun, ScriptThatCannotBeWrittenFailsTheRun) {
  const std::string dir = scratchDir("unwritable");
  const std::string script = dir + "/no/such/dir/model.tcl";
  const testsupport::Run run = wallscript(
      {small + "bim.json", small + "sam.json", small + "event.json", small + "edp.json", script}, dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Model type: continuum\npositionType is not found! \n");
  EXPECT_EQ(run.err.rfind("wallscript: error: " + script + ": cannot create ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
}

TEST(ContinuumRun, FaultyDocumentsAreRejectedNamingEveryEntry) {
  const std::string dir = scratchDir("faulty");
  const std::string script = dir + "/model.tcl";
  const testsupport::Run run = wallscript({small + "bim.json", small + "sam_faulty.json", small + "event_faulty.json",
                                           small + "edp_faulty.json", script},
                                          dir);
  EXPECT_EQ(run.status, 1);
  const std::string sam = "wallscript: error: " + small + "sam_faulty.json: ";
  const std::string event = "wallscript: error: " + small + "event_faulty.json: Events[0].loads";
  const std::string edp = "wallscript: error: " + small + "edp_faulty.json: ";
  EXPECT_EQ(run.err,
            sam + "Structural Analysis Model.geometry.elements[2].type: expected a string, got null\n" +
                event + "[0].positions[0]: the node mapping holds no node at cline 1 floor 7\n" +
                event + "[0].positions[1].cline: required string is missing\n" +
                event + "[1].positions[0].dofs[0]: \"1 ; exec rm -rf ~\" is not a decimal integer\n" +
                edp + "EngineeringDemandParameters[0].responses[0].loadName: required string is missing\n");
  EXPECT_FALSE(exists(script));
  EXPECT_EQ(run.out.find("tcl file for continuum model created"), std::string::npos);
}
