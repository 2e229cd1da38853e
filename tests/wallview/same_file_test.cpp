// A picture that names one of the documents it is drawn from, however it
// is spelt (./x, ../d/x, a symbolic or a hard link, a path where nothing is
// yet): the run stops at the command line with status 2, the message naming
// both arguments and the usage line, nothing on standard output, and every
// file as it was.

#include <gtest/gtest.h>

#include <string>

#include "Support.h"

using namespace viewtest;

namespace {

struct Case {
  const char* name;
  const char* setup;  // shell commands run in the working directory first ("" for none)
  const char* args;   // the command line after the program, run there
  std::string err;    // the message line; the usage line follows it
};

const std::string kTail = ": an output must be another file\n";

const Case kCases[] = {
    {"picture_over_the_sam", "", "sam.json sam.json",
     "wallview: error: sam.json: the picture to write is the SAM document sam.json" + kTail},
    {"picture_over_the_sam_by_dot", "", "sam.json ./sam.json",
     "wallview: error: ./sam.json: the picture to write is the SAM document sam.json" + kTail},
    {"picture_over_the_bim_by_parent", "", "--bim bim.json sam.json ../work/bim.json",
     "wallview: error: ../work/bim.json: the picture to write is the BIM document bim.json" + kTail},
    {"picture_over_the_manifest_through_a_link", "ln -s manifest.json picture.svg",
     "--manifest manifest.json sam.json picture.svg event.json edp.json",
     "wallview: error: picture.svg: the picture to write is the manifest manifest.json" + kTail},
    {"picture_a_hard_link_of_the_event", "ln event.json picture.svg", "sam.json picture.svg event.json edp.json",
     "wallview: error: picture.svg: the picture to write is the EVENT document event.json" + kTail},
    {"picture_over_the_edp_through_a_directory", "mkdir sub", "sam.json sub/../edp.json event.json edp.json",
     "wallview: error: sub/../edp.json: the picture to write is the EDP document edp.json" + kTail},
    {"picture_over_a_document_not_there", "", "sam.json ./new.json new.json",
     "wallview: error: ./new.json: the picture to write is the EVENT document new.json" + kTail},
    {"picture_through_a_dangling_link_to_a_document_not_there", "ln -s new.json picture.svg",
     "sam.json picture.svg new.json",
     "wallview: error: picture.svg: the picture to write is the EVENT document new.json" + kTail},
};

TEST(WallviewSameFile, APictureOverAnInputStopsTheRunAndTouchesNothing) {
  const std::string usage =
      "usage: wallview [--bim fileNameBIM] [--manifest fileNameManifest] fileNameSAM fileNameSVG [fileNameEVENT "
      "[fileNameEDP]]\n";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string dir = scratchDir(std::string("same_") + c.name);
    const std::string work = dir + "/work";
    ASSERT_EQ(shell("mkdir work && cp " + quoted(data("small_bim.json")) + " work/bim.json && cp " +
                        quoted(data("small_sam.json")) + " work/sam.json && cp " + quoted(data("small_event.json")) +
                        " work/event.json && cp " + quoted(data("small_edp.json")) +
                        " work/edp.json && echo '{}' > work/manifest.json",
                    dir, dir)
                  .status,
              0);
    if (*c.setup) {
      ASSERT_EQ(shell(c.setup, dir, work).status, 0);
    }
    const std::string before = treeOf(work);
    const viewtest::Run run = shell(std::string(WALLVIEW_EXE) + " " + c.args, dir, work);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err + usage);
    EXPECT_EQ(treeOf(work), before);
  }
}

}  // namespace
