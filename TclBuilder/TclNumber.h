#ifndef WALLSCRIPT_TCLNUMBER_H
#define WALLSCRIPT_TCLNUMBER_H

// The one number form of the generated Tcl scripts: what an output stream
// with default settings writes for a double (general form, six significant
// digits, no trailing zeros; 1.0 as 1, 2e6 as 2e+06, -0.0 as -0), produced
// with std::to_chars, which is the same text and much faster. Values whose
// every digit counts (a record, a mass) have a round-trip form, Exact.

#include <ostream>
#include <string>

namespace tclnum {

/// Appends the default stream form of v to text.
void append(std::string& text, double v);

/// The default stream form of v.
std::string text(double v);

/// Wraps a double so that `out << Num{v}` writes the default stream form.
struct Num {
  double v;
};
std::ostream& operator<<(std::ostream& out, Num n);

/// Wraps a double so that `out << Exact{v}` writes the shortest text that
/// reads back as the same double (for ground-motion records and masses,
/// whose digits the script must keep).
struct Exact {
  double v;
};
std::ostream& operator<<(std::ostream& out, Exact n);

}  // namespace tclnum

#endif
