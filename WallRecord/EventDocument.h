#ifndef WALLRECORD_EVENTDOCUMENT_H
#define WALLRECORD_EVENTDOCUMENT_H

// The EVENT document of a record: the building's own EVENT document (the
// template: supports, gravity loads, damping, the pattern) with the record
// series of its time-history event replaced by the record. The event is the
// template's one "Seismic" event whose "pattern" has a "UniformAcceleration"
// entry; that entry, its only one, names the "Value" series that is
// replaced. Everything else of the template is kept as it stands.
//
// The series keeps its "type" and "name" and gets "dT", "factor" (the
// unit of the data in in/s^2 times the scale: data times factor is the
// ground acceleration in in/s^2, as wallscript reads it), "recordName",
// "recordFile" and "recordScale", then its other members, then "data"
// (the record's values as the file gives them).

#include <jansson.h>

#include <string>
#include <vector>

class Diagnostics;

/// What goes into the record series.
struct RecordSeries {
  std::string name;          ///< recordName
  std::string file;          ///< recordFile: the record file as named on the command line
  double scale = 1.0;        ///< recordScale
  double dt = 0.0;           ///< dT
  double factor = 1.0;       ///< in/s^2 of one unit of data, times the scale
  std::vector<double> data;  ///< as the file gives them
};

/// Replaces the record series of the template's time-history event in doc
/// (the template's document, read from file). False, with the faults
/// reported at their JSON paths, when the template has no such event or
/// more than one, or the event more than one ground motion, or its entry
/// names no "Value" series of the event.
bool replaceRecordSeries(json_t* doc, const std::string& file, const RecordSeries& record, Diagnostics& diag);

/// A JSON document as text, laid out for reading: an object or array that
/// fits kLineWidth columns on one line, else a member or entry a line; an
/// array of numbers that does not fit, kNumbersPerLine to a line. Members
/// keep their order; a real is the shortest text that reads back as the same
/// double and always shows it is a real ("1.0").
std::string documentText(const json_t* doc);
constexpr std::size_t kLineWidth = 100;
constexpr std::size_t kNumbersPerLine = 10;

/// The shortest decimal text of v that reads back as v ("0.1", "1e-05",
/// "386.089").
std::string shortestNumber(double v);

#endif
