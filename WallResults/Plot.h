#ifndef WALLRESULTS_PLOT_H
#define WALLRESULTS_PLOT_H

// The SVG picture of the results: per event a section with its title, its
// completeness and how its steps converged, the hysteresis chart (the base
// shear V = -(sum of the base reactions in dof 1) against the displacement
// of the highest floor recorded in dof 1, the roof, with the roof drift
// ratio along the top when the height is known) and one small chart per
// recorded position, titled by what it is, its history against the loading
// step. Steps accepted on the loose test are hollow markers. A
// time-history event adds, before the hysteresis, its periods and damping,
// the roof displacement and the base shear against time, each ground
// motion record in g, and the profiles over the floors of the peak
// interstory drift ratio and the peak absolute floor acceleration; its
// histories are drawn against time. Fixed page width; the height grows
// with the charts.

#include <string>

#include "Manifest.h"
#include "Results.h"

/// Text made safe for XML character data and attribute values: markup
/// characters become entities, control characters and bytes that are not
/// UTF-8 become '?'.
std::string xmlEscape(const std::string& text);

/// An axis over [lo, hi] with ticks every step, lo and hi whole multiples
/// of step, step 1, 2 or 5 times a power of ten. Always finite and of
/// positive length: an empty or flat range, values beyond +-1e300 and
/// values that are not finite are widened or clamped.
struct Axis {
  double lo = 0.0;
  double hi = 1.0;
  double step = 0.5;
};
Axis roundAxis(double lo, double hi, int ticks);

/// A value for a label, rounded to four significant digits of scale (the
/// largest magnitude of its history): a final -2.9e-10 of a roof that
/// reaches 1.8 is "0", 586.2991 "586.3".
std::string labelValue(double v, double scale);

/// The whole SVG document.
std::string drawResults(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory);

#endif
