#ifndef WALLRECORD_SCALING_H
#define WALLRECORD_SCALING_H

// How a record is scaled: by a plain factor, to a spectral acceleration at
// one period, or to a peak ground acceleration. The record scales as a
// whole, so its spectrum scales by the same factor.

#include <string>
#include <vector>

enum class ScaleKind { None, Factor, TargetSa, TargetPga };

struct ScaleRequest {
  ScaleKind kind = ScaleKind::None;
  double factor = 1.0;  ///< Factor: the factor
  double period = 0.0;  ///< TargetSa: the period, s
  double target = 0.0;  ///< TargetSa: Sa in g; TargetPga: the peak in g
};

struct Scaling {
  double scale = 1.0;
  std::string how;  ///< what the scale brings the record to, for the run's output ("" for none)
};

/// The scale of request for a record of accelerations in g (value i at
/// i*dt), with damping for a target Sa. False, with *err set, when the
/// record cannot reach the target (its Sa or its peak is 0).
bool scaleRecord(const ScaleRequest& request, const std::vector<double>& g, double dt, double damping, Scaling& scaling,
                 std::string* err);

/// A ratio of critical damping as a percentage for a text ("5 %").
std::string dampingText(double damping);

#endif
