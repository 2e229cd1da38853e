#ifndef WALLRECORD_OSCILLATOR_H
#define WALLRECORD_OSCILLATOR_H

// The response of a damped single-degree-of-freedom oscillator to a ground
// acceleration, and the record's pseudo-acceleration Sa at each period.
//
// The oscillator u'' + 2 zeta w u' + w^2 u = -a(t), w = 2 pi / T, starts at
// rest; a(t) goes linearly from sample to sample, so the step from t to
// t + h has a closed form (Nigam and Jennings, 1969): the state (u, u')
// after it is a fixed 2 x 2 matrix times the state before, plus fixed
// multiples of a(t) and a(t + h). The recurrence is exact at every sample
// whatever h is; only the rounding of doubles enters. To find a peak
// between samples, a step longer than a twentieth of T is cut into equal
// sub-steps, exact as well, since a(t) is linear across them.

#include <vector>

/// The oscillator's relative displacement at every sample of a (value i at
/// time i*dt, linear between), from rest; the unit is that of a times s^2.
/// damping from 0 to less than 1, period and dt greater than 0.
std::vector<double> oscillatorDisplacements(const std::vector<double>& a, double dt, double period, double damping,
                                            int substeps = 1);

/// The sub-steps a step of dt is cut into for an oscillator of period
/// (kStepsPerPeriod or more steps a period).
int substepsFor(double dt, double period);
constexpr double kStepsPerPeriod = 20.0;

/// The peak relative displacement max |u| (over the samples and the
/// sub-steps of substepsFor), from rest, over the record and the free
/// vibration after it: the record goes to 0 in the step after its last
/// value (as an analysis of the record has it) and stays there for half a
/// damped period, in which the free vibration's largest swing comes. A
/// record that ends early thus has its full Sa at long periods.
double peakDisplacement(const std::vector<double>& a, double dt, double period, double damping);

/// The pseudo-acceleration Sa(T) = w^2 max |u|, in the unit of a.
double pseudoAcceleration(const std::vector<double>& a, double dt, double period, double damping);

/// n periods from lo to hi (lo < hi, n at least 2), evenly spaced on a log
/// scale, both ends included.
std::vector<double> logPeriods(double lo, double hi, int n);

/// Sa (in the unit of the record) at each of the periods.
struct SaPoint {
  double period;
  double sa;
};
std::vector<SaPoint> saAtPeriods(const std::vector<double>& a, double dt, const std::vector<double>& periods,
                                 double damping);

#endif
