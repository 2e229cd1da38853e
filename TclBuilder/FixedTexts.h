#ifndef WALLSCRIPT_FIXEDTEXTS_H
#define WALLSCRIPT_FIXEDTEXTS_H

// The fixed texts wallscript prints on standard output, word for word as
// the scripts and tools that read its output expect them, trailing blanks
// included. The golden tests (tests/wallscript/data/golden) hold them byte
// for byte: change one only together with its golden files.

namespace fixedtext {

constexpr const char* usage =
    "ERROR: correct usage: wallscript fileNameBIM fileNameSAM fileNameEVENT filenameEDP TCLdir";
/// Printed before the usage line when the argument count is wrong.
constexpr const char* wrongCount = "HELLO";
constexpr const char* modelType = "Model type: ";
constexpr const char* continuumDone = "tcl file for continuum model created ......\n";
constexpr const char* makingScripts = "making tcl files... ";
constexpr const char* driverSaved = "driver saved at ";  ///< then the path and " \n"

// Entries of the EVENT and EDP documents whose type names no known kind.
constexpr const char* loadTypeNotFound = "loadType is not found! \n";
constexpr const char* positionTypeNotFound = "positionType is not found! \n";
constexpr const char* responseTypeNotFound = "responseType is not found! \n";

}  // namespace fixedtext

#endif
