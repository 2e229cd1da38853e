#ifndef WALLRESULTS_RESULTSJSON_H
#define WALLRESULTS_RESULTSJSON_H

// The results document, results.json, written from the results as they
// were computed.

#include <string>

#include "Manifest.h"
#include "Results.h"

/// The results document: jansson, indented by 2, members in insertion
/// order, reals with 17 significant digits, ending in a line end.
std::string resultsText(const Results& results, const Manifest& manifest, const std::string& manifestPath,
                        const std::string& runDirectory);

#endif
