// The manifest, the results document and the picture must be three files,
// and the SAM document none of the outputs, however the names are spelt
// (./x, ../d/x, a symbolic or a hard link, a path where nothing is yet):
// the run stops at the command line with status 2, the message and the usage
// line, nothing on standard output, and every file as it was.

#include <gtest/gtest.h>

#include <string>

#include "Support.h"

using namespace resultstest;

namespace {

struct Case {
  const char* name;
  const char* setup;  // shell commands run in the working directory first ("" for none)
  const char* args;   // the command line after the program, run there
  bool sam;           // the SAM document is the one named twice (else the manifest or an output)
};

const Case kCases[] = {
    {"outputs_one_file_not_there", "", "manifest.json run r.json ./r.json", false},
    {"outputs_one_file_by_parent", "", "manifest.json run r.json ../work/r.json", false},
    {"picture_a_link_to_the_results", "echo old > r.json && ln -s r.json r.svg", "manifest.json run r.json r.svg",
     false},
    {"picture_a_dangling_link_to_the_results", "ln -s r.json r.svg", "manifest.json run r.json r.svg", false},
    {"outputs_through_a_linked_directory", "ln -s . here", "manifest.json run here/r.json r.json", false},
    {"results_over_the_manifest_by_dot", "", "manifest.json run ./manifest.json r.svg", false},
    {"picture_a_hard_link_of_the_manifest", "ln manifest.json r.svg", "manifest.json run r.json r.svg", false},
    {"picture_over_the_manifest_through_a_directory", "mkdir sub", "manifest.json run r.json sub/../manifest.json",
     false},
    {"results_over_the_sam_through_a_link", "ln -s sam.json r.json", "manifest.json run r.json r.svg sam.json", true},
    {"picture_over_the_sam_by_dot", "", "manifest.json run r.json ./sam.json sam.json", true},
    {"sam_not_there_named_as_the_picture", "", "manifest.json run r.json r.svg ./r.svg", true},
};

TEST(WallresultsSameFile, OneFileTwiceStopsTheRunAndTouchesNothing) {
  const std::string usage =
      "usage: wallresults fileNameManifest runDirectory fileNameResults fileNameSVG [fileNameSAM]\n";
  const std::string three =
      "wallresults: error: the manifest, the results document and the picture must be three different files\n";
  const std::string sam =
      "wallresults: error: the SAM document must be another file than the results document and the picture\n";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string dir = scratchDir(std::string("same_") + c.name);
    const std::string work = dir + "/work";
    ASSERT_EQ(shell("mkdir work && cp -R " + quoted(data("small")) + "/. work", dir, dir).status, 0);
    if (*c.setup) {
      ASSERT_EQ(shell(c.setup, dir, work).status, 0);
    }
    const std::string before = treeOf(work);
    const Exec run = shell(std::string(WALLRESULTS_EXE) + " " + c.args, dir, work);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, (c.sam ? sam : three) + usage);
    EXPECT_EQ(treeOf(work), before);
  }
}

}  // namespace
