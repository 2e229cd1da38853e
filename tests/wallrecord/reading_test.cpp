// The readers of record files: each layout as it is found in the field,
// and every fault as the line and the words the user is shown.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Record.h"
#include "test_files.h"

namespace {

struct Read {
  bool ok = false;
  Record record;
  std::vector<std::string> errors;
};

Read parse(const std::string& text, RecordLayout layout, const AccelerationUnit* unit = nullptr, double dt = 0.0) {
  std::ostringstream err, out;
  Diagnostics diag(err, out);
  RecordSource source{"rec", layout, unit, dt};
  Read r;
  r.ok = parseRecord(text, source, r.record, diag);
  r.errors = diag.errors();
  return r;
}

const char* const kPeerHead =
    "PEER NGA STRONG MOTION DATABASE RECORD\n"
    "SOMEWHERE 1/1/99, STATION 7, 090\n"
    "ACCELERATION TIME SERIES IN UNITS OF G\n";

TEST(PeerRecord, NewerHeaderSeveralValuesALineLastLineShort) {
  const Read r = parse(std::string(kPeerHead) +
                           "NPTS=    12, DT=   .0050 SEC\n"
                           "  .1000000E-02  .2000000E-02 -.3000000E-02  .4000000E-02  .5000000E-02\n"
                           " -.6000000E-02  .7000000E-02  .8000000E-02  .9000000E-02  .1000000E-01\n"
                           "  .1100000E-01 -.1200000E-01\n",
                       RecordLayout::Peer);
  ASSERT_TRUE(r.ok) << testing::PrintToString(r.errors);
  EXPECT_EQ(r.record.dt, 0.005);
  ASSERT_EQ(r.record.values.size(), 12u);
  EXPECT_EQ(r.record.values[0], 0.001);
  EXPECT_EQ(r.record.values[2], -0.003);
  EXPECT_EQ(r.record.values[5], -0.006);
  EXPECT_EQ(r.record.values[11], -0.012);
  EXPECT_STREQ(r.record.unit.name, "g");
  EXPECT_DOUBLE_EQ(r.record.duration(), 0.055);
}

// The fourth line as files of several eras write it; the values the same.
TEST(PeerRecord, CountLineForms) {
  const std::vector<std::string> forms = {"NPTS=     3, DT=   .0100 SEC",    // the newer form
                                          "NPTS=3, DT=0.01 SEC",             // packed
                                          "npts= 3, dt= 0.01 sec",           // lower case
                                          "       3    0.0100    NPTS, DT",  // the older form
                                          "3 .01 NPTS, DT, FILE 7",          // the older form, more after it
                                          "    3  0.01  npts, dt"};          // older, lower case
  for (const std::string& form : forms) {
    const Read r = parse(std::string(kPeerHead) + form + "\n 0.1 0.2\r\n 0.3\n", RecordLayout::Peer);
    ASSERT_TRUE(r.ok) << form << ": " << testing::PrintToString(r.errors);
    EXPECT_EQ(r.record.dt, 0.01) << form;
    EXPECT_EQ(r.record.values, (std::vector<double>{0.1, 0.2, 0.3})) << form;
  }
}

TEST(ColumnRecord, TwoColumnsTakeTheMeanStepAndKeepTheUnit) {
  // Times printed to three decimals of a step of 1/300 s: each step within
  // 0.1 % of the first, the mean the true one.
  std::string text = "# time (s), acceleration (m/s2)\n\n";
  const double step = 1.0 / 300.0;
  for (int i = 0; i <= 300; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%.6f, %d\r\n", 10.0 + i * step, i % 7 - 3);
    text += line;
  }
  const Read r = parse(text, RecordLayout::TwoColumns, findUnit("m/s2"));
  ASSERT_TRUE(r.ok) << testing::PrintToString(r.errors);
  EXPECT_NEAR(r.record.dt, step, 1e-12);
  ASSERT_EQ(r.record.values.size(), 301u);
  EXPECT_EQ(r.record.values[0], -3.0);
  EXPECT_EQ(r.record.values[300], 300 % 7 - 3.0);
  EXPECT_STREQ(r.record.unit.name, "m/s2");
  // m/s2 in g: 1 m/s2 is 39.37 in/s2, over 386.089.
  EXPECT_NEAR(r.record.inG()[0], -3.0 / 0.0254 / 386.089, 1e-15);
}

TEST(ColumnRecord, OneColumnTakesTheGivenStep) {
  const Read r = parse("0.0\n# a comment\n  0.25\n\n-0.5\n", RecordLayout::OneColumn, findUnit("cm/s2"), 0.02);
  ASSERT_TRUE(r.ok) << testing::PrintToString(r.errors);
  EXPECT_EQ(r.record.dt, 0.02);
  EXPECT_EQ(r.record.values, (std::vector<double>{0.0, 0.25, -0.5}));
  EXPECT_DOUBLE_EQ(r.record.peakG(), 0.5 / 2.54 / 386.089);
}

TEST(RecordFile, LayoutByName) {
  EXPECT_EQ(layoutOfName("RSN1_X.AT2"), RecordLayout::Peer);
  EXPECT_EQ(layoutOfName("dir/x.at2"), RecordLayout::Peer);
  EXPECT_EQ(layoutOfName("x.txt"), RecordLayout::TwoColumns);
  EXPECT_EQ(layoutOfName("d.AT2/x"), RecordLayout::TwoColumns);
  EXPECT_EQ(layoutOfName("AT2"), RecordLayout::TwoColumns);
}

// Every fault of a file: its layout, its text, and the one error it gives.
struct BadFile {
  const char* what;
  RecordLayout layout;
  std::string text;
  std::string error;
};

std::string peer(const std::string& countLine, const std::string& data) {
  return std::string(kPeerHead) + countLine + "\n" + data;
}

TEST(RecordFile, EveryFaultIsNamedWithItsLine) {
  const RecordLayout P = RecordLayout::Peer, T = RecordLayout::TwoColumns, O = RecordLayout::OneColumn;
  const std::vector<BadFile> cases = {
      {"fewer values than NPTS", P, peer("NPTS= 5, DT= .01 SEC", "1 2 3\n4\n\n"),
       "rec:6: the record ends after 4 values, NPTS= 5 of line 4 says 5"},
      {"more values than NPTS", P, peer("NPTS= 3, DT= .01 SEC", "1 2\n3 4\n5 6\n"),
       "rec:6: more values than NPTS= 3 of line 4 (6 in all)"},
      {"no values after the header", P, peer("NPTS= 3, DT= .01 SEC", ""),
       "rec:4: the record ends after 0 values, NPTS= 3 of line 4 says 3"},
      {"DT of 0", P, peer("NPTS= 2, DT= 0.0 SEC", "1 2\n"), "rec:4: DT must be greater than 0, got 0"},
      {"DT below 0, older form", P, peer("2 -0.01 NPTS, DT", "1 2\n"), "rec:4: DT must be greater than 0, got -0.01"},
      {"DT no number", P, peer("NPTS= 2, DT= fast SEC", "1 2\n"), "rec:4: \"fast\" is no number"},
      {"NPTS not whole", P, peer("NPTS= 2.5, DT= .01 SEC", "1 2\n"),
       "rec:4: NPTS must be a whole number greater than 0, got \"2.5\""},
      {"NPTS of 0", P, peer("NPTS= 0, DT= .01 SEC", "1 2\n"),
       "rec:4: NPTS must be a whole number greater than 0, got \"0\""},
      {"no count line", P, peer("ACCELERATION IN G", "1 2\n"),
       "rec:4: expected the count and time step as \"NPTS= 5590, DT= .0050 SEC\" or \"5590 0.0050 NPTS, DT\", got "
       "\"ACCELERATION IN G\""},
      {"header cut short", P, "PEER\nSTATION\n",
       "rec:2: the file ends after 2 header lines: a PEER .AT2 record has four, the fourth with NPTS and DT"},
      {"a value no number", P, peer("NPTS= 3, DT= .01 SEC", "1 2\n0.1x\n"), "rec:6: \"0.1x\" is no number"},
      {"a value not finite", P, peer("NPTS= 3, DT= .01 SEC", "1 nan\n2\n"), "rec:5: \"nan\" is not a finite number"},
      {"a value too large", P, peer("NPTS= 2, DT= .01 SEC", "1 1e999\n"), "rec:5: \"1e999\" is not a finite number"},
      {"an empty file", P, "", "rec: the file is empty: no record in it"},
      {"an empty column file", T, "", "rec: the file is empty: no record in it"},
      {"only comments", T, "# t a\n\n", "rec:2: no values in the file, only blank and comment lines"},
      {"one value only", O, "0.5\n", "rec:1: a record needs two values at least, the file has 1"},
      {"step not constant", T, "0 0\n0.01 1\n0.02 2\n0.0302 3\n",
       "rec:4: a time step of 0.0102 s from line 3, the record's is 0.01 s (lines 1 to 2): the step must be "
       "constant within 0.1 %"},
      {"a gap in the times", T, "0 0\n0.01 1\n0.02 2\n0.04 3\n0.05 4\n",
       "rec:4: a time step of 0.02 s from line 3, the record's is 0.01 s (lines 1 to 2): the step must be "
       "constant within 0.1 %"},
      {"times that stand still", T, "# t a\n0.5 0\n0.5 1\n",
       "rec:3: the time step 0 s from line 2 is not greater than 0: the times must increase"},
      {"times that go back", T, "0.5 0\n0.4 1\n",
       "rec:2: the time step -0.1 s from line 1 is not greater than 0: the times must increase"},
      {"one number on a two-column line", T, "0 0\n0.01\n",
       "rec:2: 1 numbers on the line, expected a time and an acceleration (one acceleration a line? give its time "
       "step with --dt)"},
      {"three numbers on a line", T, "0 0 0\n", "rec:1: 3 numbers on the line, expected a time and an acceleration"},
      {"two numbers on a one-column line", O, "0\n0.01 0.5\n",
       "rec:2: 2 numbers on the line, expected one acceleration (a time and an acceleration? leave out --dt)"},
      {"a column value no number", O, "0\n--1\n", "rec:2: \"--1\" is no number"},
      {"a column value not finite", T, "0 0\n0.01 inf\n", "rec:2: \"inf\" is not a finite number"},
  };
  for (const BadFile& c : cases) {
    const Read r = parse(c.text, c.layout, nullptr, 0.01);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.errors, std::vector<std::string>{c.error}) << c.what;
  }
}

