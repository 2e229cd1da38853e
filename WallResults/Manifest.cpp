#include "Manifest.h"

#include <cmath>

#include "MemberCheck.h"

using resultsjson::element;
using resultsjson::expected;
using resultsjson::member;
using resultsjson::readString;
using resultsjson::size;

namespace {

// A required string member; an error names it when it is missing or no string.
bool requireString(const json_t* obj, const char* key, const std::string& file, const std::string& at,
                   std::string& value, Diagnostics& diag) {
  const json_t* v = member(obj, key);
  const char* text = readString(v);
  if (!text) {
    diag.error(file, memberPath(at, key), expected("a string", v));
    return false;
  }
  value = text;
  return true;
}

bool requireInteger(const json_t* obj, const char* key, const std::string& file, const std::string& at,
                    long long minimum, long long& value, Diagnostics& diag) {
  const json_t* v = member(obj, key);
  if (!v || !json_is_integer(v)) {
    diag.error(file, memberPath(at, key), expected("an integer", v));
    return false;
  }
  value = json_integer_value(v);
  if (value < minimum) {
    diag.error(file, memberPath(at, key),
               "expected an integer of at least " + std::to_string(minimum) + ", got " + std::to_string(value));
    return false;
  }
  return true;
}

bool readQuantity(const std::string& name, Quantity& quantity) {
  if (name == "disp")
    quantity = Quantity::Disp;
  else if (name == "vel")
    quantity = Quantity::Vel;
  else if (name == "accel")
    quantity = Quantity::Accel;
  else if (name == "reaction")
    quantity = Quantity::Reaction;
  else
    return false;
  return true;
}

bool readRecorder(const json_t* entry, const std::string& file, const std::string& at, Recorder& r, Diagnostics& diag) {
  if (!json_is_object(entry)) {
    diag.error(file, at, expected("an object", entry));
    return false;
  }
  // The position is the EDP document's, as it stands: wallscript checks its members.
  checkMembers(entry, "a recorder",
               {"file", "edp", "type", "loadName", "response", "position", "path", "quantity", "dof", "nodes"}, file,
               at, diag);
  bool good = requireString(entry, "file", file, at, r.file, diag);
  if (good && r.file.empty()) {
    diag.error(file, memberPath(at, "file"), "expected a file name, got an empty string");
    good = false;
  }
  good = requireString(entry, "type", file, at, r.type, diag) && good;
  good = requireString(entry, "loadName", file, at, r.loadName, diag) && good;
  good = requireString(entry, "response", file, at, r.response, diag) && good;
  good = requireString(entry, "path", file, at, r.path, diag) && good;
  json_t* position = member(entry, "position");
  if (!position || !json_is_object(position)) {
    diag.error(file, memberPath(at, "position"), expected("an object", position));
    good = false;
  } else {
    r.position.reset(json_incref(position));
  }
  if (requireString(entry, "quantity", file, at, r.quantityName, diag) && !readQuantity(r.quantityName, r.quantity)) {
    diag.error(file, memberPath(at, "quantity"),
               "expected \"disp\", \"vel\", \"accel\" or \"reaction\", got \"" + r.quantityName + "\"");
    good = false;
  }
  good = requireInteger(entry, "dof", file, at, 1, r.dof, diag) && good;
  const json_t* nodes = member(entry, "nodes");
  const std::string nodesAt = memberPath(at, "nodes");
  if (!json_is_array(nodes) || size(nodes) == 0) {
    diag.error(
        file, nodesAt,
        json_is_array(nodes) ? "expected at least one node tag, got none" : expected("an array of node tags", nodes));
    return false;
  }
  for (std::size_t k = 0; k < size(nodes); ++k) {
    const json_t* tag = element(nodes, k);
    if (!json_is_integer(tag)) {
      diag.error(file, indexPath(nodesAt, k), expected("an integer", tag));
      good = false;
    } else {
      r.nodes.push_back(json_integer_value(tag));
    }
  }
  return good;
}

void readEvent(const json_t* entry, const std::string& file, const std::string& at, ManifestEvent& event,
               Diagnostics& diag) {
  checkMembers(entry, "an event", {"name", "index", "steps", "stepLog", "loadPath", "recorders"}, file, at, diag);
  requireString(entry, "name", file, at, event.name, diag);
  requireInteger(entry, "index", file, at, 0, event.index, diag);
  requireInteger(entry, "steps", file, at, 0, event.steps, diag);
  // No step log: the member missing (an older manifest) or null.
  const json_t* log = member(entry, "stepLog");
  if (log && !json_is_null(log)) {
    if (!readString(log))
      diag.error(file, memberPath(at, "stepLog"), expected("a string", log));
    else if (!*readString(log))
      diag.error(file, memberPath(at, "stepLog"), "expected a file name, got an empty string");
    else
      event.stepLog = readString(log);
  }
  // The path the steps follow (optional): shown beside the steps.
  const json_t* path = member(entry, "loadPath");
  if (path && !json_is_null(path)) {
    bool numbers = json_is_array(path);
    for (std::size_t k = 0; numbers && k < json_array_size(path); ++k) {
      const json_t* v = json_array_get(path, k);
      numbers = json_is_number(v) && std::isfinite(json_number_value(v));
      if (numbers) event.loadPath.push_back(json_number_value(v));
    }
    if (!numbers) {
      event.loadPath.clear();
      diag.warning(file, memberPath(at, "loadPath"), "expected an array of numbers; the path is not shown");
    }
  }
  const json_t* recorders = member(entry, "recorders");
  const std::string recordersAt = memberPath(at, "recorders");
  if (!json_is_array(recorders)) {
    diag.error(file, recordersAt, expected("an array", recorders));
    return;
  }
  for (std::size_t i = 0; i < size(recorders); ++i) {
    Recorder r;
    if (readRecorder(element(recorders, i), file, indexPath(recordersAt, i), r, diag))
      event.recorders.push_back(std::move(r));
  }
}

// A name as text: a string as it stands, an integer in decimal.
std::string nameText(const json_t* v) {
  if (const char* text = readString(v)) return text;
  if (json_is_integer(v)) return std::to_string(json_integer_value(v));
  return "?";
}

}  // namespace

