#ifndef WALLVIEW_OUTPUTFILE_H
#define WALLVIEW_OUTPUTFILE_H

#include <string>

/// Writes text to a temporary file beside path and renames it over path once
/// it is complete; a failure leaves an existing file as it was. On failure
/// returns false and sets err to the reason.
bool writeWhole(const std::string& path, const std::string& text, std::string& err);

#endif
