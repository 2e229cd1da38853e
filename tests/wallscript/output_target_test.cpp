// What the scripts are written to: a regular file or a new path is replaced
// whole through a temporary file beside it; a symbolic link is followed and
// the file it names is replaced the same way, the link staying a link; a
// character device or a FIFO is written in place, in one pass, every write
// checked.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "OutputFile.h"
#include "TestSupport.h"

namespace {

using testsupport::filesUnder;
using testsupport::kindOf;
using testsupport::linkText;
using testsupport::quoted;
using testsupport::readFile;
using testsupport::writeFile;

const std::string small = testsupport::data("small") + "/";
const std::string job = testsupport::data("beamcolumn/job") + "/";

std::string absoluteScratch(const std::string& name) {
  const std::string dir = testsupport::scratchDir("target_" + name);
  char cwd[4096];
  EXPECT_TRUE(getcwd(cwd, sizeof cwd));
  return std::string(cwd) + "/" + dir;
}

// Writes text through an OutputFile at target; the error of a failed commit.
std::string writeThrough(const std::string& target, const std::string& text) {
  OutputFile file(target);
  file.stream() << text;
  std::string err;
  return file.commit(&err) ? "" : err;
}

TEST(OutputTarget, RegularFileAndNewPathAreReplacedWhole) {
  const std::string dir = absoluteScratch("regular");
  EXPECT_EQ(writeThrough(dir + "/new.tcl", "one\n"), "");
  EXPECT_EQ(readFile(dir + "/new.tcl"), "one\n");
  writeFile(dir + "/old.tcl", std::string(5000, 'x'));
  EXPECT_EQ(writeThrough(dir + "/old.tcl", "two\n"), "");
  EXPECT_EQ(readFile(dir + "/old.tcl"), "two\n");
  EXPECT_EQ(filesUnder(dir), (std::vector<std::string>{"./new.tcl", "./old.tcl"}));
}

TEST(OutputTarget, LinksAreFollowedAndStayLinks) {
  const std::string dir = absoluteScratch("links");
  mkdir((dir + "/real").c_str(), 0755);
  struct Case {
    const char* name;
    std::string link;  // the target given
    std::string to;    // what the link says
    std::string file;  // the file that must hold the text
  } cases[] = {
      {"relative link", dir + "/rel.tcl", "real/rel.tcl", dir + "/real/rel.tcl"},
      {"absolute link", dir + "/abs.tcl", dir + "/real/abs.tcl", dir + "/real/abs.tcl"},
      {"link to a link", dir + "/chain.tcl", "rel.tcl", dir + "/real/rel.tcl"},
      {"dangling link", dir + "/dangling.tcl", "real/later.tcl", dir + "/real/later.tcl"},
  };
  writeFile(dir + "/real/rel.tcl", "old\n");
  writeFile(dir + "/real/abs.tcl", "old\n");
  for (const Case& c : cases) {
    ASSERT_EQ(symlink(c.to.c_str(), c.link.c_str()), 0) << c.name;
    EXPECT_EQ(writeThrough(c.link, std::string("text of ") + c.name + "\n"), "") << c.name;
    EXPECT_EQ(kindOf(c.link), 'l') << c.name;
    EXPECT_EQ(linkText(c.link), c.to) << c.name;
    EXPECT_EQ(readFile(c.file), std::string("text of ") + c.name + "\n") << c.name;
  }
  // No temporary file is left anywhere.
  EXPECT_EQ(filesUnder(dir), (std::vector<std::string>{"./real/abs.tcl", "./real/later.tcl", "./real/rel.tcl"}));

  // A loop of links leads nowhere: nothing is written.
  ASSERT_EQ(symlink("loop_b", (dir + "/loop_a").c_str()), 0);
  ASSERT_EQ(symlink("loop_a", (dir + "/loop_b").c_str()), 0);
  EXPECT_EQ(writeThrough(dir + "/loop_a", "x\n"),
            dir + "/loop_a: cannot follow the links: Too many levels of symbolic links");
  EXPECT_EQ(linkText(dir + "/loop_a"), "loop_b");
}

TEST(OutputTarget, FifoIsWrittenInPlaceInOnePass) {
  const std::string dir = absoluteScratch("fifo");
  const std::string fifo = dir + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string text = std::string(200000, 'a') + "\nend\n";  // more than a pipe holds at once
  // The reader gives up after a while, so a writer that never opens the
  // FIFO fails the test instead of hanging it.
  std::string err = "not written";
  std::thread writer([&] { err = writeThrough(fifo, text); });
  std::string got;
  if (FILE* reader = popen(("timeout 10 cat " + quoted(fifo)).c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, reader)) > 0;) got.append(buf, n);
    pclose(reader);
  }
  writer.join();
  EXPECT_EQ(err, "");
  EXPECT_EQ(got, text);
  EXPECT_EQ(kindOf(fifo), 'p');
  EXPECT_EQ(filesUnder(dir), std::vector<std::string>{});
}

TEST(OutputTarget, CharacterDeviceIsWrittenInPlaceAndEveryWriteIsChecked) {
  EXPECT_EQ(writeThrough("/dev/null", "text\n"), "");
  EXPECT_EQ(kindOf("/dev/null"), 'c');
  if (kindOf("/dev/full") != 'c') GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(writeThrough("/dev/full", "text\n"), "/dev/full: write failed: No space left on device");
  EXPECT_EQ(kindOf("/dev/full"), 'c');
}

