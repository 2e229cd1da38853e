// The fragility fits: closed forms (two levels, which the likelihood fit
// passes through exactly; the moments of given logarithms), data drawn
// from known lognormals with a fixed seed, and the cases with no fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Fragility.h"

namespace {

// The minimal-standard generator, portable: the same draws everywhere.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}
  double uniform() {
    state_ = state_ * 48271 % 2147483647;
    return (static_cast<double>(state_) + 0.5) / 2147483647.0;
  }
  double normal() {  // Box-Muller
    const double u = uniform(), v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * 3.14159265358979323846 * v);
  }

 private:
  std::uint64_t state_;
};

}  // namespace

TEST(WallidaFragility, TwoLevelsAreFittedExactly) {
  // A quarter at 0.5 and three quarters at 2: by symmetry the median is 1,
  // the dispersion ln 2 / Phi^-1(0.75).
  const LognormalFit f = fitCounts({{0.5, 8, 2}, {2.0, 8, 6}});
  ASSERT_TRUE(f.fitted) << f.why;
  EXPECT_NEAR(f.median, 1.0, 1e-9);
  EXPECT_NEAR(f.dispersion, std::log(2.0) / 0.6744897501960817, 1e-9);
  EXPECT_EQ(f.records, 8u);
  EXPECT_NEAR(f.at(0.5), 0.25, 1e-9);
  EXPECT_NEAR(f.at(2.0), 0.75, 1e-9);
}

TEST(WallidaFragility, MomentsOfTheLogarithms) {
  // ln x = -1, 0, 1: mean 0, standard deviation 1 (over n - 1).
  const LognormalFit f = fitMoments({std::exp(-1.0), 1.0, std::exp(1.0)});
  ASSERT_TRUE(f.fitted);
  EXPECT_NEAR(f.median, 1.0, 1e-12);
  EXPECT_NEAR(f.dispersion, 1.0, 1e-12);
  EXPECT_EQ(f.records, 3u);
}

TEST(WallidaFragility, RecoversAKnownLognormal) {
  // theta 0.8 g, beta 0.4. Counts: 10 levels from 0.3 to 2 g, 200 records
  // each, each exceeding with the lognormal's probability; moments: 400
  // intensities drawn from it. Within 5 % of the median and 12 % of the
  // dispersion (about three standard errors of these sample sizes).
  const double theta = 0.8, beta = 0.4;
  Draws draws(20240611);
  std::vector<Count> counts;
  for (int j = 0; j < 10; ++j) {
    Count c;
    c.intensity = 0.3 * std::pow(2.0 / 0.3, j / 9.0);
    c.records = 200;
    const double p = normalCdf(std::log(c.intensity / theta) / beta);
    for (std::size_t i = 0; i < c.records; ++i) c.exceeded += draws.uniform() < p ? 1 : 0;
    counts.push_back(c);
  }
  const LognormalFit likelihood = fitCounts(counts);
  ASSERT_TRUE(likelihood.fitted) << likelihood.why;
  EXPECT_NEAR(likelihood.median, theta, 0.05 * theta);
  EXPECT_NEAR(likelihood.dispersion, beta, 0.12 * beta);
  std::vector<double> x;
  for (int i = 0; i < 400; ++i) x.push_back(theta * std::exp(beta * draws.normal()));
  const LognormalFit moments = fitMoments(x);
  ASSERT_TRUE(moments.fitted);
  EXPECT_NEAR(moments.median, theta, 0.05 * theta);
  EXPECT_NEAR(moments.dispersion, beta, 0.12 * beta);
}

TEST(WallidaFragility, CountsWithNoFit) {
  const struct {
    const char* name;
    std::vector<Count> counts;
    const char* why;
  } cases[] = {
      {"no counts", {}, "no counts"},
      {"none exceeded", {{0.5, 5, 0}, {1.0, 5, 0}}, "none exceeded"},
      {"all exceeded", {{0.5, 5, 5}, {1.0, 5, 5}}, "all exceeded"},
      {"from none to all",
       {{0.5, 5, 0}, {1.0, 5, 5}, {2.0, 5, 5}},
       "the counts go from none to all exceeded at one step: no dispersion"},
      {"one mixed level at the top",
       {{0.5, 5, 0}, {1.0, 5, 2}},
       "the counts go from none to all exceeded at one step: no dispersion"},
      {"one mixed level alone", {{1.0, 5, 2}}, "one intensity: no dispersion"},
      {"falling", {{0.5, 5, 5}, {1.0, 5, 0}}, "the fraction exceeded falls with the intensity"},
      {"falling, overlapping", {{0.5, 10, 7}, {1.0, 10, 3}}, "the fraction exceeded does not rise with the intensity"},
  };
  for (const auto& c : cases) {
    const LognormalFit f = fitCounts(c.counts);
    EXPECT_FALSE(f.fitted) << c.name;
    EXPECT_EQ(f.why, c.why) << c.name;
    EXPECT_EQ(f.median, 0.0) << c.name;
    EXPECT_EQ(f.at(1.0), 0.0) << c.name;
  }
  EXPECT_EQ(fitMoments({}).why, "no record exceeded");
  EXPECT_EQ(fitMoments({0.7}).why, "one record: no dispersion");
}

TEST(WallidaFragility, FarTailsStayFinite) {
  // Levels far apart, so that the probit reaches far into both tails on
  // the way: the fit is still a number.
  const LognormalFit f = fitCounts({{0.001, 10, 0}, {0.5, 10, 1}, {1.0, 10, 6}, {1000.0, 10, 10}});
  ASSERT_TRUE(f.fitted) << f.why;
  EXPECT_TRUE(std::isfinite(f.median) && std::isfinite(f.dispersion));
  EXPECT_GT(f.median, 0.5);
  EXPECT_LT(f.median, 1.0);
}
