#ifndef WALLIDA_FRAGILITY_H
#define WALLIDA_FRAGILITY_H

// Lognormal fragility curves, P(exceeded | x) = Phi(ln(x / median) /
// dispersion), fitted two ways:
//  - by maximum likelihood from counts: at each intensity x_j, z_j of n_j
//    records exceeded; the likelihood is the product of the binomial
//    probabilities of the z_j. As a probit model in ln x it is concave in
//    (a, b) with Phi(a + b ln x), so Newton's method with a line search
//    finds its one maximum whenever there is one. There is none when the
//    counts separate (every exceedance at or above every level without
//    one: the dispersion goes to 0) or when they do not rise with the
//    intensity; both are said, with no number;
//  - by the moments of ln x_i of per-record intensities x_i (the
//    intensity at which each record exceeded): the median is the exp of
//    their mean, the dispersion their standard deviation (over n - 1).

#include <cstddef>
#include <string>
#include <vector>

/// The standard normal distribution function.
double normalCdf(double z);

/// A count at one intensity: of `records`, `exceeded` exceeded.
struct Count {
  double intensity = 0.0;
  std::size_t records = 0;
  std::size_t exceeded = 0;
};

struct LognormalFit {
  bool fitted = false;      ///< median and dispersion are numbers; else `why` says why not
  double median = 0.0;      ///< in the unit of the intensities
  double dispersion = 0.0;  ///< the standard deviation of ln x
  std::size_t records = 0;  ///< the records the fit is of (the most counted at one level)
  std::string why;          ///< why there is no fit: "none exceeded", ...
  /// The fitted probability at x.
  double at(double x) const;
};

/// The maximum-likelihood fit of the counts (levels with no record are
/// left out).
LognormalFit fitCounts(const std::vector<Count>& counts);

/// The method of moments on the logarithms of the intensities (each > 0).
LognormalFit fitMoments(const std::vector<double>& intensities);

#endif