// ---- whole runs --------------------------------------------------------------

std::string continuumLine(const std::string& target) {
  std::string line = WALLSCRIPT_EXE;
  for (const char* doc : {"bim.json", "sam.json", "event.json", "edp.json"}) line += " " + quoted(small + doc);
  return line + " " + quoted(target);
}

TEST(OutputTarget, ContinuumScriptThroughALink) {
  const std::string dir = absoluteScratch("run_link");
  mkdir((dir + "/real").c_str(), 0755);
  writeFile(dir + "/real/model.tcl", "old\n");
  ASSERT_EQ(symlink("real/model.tcl", (dir + "/model.tcl").c_str()), 0);
  const testsupport::Run run = testsupport::shell(continuumLine(dir + "/model.tcl"), dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(linkText(dir + "/model.tcl"), "real/model.tcl");
  EXPECT_EQ(readFile(dir + "/real/model.tcl"), readFile(testsupport::smallScript()));
  // The manifest goes beside the name given.
  EXPECT_EQ(readFile(dir + "/model.tcl.recorders.json"), readFile(testsupport::smallManifest()));
}

TEST(OutputTarget, ContinuumScriptIntoAFifoOrADevice) {
  const std::string dir = absoluteScratch("run_fifo");
  const std::string fifo = dir + "/model.tcl";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string got = dir + "/got";
  const testsupport::Run run =
      testsupport::shell("(timeout 10 cat " + quoted(fifo) + " > " + quoted(got) + " & reader=$!; " +
                             continuumLine(fifo) + "; status=$?; wait $reader; exit $status)",
                         dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Model type: continuum\npositionType is not found! \ntcl file for continuum model created ......\n");
  EXPECT_EQ(readFile(got), readFile(testsupport::smallScript()));
  EXPECT_EQ(kindOf(fifo), 'p');
  // A script that goes to a pipe has no place beside it for its manifest.
  EXPECT_EQ(kindOf(fifo + ".recorders.json"), '-');

  const testsupport::Run toNull = testsupport::shell(continuumLine("/dev/null"), dir);
  EXPECT_EQ(toNull.status, 0) << toNull.err;
  EXPECT_EQ(kindOf("/dev/null"), 'c');
  EXPECT_EQ(kindOf("/dev/null.recorders.json"), '-');
  if (kindOf("/dev/full") == 'c') {
    const testsupport::Run toFull = testsupport::shell(continuumLine("/dev/full"), dir);
    EXPECT_EQ(toFull.status, 1);
    EXPECT_EQ(toFull.err, "wallscript: error: /dev/full: write failed: No space left on device\n");
    EXPECT_EQ(toFull.out.find("tcl file for continuum model created"), std::string::npos);
  }
}

TEST(OutputTarget, BeamColumnDirectoryThroughLinksAndAFifo) {
  const std::string dir = absoluteScratch("run_beamcolumn");
  // The output directory is a link to a directory; the geometry script a
  // link to a file elsewhere; the driver a FIFO read by another process.
  mkdir((dir + "/real").c_str(), 0755);
  mkdir((dir + "/real/staticFiles").c_str(), 0755);
  mkdir((dir + "/elsewhere").c_str(), 0755);
  ASSERT_EQ(symlink("real", (dir + "/TCL").c_str()), 0);
  ASSERT_EQ(symlink("../../elsewhere/geometry.tcl", (dir + "/real/staticFiles/modelGeometry.tcl").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/real/wallDriver.tcl").c_str(), 0644), 0);
  std::string line = WALLSCRIPT_EXE;
  for (const char* doc : {"bim.json", "sam.json", "event.json", "edp.json"}) line += " " + quoted(job + doc);
  const testsupport::Run run = testsupport::shell("(timeout 10 cat " + quoted(dir + "/TCL/wallDriver.tcl") + " > " +
                                                      quoted(dir + "/driver") + " & reader=$!; " + line + " " +
                                                      quoted(dir + "/TCL") + "; status=$?; wait $reader; exit $status)",
                                                  dir);
  EXPECT_EQ(run.out, "Model type: beamcolumn\nmaking tcl files... \ndriver saved at " + dir + "/TCL/wallDriver.tcl \n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(kindOf(dir + "/TCL"), 'l');
  EXPECT_EQ(kindOf(dir + "/real/staticFiles/modelGeometry.tcl"), 'l');
  EXPECT_EQ(kindOf(dir + "/real/wallDriver.tcl"), 'p');
  const std::string expected = testsupport::beamColumnScripts() + "/";
  EXPECT_EQ(readFile(dir + "/elsewhere/geometry.tcl"), readFile(expected + "staticFiles/modelGeometry.tcl"));
  EXPECT_EQ(readFile(dir + "/real/staticFiles/modelMaterial.tcl"),
            readFile(expected + "staticFiles/modelMaterial.tcl"));
  EXPECT_EQ(readFile(dir + "/driver"), readFile(expected + "wallDriver.tcl"));
}

}  // namespace
