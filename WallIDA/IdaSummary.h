#ifndef WALLIDA_IDASUMMARY_H
#define WALLIDA_IDASUMMARY_H

// What an incremental dynamic analysis comes to: per record its curve
// (the runs below its first collapse, by intensity, from 0), its collapse
// (by drift or a numerical failure, or none within its runs) and the
// intensity at which its curve reaches each drift limit; the percentile
// curves of the drift over the records at each intensity (a record that
// has collapsed there counts as an infinite drift); and the fragility
// fits of the collapse and of each drift limit (Fragility.h), by maximum
// likelihood from the counts at the levels every record ran (those of the
// hunt, or the list) and by the moments of the per-record intensities.

#include <cstddef>
#include <string>
#include <vector>

#include "Fragility.h"
#include "HuntFill.h"
#include "IdaRuns.h"

struct SummaryOptions {
  HuntFill levels;
  std::vector<double> levelList;  ///< the levels as a list (levels not used then); empty: hunt-and-fill
  double collapseDrift = 0.05;
  std::vector<double> driftLimits{0.01, 0.02};
};

struct RecordSummary {
  const RecordRuns* runs = nullptr;
  std::vector<std::size_t> order;  ///< the runs by intensity
  Bracket bracket;
  Outcome cause = Outcome::Stood;      ///< of the lowest run that did not stand; Stood: no collapse
  double collapseIntensity = 0.0;      ///< the middle of the bracket
  std::vector<double> limitIntensity;  ///< per drift limit; 0: not reached
  /// The curve: (0, 0) and the runs that stood below the first collapse.
  std::vector<double> curveDrift, curveIntensity;
};

struct FragilityRow {
  std::string what;    // "collapse", "drift 0.01"
  std::string method;  // "likelihood", "moments"
  LognormalFit fit;
  std::vector<Count> counts;  // of the likelihood fit
};

struct IdaSummary {
  std::vector<RecordSummary> records;
  std::vector<FragilityRow> fragility;
  std::vector<double> stripeIntensity;  ///< the intensities of the percentile curves
  std::vector<double> p16, p50, p84;    ///< drift at each (infinite: beyond a collapse)
  std::size_t byDrift = 0, byFailure = 0, standing = 0;
};

IdaSummary summarize(const std::vector<RecordRuns>& records, const SummaryOptions& options);

/// The p-quantile of the values (linear between order statistics; an
/// infinite value on either side gives infinity).
double quantile(std::vector<double> values, double p);

/// fragility.csv and records.csv.
std::string fragilityTable(const IdaSummary& s);
std::string recordsTable(const IdaSummary& s);

#endif
