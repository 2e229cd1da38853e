// The warnings of a BIM document that the readers would read past: a member
// that no reader of its object knows (with the known name it is nearest to,
// when one is close), and a value of a kind that the readers take as 0 or as
// absent. The known members are those of BimMembers.h.
#ifndef WALLMESH_BIMCHECK_H
#define WALLMESH_BIMCHECK_H

#include "BimMembers.h"
#include "Diagnostics.h"

#include <jansson.h>

#include <string>
#include <vector>

class BimCheck {
 public:
  /// Warnings go to `diag` (lent), naming the document `fileName`.
  BimCheck(Diagnostics& diag, const std::string& fileName);

  /// Walks the document `bim` (lent) and warns of every member no reader
  /// knows and every value of the wrong kind, in document order.
  void check(const json_t* bim);

  /// The known member of `object` nearest to `name`: one that differs from
  /// it in case only, or else the first at the fewest edits (a letter put
  /// in, left out, changed, or two neighbours swapped): one edit, or two
  /// when both names have five letters or more, and never every letter;
  /// "" when none is that close.
  static std::string nearestName(const std::string& name, const bimmembers::Object& object);
  /// The same among the names `known`, by the same rules.
  static std::string nearestName(const std::string& name, const std::vector<std::string>& known);

 private:
  /// Checks the object `value` at `path`, of pattern `pattern`.
  void checkObject(const json_t* value, const std::string& path, const std::string& pattern);
  /// Checks the value of a known member.
  void checkMember(const json_t* value, const bimmembers::Member& member, const std::string& path,
                   const std::string& pattern);
  void warnKind(const std::string& path, const char* expected, const json_t* value, const char* readAs);

  Diagnostics& diag_;
  const std::string& fileName_;
};

#endif
