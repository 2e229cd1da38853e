// The whole road of one job: the example building through wallmesh, then
// wallscript, then the Tcl stand-in of OpenSees.

#include <gtest/gtest.h>

#include "TestSupport.h"

using testsupport::quoted;

TEST(ExampleJob, BimThroughWallmeshAndWallscript) {
  const std::string ex = std::string(EXAMPLES_DIR) + "/building/";
  if (!testsupport::exists(ex + "bim.json")) GTEST_SKIP() << "no " << ex << "bim.json";
  const std::string dir = testsupport::scratchDir("example_job");
  // The mesh of scripts/example.sh: 4 web columns, rows chosen by wallmesh.
  const testsupport::Run mesh = testsupport::shell(std::string(WALLMESH_EXE) + " " + quoted(ex + "bim.json") + " " +
                                                       quoted(dir + "/sam.json") + " 4 0 0.6 2.0 0.5 0.75",
                                                   dir);
  ASSERT_EQ(mesh.status, 0) << mesh.err;
  const std::string script = dir + "/model.tcl";
  const testsupport::Run run =
      testsupport::wallscript({ex + "bim.json", dir + "/sam.json", ex + "event.json", ex + "edp.json", script}, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Model type: continuum\ntcl file for continuum model created ......\n");
  const std::string text = testsupport::readFile(script);
  EXPECT_EQ(text, testsupport::golden(testsupport::data("example/model.tcl"), text));
  const testsupport::Run os = testsupport::standin(script, dir);
  EXPECT_EQ(os.status, 0) << os.err;
}
