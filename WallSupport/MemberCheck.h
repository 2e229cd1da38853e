#ifndef WALL_MEMBERCHECK_H
#define WALL_MEMBERCHECK_H

// What a document holds that the readers drop: a member that no reader of
// its object knows (a slip of the pen, most often) and a value of a kind
// that reads as 0 or as absent. Both are warnings; what is read, drawn and written
// stays as it is.

#include <jansson.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Diagnostics.h"

/// The known name nearest to name: one that differs from it in case only,
/// else one within one or two edits (case ignored; an edit inserts, deletes
/// or replaces a character or swaps two neighbours; the fewest edits, the
/// first listed of equals). "" when none is so close.
std::string nearestName(const std::string& name, std::initializer_list<const char*> known);

/// "; did you mean "<name>"?" with the known name nearest to name, or "".
std::string didYouMean(const std::string& name, std::initializer_list<const char*> known);
std::string didYouMean(const std::string& name, const std::vector<std::string>& known);

/// Warns about every member of obj (nothing for anything but an object)
/// that known does not list: "<path>.<member>: unknown member of <what>,
/// ignored", with "; did you mean "<name>"?" when a known name is near.
/// known lists every member that a reader of the system looks up in such
/// an object, those that the program leaves alone included.
void checkMembers(const json_t* obj, const char* what, std::initializer_list<const char*> known,
                  const std::string& file, const std::string& path, Diagnostics& diag);

/// "expected <what>, got <kind of v>; read as <reading>", for a value of
/// the wrong kind that is read as 0 or as absent.
std::string readAs(const char* what, const json_t* v, const char* reading);

#endif
