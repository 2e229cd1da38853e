// The scale of a record: the scaled record reaches its target.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Oscillator.h"
#include "Record.h"
#include "Scaling.h"

namespace {

Record example(const char* name) {
  std::ostringstream err, out;
  Diagnostics diag(err, out);
  Record record;
  EXPECT_TRUE(readRecord({std::string(EXAMPLES_DIR) + "/records/" + name + ".AT2", RecordLayout::Peer, nullptr, 0.0},
                         record, diag))
      << err.str();
  return record;
}

std::vector<double> scaled(const std::vector<double>& g, double scale) {
  std::vector<double> out;
  for (double v : g) out.push_back(v * scale);
  return out;
}

TEST(Scaling, TheScaledRecordHasTheTargetSa) {
  for (const char* name : {"firm", "soft"}) {
    const Record record = example(name);
    const std::vector<double> g = record.inG();
    for (double period : {0.05, 0.17, 1.0, 3.3}) {
      for (double damping : {0.02, 0.05}) {
        ScaleRequest request;
        request.kind = ScaleKind::TargetSa;
        request.period = period;
        request.target = 0.6;
        Scaling scaling;
        std::string err;
        ASSERT_TRUE(scaleRecord(request, g, record.dt, damping, scaling, &err)) << err;
        const double sa = pseudoAcceleration(scaled(g, scaling.scale), record.dt, period, damping);
        EXPECT_NEAR(sa, 0.6, 1e-9 * 0.6) << name << ", T " << period << ", damping " << damping;
      }
    }
  }
}

TEST(Scaling, TheScaledRecordHasTheTargetPeak) {
  const Record record = example("firm");
  ScaleRequest request;
  request.kind = ScaleKind::TargetPga;
  request.target = 0.45;
  Scaling scaling;
  std::string err;
  ASSERT_TRUE(scaleRecord(request, record.inG(), record.dt, 0.05, scaling, &err)) << err;
  EXPECT_NEAR(record.peakG() * scaling.scale, 0.45, 1e-12);
  EXPECT_NEAR(scaling.scale, 1.5, 1e-12);  // the record peaks at 0.3 g
  EXPECT_EQ(scaling.how, "the peak acceleration from 0.3 g to 0.45 g");
}

TEST(Scaling, AFactorAndNone) {
  Scaling scaling;
  std::string err;
  ScaleRequest request;
  ASSERT_TRUE(scaleRecord(request, {0.1, 0.2}, 0.01, 0.05, scaling, &err));
  EXPECT_EQ(scaling.scale, 1.0);
  request.kind = ScaleKind::Factor;
  request.factor = 2.5;
  ASSERT_TRUE(scaleRecord(request, {0.1, 0.2}, 0.01, 0.05, scaling, &err));
  EXPECT_EQ(scaling.scale, 2.5);
}

TEST(Scaling, ARecordOfZerosReachesNoTarget) {
  const std::vector<double> zeros(100, 0.0);
  ScaleRequest sa;
  sa.kind = ScaleKind::TargetSa;
  sa.period = 1.0;
  sa.target = 0.5;
  ScaleRequest pga;
  pga.kind = ScaleKind::TargetPga;
  pga.target = 0.3;
  Scaling scaling;
  std::string err;
  EXPECT_FALSE(scaleRecord(sa, zeros, 0.01, 0.05, scaling, &err));
  EXPECT_EQ(err, "the record's Sa(1 s) is 0: no scale brings it to 0.5 g");
  EXPECT_FALSE(scaleRecord(pga, zeros, 0.01, 0.05, scaling, &err));
  EXPECT_EQ(err, "the record's peak acceleration is 0: no scale brings it to 0.3 g");
}

}  // namespace
