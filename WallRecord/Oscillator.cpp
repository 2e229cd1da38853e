// The exact recurrence of a damped oscillator under a piecewise-linear
// ground acceleration (Oscillator.h).

#include "Oscillator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The coefficients of one step of length h:
///   u(t+h) = a11 u + a12 v + b11 a(t) + b12 a(t+h)
///   v(t+h) = a21 u + a22 v + b21 a(t) + b22 a(t+h)
/// for u'' + 2 zeta w u' + w^2 u = -a, 0 <= zeta < 1.
struct StepCoefficients {
  double a11, a12, a21, a22, b11, b12, b21, b22;
};

StepCoefficients stepCoefficients(double w, double zeta, double h) {
  const double root = std::sqrt(1.0 - zeta * zeta);
  const double wd = w * root;
  const double e = std::exp(-zeta * w * h);
  const double s = std::sin(wd * h), c = std::cos(wd * h);
  const double ratio = zeta / root;
  const double w2 = w * w, w3 = w2 * w;
  StepCoefficients k;
  k.a11 = e * (ratio * s + c);
  k.a12 = e * s / wd;
  k.a21 = -w / root * e * s;
  k.a22 = e * (c - ratio * s);
  const double p = (2.0 * zeta * zeta - 1.0) / (w2 * h);
  const double q = 2.0 * zeta / (w3 * h);
  const double decayed = c - ratio * s;         // of the velocity's cosine term
  const double turned = wd * s + zeta * w * c;  // of the velocity's sine term
  k.b11 = e * ((p + zeta / w) * s / wd + (q + 1.0 / w2) * c) - q;
  k.b12 = -e * (p * s / wd + q * c) - 1.0 / w2 + q;
  k.b21 = e * ((p + zeta / w) * decayed - (q + 1.0 / w2) * turned) + 1.0 / (w2 * h);
  k.b22 = -e * (p * decayed - q * turned) - 1.0 / (w2 * h);
  return k;
}

/// Runs the oscillator over the record, calling visit(u) at every sample and
/// sub-step after the start.
template <typename Visit>
void run(const std::vector<double>& a, double dt, double period, double damping, int substeps, Visit visit) {
  const double w = 2.0 * kPi / period;
  const StepCoefficients k = stepCoefficients(w, damping, dt / substeps);
  double u = 0.0, v = 0.0;
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    for (int j = 0; j < substeps; ++j) {
      // The acceleration at the sub-step's ends, on the line from a[i] to a[i+1].
      const double from = a[i] + (a[i + 1] - a[i]) * j / substeps;
      const double to = j + 1 == substeps ? a[i + 1] : a[i] + (a[i + 1] - a[i]) * (j + 1) / substeps;
      const double un = k.a11 * u + k.a12 * v + k.b11 * from + k.b12 * to;
      const double vn = k.a21 * u + k.a22 * v + k.b21 * from + k.b22 * to;
      u = un;
      v = vn;
      visit(u, j + 1 == substeps);
    }
  }
}

}  // namespace

std::vector<double> oscillatorDisplacements(const std::vector<double>& a, double dt, double period, double damping,
                                            int substeps) {
  std::vector<double> u;
  if (a.empty()) return u;
  u.reserve(a.size());
  u.push_back(0.0);
  run(a, dt, period, damping, std::max(1, substeps), [&](double value, bool sample) {
    if (sample) u.push_back(value);
  });
  return u;
}

int substepsFor(double dt, double period) {
  const double n = std::ceil(dt * kStepsPerPeriod / period - 1e-9);
  return n < 1.0 ? 1 : n > 1e6 ? 1000000 : static_cast<int>(n);
}

double peakDisplacement(const std::vector<double>& a, double dt, double period, double damping) {
  // The record, then 0 (reached one step after its last value, as the
  // analysis has it) for half a damped period: the free vibration's largest
  // swing comes within that time.
  std::vector<double> padded = a;
  const double halfDamped = period / (2.0 * std::sqrt(1.0 - damping * damping));
  padded.resize(a.size() + 1 + static_cast<std::size_t>(std::ceil(halfDamped / dt)), 0.0);
  double peak = 0.0;
  run(padded, dt, period, damping, substepsFor(dt, period),
      [&](double u, bool) { peak = std::fmax(peak, std::fabs(u)); });
  return peak;
}

double pseudoAcceleration(const std::vector<double>& a, double dt, double period, double damping) {
  const double w = 2.0 * kPi / period;
  return w * w * peakDisplacement(a, dt, period, damping);
}

std::vector<double> logPeriods(double lo, double hi, int n) {
  std::vector<double> periods;
  const double ratio = std::log(hi / lo);
  for (int i = 0; i < n; ++i) periods.push_back(i + 1 == n ? hi : lo * std::exp(ratio * i / (n - 1)));
  return periods;
}

std::vector<SaPoint> saAtPeriods(const std::vector<double>& a, double dt, const std::vector<double>& periods,
                                 double damping) {
  std::vector<SaPoint> points;
  for (double t : periods) points.push_back({t, pseudoAcceleration(a, dt, t, damping)});
  return points;
}
