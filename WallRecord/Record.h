#ifndef WALLRECORD_RECORD_H
#define WALLRECORD_RECORD_H

// A ground-motion record as a file gives it: accelerations at a constant
// time step, in the file's unit. Three layouts are read:
//
// - PEER NGA (.AT2): three lines of text, a fourth that gives the count and
//   the time step ("NPTS=  5590, DT=   .0050 SEC", or the older
//   "5590   0.0050   NPTS, DT"), then the accelerations in g, any number to
//   a line;
// - two columns: a time and an acceleration a line, the times a constant
//   step apart (each step within kStepTolerance of the first);
// - one column: an acceleration a line, the time step given (--dt).
//
// Blank lines are skipped anywhere, and in the column layouts so are lines
// that start with '#'. Every fault is an error "FILE:LINE: what is wrong"
// ("FILE: ..." for a file that cannot be read or is empty), all of a file
// reported in one run.

#include <string>
#include <vector>

class Diagnostics;

/// How a record file is laid out.
enum class RecordLayout { Peer, TwoColumns, OneColumn };

/// A unit of acceleration: its name on the command line and in messages,
/// and how many in/s^2 one of it is.
struct AccelerationUnit {
  const char* name;
  double inPerS2;
};

/// The acceleration of gravity, in/s^2: what "g" is everywhere in the system.
constexpr double kGravity = 386.089;

/// The units a column file may be in; the first, g, is the default.
const std::vector<AccelerationUnit>& accelerationUnits();
/// The unit of that name, or nullptr.
const AccelerationUnit* findUnit(const std::string& name);

/// A step of a two-column file may differ from the first by this fraction
/// of it (times printed to a few digits round their steps).
constexpr double kStepTolerance = 1e-3;

/// What a record file is and how to read it.
struct RecordSource {
  std::string file;
  RecordLayout layout = RecordLayout::Peer;
  const AccelerationUnit* unit = nullptr;  ///< column layouts; the PEER layout is in g
  double dt = 0.0;                         ///< one column: the time step
};

struct Record {
  std::string file;  ///< as named on the command line
  RecordLayout layout = RecordLayout::Peer;
  AccelerationUnit unit{"g", kGravity};
  double dt = 0.0;             ///< s
  std::vector<double> values;  ///< value i at time i*dt, in unit, as the file gives it

  /// The accelerations in g: values times the unit over g.
  std::vector<double> inG() const;
  /// The largest magnitude of the accelerations, in g.
  double peakG() const;
  /// How long the record lasts: (values - 1) * dt.
  double duration() const { return values.empty() ? 0.0 : dt * static_cast<double>(values.size() - 1); }
};

/// The layout a file's name tells: .AT2 (any case) is PEER, else two columns.
RecordLayout layoutOfName(const std::string& file);

/// Reads the record of source; false, with every fault reported to diag,
/// when it cannot be used.
bool readRecord(const RecordSource& source, Record& record, Diagnostics& diag);

/// The same from the text of a file (named file in messages).
bool parseRecord(const std::string& text, const RecordSource& source, Record& record, Diagnostics& diag);

#endif
