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

/// The whole SVG document.
std::string drawResults(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory);

#endif