void readManifest(const json_t* document, const std::string& file, Manifest& manifest, Diagnostics& diag) {
  if (!json_is_object(document)) {
    diag.error(file, "", "expected a JSON object at the top level");
    return;
  }
  checkMembers(document, "a recorder manifest", {"script", "units", "events"}, file, "", diag);
  json_t* units = member(document, "units");
  if (!json_is_object(units)) {
    diag.error(file, "units", expected("an object", units));
  } else {
    checkMembers(units, "the units", {"force", "length", "time"}, file, "units", diag);
    manifest.units.reset(json_incref(units));
    requireString(units, "force", file, "units", manifest.forceUnit, diag);
    requireString(units, "length", file, "units", manifest.lengthUnit, diag);
    requireString(units, "time", file, "units", manifest.timeUnit, diag);
  }
  const json_t* events = member(document, "events");
  if (!json_is_array(events)) {
    diag.error(file, "events", expected("an array", events));
    return;
  }
  for (std::size_t i = 0; i < size(events); ++i) {
    const json_t* entry = element(events, i);
    const std::string at = indexPath("events", i);
    if (!json_is_object(entry)) {
      diag.error(file, at, expected("an object", entry));
      continue;
    }
    ManifestEvent event;
    readEvent(entry, file, at, event, diag);
    manifest.events.push_back(std::move(event));
  }
}

bool positionFloor(const json_t* position, int32_t& floor) {
  floor = 0;
  if (member(position, "cline")) return false;  // a point
  const json_t* start = member(position, "startPoint");
  const json_t* end = member(position, "endPoint");
  if (start || end) {
    int32_t other = 0;
    return resultsjson::leadingInt(nameText(member(start, "floor")).c_str(), floor) &&
           resultsjson::leadingInt(nameText(member(end, "floor")).c_str(), other) && floor == other;
  }
  const json_t* f = member(position, "floor");
  return f && resultsjson::leadingInt(nameText(f).c_str(), floor);
}

std::string positionLabel(const json_t* position) {
  const auto corner = [](const json_t* p) {
    return "C" + nameText(member(p, "cline")) + " F" + nameText(member(p, "floor"));
  };
  const json_t* start = member(position, "startPoint");
  const json_t* end = member(position, "endPoint");
  if (start && end) return "line " + corner(start) + " to " + corner(end);
  if (member(position, "cline") && member(position, "floor")) return "point " + corner(position);
  if (const json_t* f = member(position, "floor")) return "floor " + nameText(f);
  return "position";
}