TEST(RecordFile, EveryBadValueOfAFileIsNamed) {
  const Read r = parse(peer("NPTS= 4, DT= .01 SEC", "1 a\nb 2\n"), RecordLayout::Peer);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errors, (std::vector<std::string>{"rec:5: \"a\" is no number", "rec:6: \"b\" is no number"}));
}

TEST(RecordFile, AFileThatCannotBeRead) {
  for (const char* path : {"no-such-record.AT2", "."}) {
    std::ostringstream err, out;
    Diagnostics diag(err, out);
    Record record;
    EXPECT_FALSE(readRecord({path, RecordLayout::Peer, nullptr, 0.0}, record, diag)) << path;
    ASSERT_EQ(diag.errors().size(), 1u) << path;
    EXPECT_EQ(diag.errors()[0], std::string(path) + ": cannot read it: " +
                                    (path[0] == '.' ? "Is a directory" : "No such file or directory"));
  }
}

TEST(RecordFile, TheExampleRecordsRead) {
  for (const char* name : {"firm", "soft", "short"}) {
    std::ostringstream err, out;
    Diagnostics diag(err, out);
    Record record;
    const std::string file = std::string(EXAMPLES_DIR) + "/records/" + name + ".AT2";
    ASSERT_TRUE(readRecord({file, RecordLayout::Peer, nullptr, 0.0}, record, diag)) << err.str();
    EXPECT_GT(record.values.size(), 100u) << name;
    EXPECT_LE(record.values.size(), 5000u) << name;
    EXPECT_GT(record.peakG(), 0.1) << name;
  }
}

}  // namespace
