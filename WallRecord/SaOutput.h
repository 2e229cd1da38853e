#ifndef WALLRECORD_SAOUTPUT_H
#define WALLRECORD_SAOUTPUT_H

// Sa against the period as a table (CSV: a header line, then the period in s and Sa
// in g a line) and as a picture (SVG: Sa against the period, the marked
// periods drawn as lines with their Sa).

#include <string>
#include <vector>

#include "Oscillator.h"

/// The header line of the table.
constexpr const char* kSaTableHeader = "period_s,Sa_g";

std::string saTable(const std::vector<SaPoint>& points);

/// What the picture tells besides the curve.
struct SaPictureLabels {
  std::string record;  ///< the record's name
  double damping = 0.05;
  double scale = 1.0;
  double peak = 0.0;  ///< the scaled record's peak acceleration, g
};

/// The picture of points (sorted by period), the marks (periods with their
/// Sa) drawn over it.
std::string saPicture(const std::vector<SaPoint>& points, const std::vector<SaPoint>& marks,
                      const SaPictureLabels& labels);

#endif
