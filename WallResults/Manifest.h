#ifndef WALLRESULTS_MANIFEST_H
#define WALLRESULTS_MANIFEST_H

// The recorder manifest that wallscript writes beside a continuum script
// (<script>.recorders.json): per accepted event its loading steps, the step
// log the script writes for it, and its recorders, each with its file, the
// response and position it serves, the recorded quantity, degree of freedom
// and nodes (the file's columns).

#include <cstdint>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "JsonRead.h"

enum class Quantity { Disp, Vel, Accel, Reaction };

struct Recorder {
  std::string file;      // relative to the run directory, as OpenSees writes it
  std::string type;      // the response "type"
  std::string loadName;  // the response "loadName"
  std::string response;  // JSON path of the response in the EDP document
  std::string path;      // JSON path of the position
  std::string quantityName;
  Quantity quantity = Quantity::Disp;
  long long dof = 0;
  std::vector<long long> nodes;
  resultsjson::JsonPtr position;  // the position object as it stands (a reference)
};

struct ManifestEvent {
  std::string name;
  long long index = 0;
  long long steps = 0;           // loading steps the script takes, one recorder line each
  std::string stepLog;           // relative to the run directory; "" when the manifest names none (an older manifest)
  std::vector<double> loadPath;  // the path the steps follow, point k at the end of step k; empty: none given
  std::vector<Recorder> recorders;
};

struct Manifest {
  resultsjson::JsonPtr units;  // the "units" object (a reference)
  std::string forceUnit, lengthUnit, timeUnit;
  std::vector<ManifestEvent> events;
};

/// Reads a parsed manifest. Every fault goes to diag under file with its
/// JSON path; the result is usable only when diag has no errors.
void readManifest(const json_t* document, const std::string& file, Manifest& manifest, Diagnostics& diag);

/// The floor of a position that covers one floor: a floor position, or a
/// line whose two ends are at the same floor. False for points and for
/// anything else.
bool positionFloor(const json_t* position, int32_t& floor);

/// A short description for a picture: "floor 2", "line C1 F0 to C2 F0",
/// "point C1 F3", or "position" for a shape of another kind.
std::string positionLabel(const json_t* position);

#endif
