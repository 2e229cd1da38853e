// An output that names an input, or another output, however it is spelt
// (./x, ../d/x, a symbolic or a hard link, a path where nothing is yet): the
// run stops at the command line with status 2, one message naming both
// arguments, nothing on standard output, and every file as it was.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace {

using testsupport::quoted;
using testsupport::shell;

// One row is one run of the program. The test uses the fields in order: it copies the job, runs
// the setup, runs the program with the arguments, then compares standard error with err.
struct Case {
  // Also ends the name of the row's scratch directory, so keep it unique and fit for a path.
  const char* name;
  const char* job;    // the documents copied into the working directory: "small" or "beamcolumn/job"
  // Runs before the tree is recorded, so the links and moves it makes count as part of the state
  // that must survive.
  const char* setup;  // shell commands run there first ("" for none)
  // Joined to the program's path unquoted, so the shell splits it at spaces.
  const char* args;   // the command line after the program, run there
  // Compared whole, so a row where both outputs clash lists both messages, the script's before the
  // manifest's.
  std::string err;    // the whole of standard error
};

// Must stay above kCases: objects in one source file are initialised in order, and the rows build
// their err from this string. It ends in a newline, so messages can be joined end to end.
const std::string kTail = ": an output must be another file\n";

// With the small job the last argument is the script, and the manifest's path is that argument
// plus ".recorders.json": model.tcl gives model.tcl.recorders.json. With the beamcolumn job it is
// a directory with the scripts beneath it. Messages repeat paths as typed, so "./TCL/" gives
// "./TCL//staticFiles/modelGeometry.tcl". In manifest_and_script_one_file both links point at
// later.tcl, which does not exist, so the clash has to be found without a file to compare.
const Case kCases[] = {
    {"script_over_the_sam", "small", "", "bim.json sam.json event.json edp.json sam.json",
     "wallscript: error: sam.json: the script to write is the SAM document sam.json" + kTail},
    {"script_over_the_bim_by_dot", "small", "", "bim.json sam.json event.json edp.json ./bim.json",
     "wallscript: error: ./bim.json: the script to write is the BIM document bim.json" + kTail},
    {"script_over_the_event_by_parent", "small", "", "bim.json sam.json event.json edp.json ../work/event.json",
     "wallscript: error: ../work/event.json: the script to write is the EVENT document event.json" + kTail},
    {"script_over_the_edp_through_a_directory", "small", "mkdir sub",
     "bim.json sam.json event.json edp.json sub/../edp.json",
     "wallscript: error: sub/../edp.json: the script to write is the EDP document edp.json" + kTail},
    {"script_through_a_link", "small", "ln -s sam.json model.tcl", "bim.json sam.json event.json edp.json model.tcl",
     "wallscript: error: model.tcl: the script to write is the SAM document sam.json" + kTail},
    {"script_through_a_linked_directory", "small", "ln -s . here",
     "bim.json sam.json event.json edp.json here/sam.json",
     "wallscript: error: here/sam.json: the script to write is the SAM document sam.json" + kTail},
    {"script_a_hard_link", "small", "ln sam.json model.tcl", "bim.json sam.json event.json edp.json model.tcl",
     "wallscript: error: model.tcl: the script to write is the SAM document sam.json" + kTail},
    {"script_over_a_document_not_there", "small", "", "bim.json sam.json event.json new.json ./new.json",
     "wallscript: error: ./new.json: the script to write is the EDP document new.json" + kTail},
    {"manifest_over_the_edp", "small", "mv edp.json model.tcl.recorders.json",
     "bim.json sam.json event.json model.tcl.recorders.json model.tcl",
     "wallscript: error: model.tcl.recorders.json: the recorder manifest to write is the EDP document "
     "model.tcl.recorders.json" +
         kTail},
    {"manifest_through_a_link", "small", "ln -s bim.json model.tcl.recorders.json",
     "bim.json sam.json event.json edp.json model.tcl",
     "wallscript: error: model.tcl.recorders.json: the recorder manifest to write is the BIM document bim.json" +
         kTail},
    {"manifest_and_script_one_file", "small", "ln -s later.tcl model.tcl && ln -s later.tcl model.tcl.recorders.json",
     "bim.json sam.json event.json edp.json model.tcl",
     "wallscript: error: model.tcl.recorders.json: the recorder manifest to write is the script model.tcl" + kTail},
    {"both_outputs_over_inputs", "small", "ln -s edp.json sam.json.recorders.json",
     "bim.json sam.json event.json edp.json sam.json",
     "wallscript: error: sam.json: the script to write is the SAM document sam.json" + kTail +
         "wallscript: error: sam.json.recorders.json: the recorder manifest to write is the EDP document edp.json" +
         kTail},
    {"strict_changes_nothing", "small", "", "--strict bim.json sam.json event.json edp.json sam.json",
     "wallscript: error: sam.json: the script to write is the SAM document sam.json" + kTail},
    {"beamcolumn_directory_over_the_sam", "beamcolumn/job", "", "bim.json sam.json event.json edp.json sam.json",
     "wallscript: error: sam.json: the output directory is the SAM document sam.json" + kTail},
    {"beamcolumn_driver_through_a_link", "beamcolumn/job", "mkdir TCL && ln -s ../event.json TCL/wallDriver.tcl",
     "bim.json sam.json event.json edp.json TCL",
     "wallscript: error: TCL/wallDriver.tcl: the driver script to write is the EVENT document event.json" + kTail},
    {"beamcolumn_geometry_a_hard_link", "beamcolumn/job",
     "mkdir -p TCL/staticFiles && ln bim.json TCL/staticFiles/modelGeometry.tcl",
     "bim.json sam.json event.json edp.json ./TCL/",
     "wallscript: error: ./TCL//staticFiles/modelGeometry.tcl: the geometry script to write is the BIM document "
     "bim.json" +
         kTail},
    {"beamcolumn_material_over_a_document", "beamcolumn/job",
     "mkdir -p TCL/staticFiles && mv edp.json TCL/staticFiles/modelMaterial.tcl",
     "bim.json sam.json event.json TCL/staticFiles/modelMaterial.tcl TCL",
     "wallscript: error: TCL/staticFiles/modelMaterial.tcl: the material script to write is the EDP document "
     "TCL/staticFiles/modelMaterial.tcl" +
         kTail},
};

TEST(SameFile, AnOutputThatIsAnInputStopsTheRunAndTouchesNothing) {
  for (const Case& c : kCases) {
    // Names the row in a failure message, as all rows share one test. A failed ASSERT ends the
    // whole loop, while a failed EXPECT lets the later rows run.
    SCOPED_TRACE(c.name);
    const std::string dir = testsupport::scratchDir(std::string("same_") + c.name);
    // The name is fixed by the row that spells its output ../work/event.json. Only this directory
    // is compared afterwards, not the scratch directory around it.
    const std::string work = dir + "/work";
    ASSERT_EQ(
        std::system(("mkdir " + quoted(work) + " && cp " + quoted(testsupport::data(c.job)) + "/*.json " + quoted(work))
                        .c_str()),
        0);
    if (*c.setup) {
      ASSERT_EQ(shell(c.setup, dir, work).status, 0);
    }
    // Taken after the setup and just before the run, so any difference later comes from the
    // program.
    const std::string before = testsupport::treeOf(work);
    const testsupport::Run run = shell(std::string(WALLSCRIPT_EXE) + " " + c.args, dir, work);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    // Covers outputs that clash with nothing too: in manifest_over_the_edp only the manifest is at
    // fault, yet model.tcl must not be written either.
    EXPECT_EQ(testsupport::treeOf(work), before);
  }
}

}  // namespace
