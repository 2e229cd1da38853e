// The wallscript command line, and a continuum script that cannot be written.
// The runs of whole jobs are golden cases (data/golden).

#include <gtest/gtest.h>

#include "TestSupport.h"

using testsupport::data;
using testsupport::exists;
using testsupport::scratchDir;
using testsupport::wallscript;

namespace {
// Goes to stdout, not stderr. The wrong-count cases print it after a HELLO line, while the help
// text starts with it directly.
const std::string usage = "ERROR: correct usage: wallscript fileNameBIM fileNameSAM fileNameEVENT filenameEDP TCLdir\n";
const std::string small = data("small") + "/";
// --help: the usage line, then a line for each argument.
const std::string help =
    usage +
    "  fileNameBIM    the BIM document (the building)\n"
    "  fileNameSAM    the SAM document (the structural analysis model, as wallmesh writes it)\n"
    "  fileNameEVENT  the EVENT document (the loading)\n"
    "  filenameEDP    the EDP document (the responses to record)\n"
    "  TCLdir         the script to write (continuum model) or the directory to write (beam-column model)\n"
    "  [sixth]        optional, any text: the continuum model is at the top level of the SAM document\n"
    "  --strict       anywhere on the line: every warning is an error (exit 1, nothing written)\n";
}  // namespace

TEST(CommandLine, WrongArgumentCountAndHelp) {
  const std::string dir = scratchDir("usage");
  struct Case {
    std::initializer_list<std::string> args;
    // The whole of stdout; stderr must stay empty in every case.
    std::string out;
    int status;
  };
  // Four words are too few and eight too many. A help word works here only when it stands alone:
  // -h together with --help is treated as a wrong count and ends with status 2.
  const Case cases[] = {
      {{"a", "b", "c", "d"}, "HELLO\n" + usage, 2},
      {{"a", "b", "c", "d", dir + "/x", "f", "g", "h"}, "HELLO\n" + usage, 2},
      {{"-h"}, help, 0},
      {{"--help"}, help, 0},
      {{"-h", "--help"}, "HELLO\n" + usage, 2},
  };
  for (const Case& c : cases) {
    const testsupport::Run run = wallscript(c.args, dir);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
  }
  // The eight-word case gives this path as its fifth word, the place of TCLdir. Nothing may appear
  // there when the count is rejected.
  EXPECT_FALSE(exists(dir + "/x"));
}

// The runs of whole jobs, good and faulty, are golden cases (data/golden).

TEST(ContinuumRun, ScriptThatCannotBeWrittenFailsTheRun) {
  const std::string dir = scratchDir("unwritable");
  const std::string script = dir + "/no/such/dir/model.tcl";
  const testsupport::Run run =
      wallscript({small + "bim.json", small + "sam.json", small + "event.json", small + "edp.json", script}, dir);
  EXPECT_EQ(run.status, 1);
  // These lines are printed even though the write fails; the line that reports a created tcl file
  // must not follow them.
  EXPECT_EQ(run.out, "Model type: continuum\npositionType is not found! \n");
  // rfind with position 0 tests for a prefix. The system's reason comes later in the message and
  // is looked for separately.
  EXPECT_EQ(run.err.rfind("wallscript: error: " + script + ": cannot create ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
}
