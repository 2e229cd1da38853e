// The job runner itself, without OpenSees: a run that hangs is killed at
// its time-out (a hung interpreter must not hang the suite), and a recorder
// file that is not a clean matrix is refused with its line named.

#include <gtest/gtest.h>

#include <string>

#include "AnalysisSupport.h"

namespace {

TEST(AnalysisSupport, HungRunIsKilledAtItsTimeOut) {
  analysis::WorkDir work("support");
  ASSERT_TRUE(work.ok());
  const analysis::Process run =
      analysis::runProcess({"/bin/sh", "-c", "echo started; exec sleep 30"}, work.path(), "hung", 0.5);
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.timedOut);
  EXPECT_FALSE(run.succeeded());
  EXPECT_LT(run.seconds, 10.0);
  EXPECT_EQ(run.out, "started\n");

  const analysis::Process quick = analysis::runProcess(
      {"/bin/sh", "-c", "read line || echo 'stdin is empty' >&2; exit 4"}, work.path(), "quick", 30);
  EXPECT_FALSE(quick.timedOut);
  EXPECT_EQ(quick.status, 4);
  EXPECT_EQ(quick.err, "stdin is empty\n");
}

TEST(AnalysisSupport, RecorderFilesReadAsMatrices) {
  analysis::WorkDir work("support");
  ASSERT_TRUE(work.ok());
  struct Case {
    const char* text;
    std::size_t rows, columns;
    const char* error;  // part of the message, "" for none
  };
  const Case cases[] = {
      {"1 2 3\n-4.5e-3 5 6\n", 2, 3, ""},
      {"1 2 3\n\n4 5 6", 2, 3, ""},  // blank lines are skipped, the last line needs no line end
      {"", 0, 0, ""},                // a gravity stage that failed leaves empty files
      {"1 2 3\n4 5\n", 1, 3, ":2: 2 numbers, the first row has 3"},
      {"1 nan-ish 3\n", 0, 0, ":1: \"nan-ish\" is no number"},
  };
  for (const Case& c : cases) {
    analysis::writeFile(work / "r.out", c.text);
    const analysis::Matrix m = analysis::readMatrix(work / "r.out");
    EXPECT_EQ(m.size(), c.rows) << c.text;
    EXPECT_EQ(m.columns(), c.columns) << c.text;
    if (*c.error) {
      EXPECT_NE(m.error.find(c.error), std::string::npos) << m.error;
    } else {
      EXPECT_EQ(m.error, "") << c.text;
    }
  }
  EXPECT_NE(analysis::readMatrix(work / "missing.out").error, "");
}

}  // namespace
