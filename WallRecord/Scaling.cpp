// The scale of a record (Scaling.h).

#include "Scaling.h"

#include <cmath>

#include "Diagnostics.h"
#include "Oscillator.h"

std::string dampingText(double damping) { return numberText(damping * 100.0) + " %"; }

bool scaleRecord(const ScaleRequest& request, const std::vector<double>& g, double dt, double damping, Scaling& scaling,
                 std::string* err) {
  scaling = Scaling();
  switch (request.kind) {
    case ScaleKind::None: return true;
    case ScaleKind::Factor:
      scaling.scale = request.factor;
      scaling.how = "a factor given";
      return true;
    case ScaleKind::TargetSa: {
      const double sa = pseudoAcceleration(g, dt, request.period, damping);
      const std::string at = "Sa(" + numberText(request.period) + " s)";
      if (!(sa > 0.0)) {
        *err = "the record's " + at + " is 0: no scale brings it to " + numberText(request.target) + " g";
        return false;
      }
      scaling.scale = request.target / sa;
      scaling.how = at + " from " + numberText(sa) + " g to " + numberText(request.target) + " g at " +
                    dampingText(damping) + " damping";
      return true;
    }
    case ScaleKind::TargetPga: {
      double peak = 0.0;
      for (double v : g) peak = std::fmax(peak, std::fabs(v));
      if (!(peak > 0.0)) {
        *err = "the record's peak acceleration is 0: no scale brings it to " + numberText(request.target) + " g";
        return false;
      }
      scaling.scale = request.target / peak;
      scaling.how = "the peak acceleration from " + numberText(peak) + " g to " + numberText(request.target) + " g";
      return true;
    }
  }
  return true;
}
