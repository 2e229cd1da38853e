#ifndef WALLIDA_IDAPICTURES_H
#define WALLIDA_IDAPICTURES_H

// The pictures of an IDA summary: curves.svg, intensity against the peak
// interstory drift per record with the 16, 50 and 84 % curves over the
// records, and fragility.svg, the fitted curves over the fractions
// counted.

#include <string>

#include "IdaSummary.h"

struct PictureLabels {
  std::string measure;  ///< "Sa(T1 = 0.17 s)" or "PGA"
  double collapseDrift = 0.05;
};

std::string curvesPicture(const IdaSummary& s, const PictureLabels& labels);
std::string fragilityPicture(const IdaSummary& s, const PictureLabels& labels);

#endif
