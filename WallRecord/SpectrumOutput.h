#ifndef WALLRECORD_SPECTRUMOUTPUT_H
#define WALLRECORD_SPECTRUMOUTPUT_H

// The spectrum as a table (CSV: a header line, then the period in s and Sa
// in g a line) and as a picture (SVG: Sa against the period, the marked
// periods drawn as lines with their Sa).

#include <string>
#include <vector>

#include "Spectrum.h"

/// The header line of the table.
constexpr const char* kSpectrumHeader = "period_s,Sa_g";

std::string spectrumCsv(const std::vector<SpectrumPoint>& points);

/// What the picture tells besides the curve.
struct SpectrumLabels {
  std::string record;  ///< the record's name
  double damping = 0.05;
  double scale = 1.0;
  double peak = 0.0;  ///< the scaled record's peak acceleration, g
};

/// The picture of points (sorted by period), the marks (periods with their
/// Sa) drawn over it.
std::string spectrumPicture(const std::vector<SpectrumPoint>& points, const std::vector<SpectrumPoint>& marks,
                            const SpectrumLabels& labels);

#endif
