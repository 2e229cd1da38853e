// The forms of lookup that lookups.pl tells (see lookups.expected): a
// literal key, helpers found through the parameter they pass on, keys bound
// to literal lists, and what is no lookup at all.
#include <jansson.h>

json_t* member(const json_t* obj, const char* key);  // a declaration: no lookup

json_t* member(const json_t* obj, const char* key) { return json_object_get(obj, key); }

namespace {
double numberMember(const json_t* entry, const char* key) { return readNumber(member(entry, key)); }
const char* text(const json_t* obj, int unused, const char* key) { return readString(numberMember(obj, key)); }
}  // namespace

void Reader::readTop(const json_t* doc) {
  const json_t* a = json_object_get(doc, "direct");
  out << "{ not a brace \" ( of code" << Num{numberMember(a, "insideBraces")} << "\n";
  for (const char* list : {"listedFirst", "listedSecond"}) use(member(doc, list));
  const char* groups[] = {"arrayFirst", "arraySecond"};
  for (int g = 0; g < 2; ++g) use(member(doc, groups[g]));
  if (text(doc, 0, "third")) {
    nodes.push_back({readInt(member(doc, "inBracedArgument")), 2});
  }
  child(path, "notALookup");
  use(member(doc, std::string("computed").c_str()));
}

class Checker {
 public:
  Checker(const json_t* doc) : doc_(doc) {}
  void run() { use(member(member(doc_, "outer"), "inner")); }
};
