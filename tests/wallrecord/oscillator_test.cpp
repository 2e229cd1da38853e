// The oscillator and its peak response (Sa) against closed forms: a ramp
// (piecewise linear, so the recurrence must be exact to rounding at every
// sample), a step (the peak of the undamped and the damped step response),
// a harmonic excitation at resonance from rest and at steady state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Oscillator.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

struct Oscillator {
  double period, damping, dt;
};

// u'' + 2 z w u' + w^2 u = -r t from rest.
double rampResponse(double r, double w, double z, double t) {
  const double wd = w * std::sqrt(1.0 - z * z);
  const double c1 = -2.0 * z * r / (w * w * w);
  const double c2 = r * (1.0 - 2.0 * z * z) / (w * w * wd);
  return -(r / (w * w)) * (t - 2.0 * z / w) + std::exp(-z * w * t) * (c1 * std::cos(wd * t) + c2 * std::sin(wd * t));
}

TEST(Oscillator, ARampIsFollowedExactlyAtEverySample) {
  const std::vector<Oscillator> cases = {
      {1.0, 0.05, 0.01}, {0.1, 0.0, 0.01}, {0.05, 0.3, 0.02}, {3.0, 0.9, 0.005}, {0.5, 0.05, 0.2}};
  for (const Oscillator& o : cases) {
    const double w = 2.0 * kPi / o.period, r = 0.7;
    std::vector<double> a;
    for (int i = 0; i <= 400; ++i) a.push_back(r * i * o.dt);
    for (int substeps : {1, 3}) {
      const std::vector<double> u = oscillatorDisplacements(a, o.dt, o.period, o.damping, substeps);
      ASSERT_EQ(u.size(), a.size());
      const double scale = largest(u);
      for (std::size_t i = 0; i < u.size(); ++i)
        ASSERT_NEAR(u[i], rampResponse(r, w, o.damping, i * o.dt), 1e-10 * scale)
            << "T " << o.period << ", damping " << o.damping << ", dt " << o.dt << ", sample " << i;
    }
  }
}

// A step of A from time 0: u = -(A/w^2)(1 - e^(-z w t)(cos wd t + z/sqrt(1-z^2) sin wd t)),
// whose peak, at t = pi/wd, is (A/w^2)(1 + e^(-z pi/sqrt(1-z^2))). The
// periods put the peak on a sample: half a damped period is 50 steps.
TEST(PeakResponse, TheStepResponsePeakIsExact) {
  const double dt = 0.01, A = 0.4;
  std::vector<double> a(301, A);
  for (double z : {0.0, 0.02, 0.05, 0.2, 0.5}) {
    const double root = std::sqrt(1.0 - z * z);
    const double period = 1.0 * root;  // the damped period 1 s
    const double sa = A * (1.0 + std::exp(-z * kPi / root));
    EXPECT_NEAR(pseudoAcceleration(a, dt, period, z), sa, 1e-6 * sa) << "damping " << z;
    const double w = 2.0 * kPi / period;
    EXPECT_NEAR(peakDisplacement(a, dt, period, z), sa / (w * w), 1e-6 * sa / (w * w)) << "damping " << z;
  }
}

// A period of three samples: the samples see the undamped step response
// at a third and two thirds of its period only, 1.5 A, never its peak of
// 2 A between them; the sub-steps, a twentieth of a period apart at most,
// come within 1.3 % of it (cos(pi / 20)).
TEST(PeakResponse, ShortPeriodsArePeakedBetweenSamples) {
  const double dt = 0.01, A = 1.0, period = 0.03;
  std::vector<double> a(200, A);
  EXPECT_EQ(substepsFor(dt, period), 7);
  const double w = 2.0 * kPi / period;
  EXPECT_NEAR(w * w * largest(oscillatorDisplacements(a, dt, period, 0.0)), 1.5 * A, 1e-9);
  const double sa = pseudoAcceleration(a, dt, period, 0.0);
  EXPECT_GE(sa, 2.0 * A * std::cos(kPi / 20));
  EXPECT_LE(sa, 2.0 * A * (1 + 1e-12));
}

// Undamped at resonance from rest: a = A sin wt gives
// u = (A / (2 w^2)) (w t cos wt - sin wt), a peak that grows with t.
TEST(PeakResponse, ResonanceFromRestFollowsTheClosedForm) {
  const double period = 0.8, w = 2.0 * kPi / period, A = 0.3, dt = 2e-4;
  std::vector<double> a;
  for (int i = 0; i * dt <= 8.0 + 1e-9; ++i) a.push_back(A * std::sin(w * i * dt));
  const std::vector<double> u = oscillatorDisplacements(a, dt, period, 0.0);
  double exact = 0.0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    const double t = i * dt;
    const double ui = A / (2 * w * w) * (w * t * std::cos(w * t) - std::sin(w * t));
    exact = std::max(exact, std::fabs(ui));
    ASSERT_NEAR(u[i], ui, 1e-6 * exact + 1e-15) << "sample " << i;
  }
  EXPECT_NEAR(pseudoAcceleration(a, dt, period, 0.0), w * w * exact, 1e-6 * w * w * exact);
}

