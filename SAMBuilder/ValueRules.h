// The values of a BIM document that no building has, and those that are
// implausible in kip, inch and second. An entry of the document (a material,
// a wall section) collects its problems when it is read; the mesher reports
// them when a wall first uses the entry, so that an entry no wall uses
// changes nothing. A problem is an error when the model it gives cannot run
// in OpenSees or means nothing physically (a thickness of 0, a spacing of 0,
// bars that leave no concrete), and a warning when the value is only
// implausible: most likely given in another unit (f'c 6000, in psi).
#ifndef WALLMESH_VALUERULES_H
#define WALLMESH_VALUERULES_H

#include <jansson.h>

#include <string>
#include <vector>

struct Problem {
  bool error = false;
  std::string path;    ///< JSON path of the value
  std::string reason;  ///< what is wrong with it
};
using Problems = std::vector<Problem>;

/// The units a wrong value is most likely in, each with its factor to kip-inch-second.
struct UnitGuess {
  const char* unit;
  double factor;
};
extern const std::vector<UnitGuess> kStressUnits;  ///< psi, MPa, GPa, kPa, Pa to ksi
extern const std::vector<UnitGuess> kLengthUnits;  ///< ft, m, cm, mm to in

/// What range of values of one quantity is plausible in kip-inch-second.
struct Plausible {
  const char* what;   ///< the text before the range, as "f'c is"
  double low;         ///< at least this (no bound when -inf)
  double high;        ///< at most this (no bound when +inf)
  const char* unit;   ///< "ksi", "in"
  const char* after;  ///< the text after the range and unit ("" or " high", " thick")
  const std::vector<UnitGuess>* guesses;
};

/// A number as a message gives a value converted from another unit: whole
/// from 100 on, else three significant digits (29008, 60.9, 7.87).
std::string roughText(double value);

/// Collects the problems of the members of one entry of the document.
class ValueRules {
 public:
  /// `entry` (lent) is the object at JSON path `path`.
  ValueRules(const json_t* entry, std::string path, Problems* problems);

  /// The member `key` must be a number greater than 0: an error when it is
  /// missing, of another kind (both read as 0) or not positive. `noun` names
  /// what it is ("length", "modulus"). False on an error.
  bool positive(const char* key, const char* noun);
  /// The member `key`, when it is a number, must not be negative (0 and
  /// absent are allowed). False on an error.
  bool notNegative(const char* key, const char* noun);
  /// The member `key`, when it is a JSON integer, must not be negative as
  /// the reader narrows it to 32 bits. False on an error.
  bool countNotNegative(const char* key);
  /// A warning when the member `key` is a number outside `range`, with the
  /// unit it is most likely in.
  void plausible(const char* key, const Plausible& range);

  /// The JSON path of member `key`.
  std::string at(const char* key) const;
  /// Adds an error or a warning at `path`.
  void add(bool error, const std::string& path, const std::string& reason);

 private:
  const json_t* entry_;
  std::string path_;
  Problems* problems_;
};

/// The plausibility warning of `value` at `path`, "" when it is plausible:
/// "6000: f'c is 2 to 20 ksi in kip-inch-second; is it in psi (6 ksi)?".
/// `shown` is the value's text as the message starts with it.
std::string implausible(double value, const std::string& shown, const Plausible& range);

#endif
