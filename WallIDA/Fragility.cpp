// Lognormal fragility fits (Fragility.h).

#include "Fragility.h"

#include <algorithm>
#include <cmath>

double normalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

double LognormalFit::at(double x) const {
  if (!fitted || !(x > 0.0)) return 0.0;
  if (dispersion == 0.0) return x >= median ? 1.0 : 0.0;
  return normalCdf(std::log(x / median) / dispersion);
}

namespace {

const double kPi = 3.14159265358979323846;

double normalDensity(double z) { return std::exp(-0.5 * z * z) / std::sqrt(2.0 * kPi); }

// ln Phi(z), phi(z)/Phi(z), finite far into the lower tail, where Phi
// underflows: there the ratio is -z (1 + 1/z^2 ...)^-1 and ln Phi follows
// from it.
double logCdf(double z) {
  if (z > -30.0) return std::log(normalCdf(z));
  return -0.5 * z * z - std::log(-z) - 0.5 * std::log(2.0 * kPi);
}
double millsRatio(double z) {
  if (z > -30.0) return normalDensity(z) / normalCdf(z);
  return -z / (1.0 - 1.0 / (z * z));
}

struct Level {
  double u;  // ln x, less the mean
  double n, z;
};

// The log-likelihood of Phi(a + b u), its gradient and Hessian.
double logLikelihood(const std::vector<Level>& levels, double a, double b, double g[2], double h[3]) {
  double ll = 0.0;
  g[0] = g[1] = h[0] = h[1] = h[2] = 0.0;
  for (const Level& l : levels) {
    const double t = a + b * l.u;
    ll += l.z * logCdf(t) + (l.n - l.z) * logCdf(-t);
    // d/dt of z ln Phi(t) + (n - z) ln Phi(-t), and its second derivative
    // (each term's -r (t + r), r the Mills ratio, negative throughout).
    const double r1 = millsRatio(t), r0 = millsRatio(-t);
    const double d1 = l.z * r1 - (l.n - l.z) * r0;
    const double d2 = -l.z * r1 * (t + r1) - (l.n - l.z) * r0 * (-t + r0);
    g[0] += d1;
    g[1] += d1 * l.u;
    h[0] += d2;
    h[1] += d2 * l.u;
    h[2] += d2 * l.u * l.u;
  }
  return ll;
}

LognormalFit noFit(std::size_t records, const std::string& why) {
  LognormalFit f;
  f.records = records;
  f.why = why;
  return f;
}

}  // namespace

LognormalFit fitCounts(const std::vector<Count>& counts) {
  std::vector<Count> used;
  std::size_t records = 0;
  for (const Count& c : counts)
    if (c.records > 0 && c.intensity > 0.0) {
      used.push_back(c);
      records = std::max(records, c.records);
    }
  std::sort(used.begin(), used.end(), [](const Count& a, const Count& b) { return a.intensity < b.intensity; });
  if (used.empty()) return noFit(0, "no counts");
  bool anyExceeded = false, anyNot = false;
  for (const Count& c : used) {
    anyExceeded = anyExceeded || c.exceeded > 0;
    anyNot = anyNot || c.exceeded < c.records;
  }
  if (!anyExceeded) return noFit(records, "none exceeded");
  if (!anyNot) return noFit(records, "all exceeded");
  if (used.size() < 2 || used.front().intensity == used.back().intensity)
    return noFit(records, "one intensity: no dispersion");
  // Rising: an exceedance below a level with a record that did not exceed;
  // falling: the other way round. A finite fit needs both.
  bool rising = false, falling = false;
  for (std::size_t i = 0; i < used.size(); ++i)
    for (std::size_t j = i + 1; j < used.size(); ++j)
      if (used[i].intensity < used[j].intensity) {
        rising = rising || (used[i].exceeded > 0 && used[j].exceeded < used[j].records);
        falling = falling || (used[i].exceeded < used[i].records && used[j].exceeded > 0);
      }
  if (!rising) return noFit(records, "the counts go from none to all exceeded at one step: no dispersion");
  if (!falling) return noFit(records, "the fraction exceeded falls with the intensity");
  double mean = 0.0;
  for (const Count& c : used) mean += std::log(c.intensity);
  mean /= static_cast<double>(used.size());
  std::vector<Level> levels;
  for (const Count& c : used)
    levels.push_back({std::log(c.intensity) - mean, static_cast<double>(c.records), static_cast<double>(c.exceeded)});
  double a = 0.0, b = 0.0, g[2], h[3];
  double ll = logLikelihood(levels, a, b, g, h);
  for (int iteration = 0; iteration < 200; ++iteration) {
    // Newton's step on the concave log-likelihood, halved until it rises.
    const double det = h[0] * h[2] - h[1] * h[1];
    if (!(det > 0.0)) break;
    const double da = -(h[2] * g[0] - h[1] * g[1]) / det;
    const double db = -(-h[1] * g[0] + h[0] * g[1]) / det;
    double scale = 1.0, g2[2], h2[3], ll2 = 0.0;
    for (int halving = 0; halving < 60; ++halving, scale *= 0.5) {
      ll2 = logLikelihood(levels, a + scale * da, b + scale * db, g2, h2);
      if (ll2 >= ll) break;
    }
    if (!(ll2 >= ll)) break;
    a += scale * da;
    b += scale * db;
    ll = ll2;
    std::copy(g2, g2 + 2, g);
    std::copy(h2, h2 + 3, h);
    if (std::fabs(scale * da) < 1e-13 * (1.0 + std::fabs(a)) && std::fabs(scale * db) < 1e-13 * (1.0 + std::fabs(b)))
      break;
  }
  if (!(b > 0.0) || !std::isfinite(a) || !std::isfinite(b))
    return noFit(records, "the fraction exceeded does not rise with the intensity");
  LognormalFit f;
  f.fitted = true;
  f.records = records;
  f.dispersion = 1.0 / b;
  f.median = std::exp(mean - a / b);
  return f;
}

LognormalFit fitMoments(const std::vector<double>& intensities) {
  const std::size_t n = intensities.size();
  if (n == 0) return noFit(0, "no record exceeded");
  if (n == 1) return noFit(1, "one record: no dispersion");
  double mean = 0.0;
  for (double x : intensities) mean += std::log(x);
  mean /= static_cast<double>(n);
  double squares = 0.0;
  for (double x : intensities) squares += (std::log(x) - mean) * (std::log(x) - mean);
  LognormalFit f;
  f.fitted = true;
  f.records = n;
  f.median = std::exp(mean);
  f.dispersion = std::sqrt(squares / static_cast<double>(n - 1));
  return f;
}