// Damped, off resonance: once the start has died away the amplitude is
// (A / w^2) / sqrt((1 - r^2)^2 + (2 z r)^2), r the ratio of the frequencies.
TEST(PeakResponse, SteadyStateAmplitudeOfAHarmonicExcitation) {
  // Samples close enough that the largest of them is within 1e-6 of the
  // peak between them: (wf dt)^2 / 8 at most.
  const double period = 0.5, w = 2.0 * kPi / period, z = 0.2, dt = 1e-4;
  for (double ratio : {0.5, 1.0, 1.7}) {
    const double wf = ratio * w, A = 0.25;
    std::vector<double> a;
    for (int i = 0; i * dt <= 20.0 + 1e-9; ++i) a.push_back(A * std::sin(wf * i * dt));
    const std::vector<double> u = oscillatorDisplacements(a, dt, period, z);
    // The last 2 s: e^(-z w t) is below 1e-10 by then.
    const std::vector<double> tail(u.end() - static_cast<long>(2.0 / dt), u.end());
    const double amplitude = A / (w * w) / std::sqrt(std::pow(1 - ratio * ratio, 2) + std::pow(2 * z * ratio, 2));
    EXPECT_NEAR(largest(tail), amplitude, 1e-6 * amplitude) << "ratio " << ratio;
  }
}

// A pulse over before the oscillator swings: its peak comes in free
// vibration. A half sine of 0.1 s, A sin(pi t / 0.1), on an undamped
// oscillator of 2 s leaves it at rest displaced, moving at the pulse's
// impulse less a little, and its amplitude is sqrt(u^2 + (v/w)^2) of the
// state the pulse leaves, which the samples of the pulse alone never reach.
TEST(PeakResponse, APulseShorterThanThePeriodPeaksAfterIt) {
  const double dt = 1e-4, period = 2.0, w = 2.0 * kPi / period, A = 1.0, tp = 0.1;
  std::vector<double> a;
  for (int i = 0; i * dt <= tp + 1e-12; ++i) a.push_back(A * std::sin(kPi * i * dt / tp));
  // The state at the pulse's end, from the closed form of an undamped
  // oscillator under a half sine of frequency p = pi / tp.
  const double p = kPi / tp, k = -A / (w * w - p * p);
  const double u = k * (std::sin(p * tp) - p / w * std::sin(w * tp));
  const double v = k * (p * std::cos(p * tp) - p * std::cos(w * tp));
  const double amplitude = std::sqrt(u * u + v * v / (w * w));
  EXPECT_LT(largest(oscillatorDisplacements(a, dt, period, 0.0)), 0.2 * amplitude);
  EXPECT_NEAR(peakDisplacement(a, dt, period, 0.0), amplitude, 1e-6 * amplitude);
}

TEST(PeakResponse, LogSpacedPeriods) {
  const std::vector<double> p = logPeriods(0.02, 5.0, 100);
  ASSERT_EQ(p.size(), 100u);
  EXPECT_EQ(p.front(), 0.02);
  EXPECT_EQ(p.back(), 5.0);
  const double ratio = std::pow(5.0 / 0.02, 1.0 / 99);
  for (std::size_t i = 1; i < p.size(); ++i) EXPECT_NEAR(p[i] / p[i - 1], ratio, 1e-12) << i;
}

TEST(PeakResponse, ScalesWithTheRecordAndLeavesItsPeriodsInOrder) {
  std::vector<double> a, twice;
  for (int i = 0; i < 500; ++i) {
    a.push_back(std::sin(0.37 * i) * std::exp(-0.01 * i));
    twice.push_back(2 * a.back());
  }
  const std::vector<double> periods = {0.05, 0.3, 1.0, 4.0};
  const std::vector<SaPoint> one = saAtPeriods(a, 0.01, periods, 0.05), two = saAtPeriods(twice, 0.01, periods, 0.05);
  ASSERT_EQ(one.size(), periods.size());
  for (std::size_t i = 0; i < periods.size(); ++i) {
    EXPECT_EQ(one[i].period, periods[i]);
    EXPECT_NEAR(two[i].sa, 2 * one[i].sa, 1e-12 * one[i].sa);
  }
}

}  // namespace
