// Runs whose scripts the disk refuses part way (a file-size limit, with
// SIGXFSZ ignored so that the write fails with EFBIG): the scripts of the
// earlier run stay byte for byte as they were, and no temporary file is
// left. For a beam-column run that holds for all three scripts together,
// also when only one of them is too large.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "TestSupport.h"

namespace {

using testsupport::data;
using testsupport::filesUnder;
using testsupport::readFile;
using testsupport::writeFile;

const std::string kOld = "# script of an earlier run\n";

std::string listFiles(const std::string& dir) {
  std::string list;
  for (const std::string& name : filesUnder(dir)) list += name + "\n";
  return list;
}

/// wallscript on the four documents under `job`, writing to `out`, with
/// files limited to `kilobytes`.
testsupport::Run limitedRun(const std::string& job, const std::string& out, int kilobytes, const std::string& dir) {
  std::string line = "bash -c 'trap \"\" XFSZ; ulimit -f " + std::to_string(kilobytes) + "; exec \"$0\" \"$@\"' " +
                     std::string(WALLSCRIPT_EXE);
  for (const char* document : {"bim.json", "sam.json", "event.json", "edp.json"})
    line += " " + testsupport::quoted(job + "/" + document);
  return testsupport::shell(line + " " + testsupport::quoted(out), dir);
}

TEST(Interrupted, ContinuumScriptRefusedByTheDiskLeavesTheOldScript) {
  const std::string dir = testsupport::scratchDir("interrupted_continuum");
  mkdir((dir + "/out").c_str(), 0755);
  const std::string script = dir + "/out/model.tcl";
  const std::string manifest = script + ".recorders.json";
  writeFile(script, kOld);
  writeFile(manifest, kOld);
  const testsupport::Run run = limitedRun(data("small"), script, 1, dir);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("wallscript: error: " + script + ": write failed: File too large\n", run.err);
  // The script and its manifest stay the earlier run's, together.
  EXPECT_EQ(kOld, readFile(script));
  EXPECT_EQ(kOld, readFile(manifest));
  EXPECT_EQ("./model.tcl\n./model.tcl.recorders.json\n", listFiles(dir + "/out"));

  // With room enough the same run replaces both.
  const testsupport::Run again = limitedRun(data("small"), script, 1024, dir);
  EXPECT_EQ(0, again.status) << again.err;
  EXPECT_EQ(readFile(testsupport::smallScript()), readFile(script));
  EXPECT_EQ(readFile(testsupport::smallManifest()), readFile(manifest));
}

TEST(Interrupted, BeamColumnScriptRefusedByTheDiskLeavesAllThreeOldScripts) {
  // 1 kB: the geometry and material scripts fit, the driver script does not.
  const std::string dir = testsupport::scratchDir("interrupted_beamcolumn");
  const std::string out = dir + "/out";
  const char* const scripts[] = {"/wallDriver.tcl", "/staticFiles/modelGeometry.tcl", "/staticFiles/modelMaterial.tcl"};
  mkdir(out.c_str(), 0755);
  mkdir((out + "/staticFiles").c_str(), 0755);
  for (const char* script : scripts) writeFile(out + script, kOld);
  const testsupport::Run run = limitedRun(data("beamcolumn/job"), out, 1, dir);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("wallscript: error: " + out + "/wallDriver.tcl: write failed: File too large\n", run.err);
  for (const char* script : scripts) EXPECT_EQ(kOld, readFile(out + script)) << script;
  EXPECT_EQ("./staticFiles/modelGeometry.tcl\n./staticFiles/modelMaterial.tcl\n./wallDriver.tcl\n", listFiles(out));

  const testsupport::Run again = limitedRun(data("beamcolumn/job"), out, 1024, dir);
  EXPECT_EQ(0, again.status) << again.err;
  for (const char* script : scripts)
    EXPECT_EQ(readFile(testsupport::beamColumnScripts() + script), readFile(out + script)) << script;
}

}  // namespace
