// The template's record series replaced, and the document written out
// (EventDocument.h).

#include "EventDocument.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Diagnostics.h"
#include "JsonRead.h"

using jsonread::element;
using jsonread::member;
using jsonread::readString;
using jsonread::size;

namespace {

constexpr const char* kGroundMotion = "UniformAcceleration";

/// The "UniformAcceleration" entries of an event's "pattern".
std::vector<std::size_t> groundMotionEntries(const json_t* event) {
  std::vector<std::size_t> entries;
  const json_t* pattern = member(event, "pattern");
  for (std::size_t j = 0; j < size(pattern); ++j) {
    const char* type = readString(member(element(pattern, j), "type"));
    if (type && std::strcmp(type, kGroundMotion) == 0) entries.push_back(j);
  }
  return entries;
}

/// The series of the new record: type and name as they were, then the
/// record's members, the series' other members, and the data last.
json_t* newSeries(const json_t* old, const RecordSeries& record) {
  json_t* series = json_object();
  for (const char* key : {"type", "name"}) json_object_set(series, key, member(old, key));
  json_object_set_new(series, "dT", json_real(record.dt));
  json_object_set_new(series, "factor", json_real(record.factor));
  json_object_set_new(series, "recordName", json_stringn(record.name.data(), record.name.size()));
  json_object_set_new(series, "recordFile", json_stringn(record.file.data(), record.file.size()));
  json_object_set_new(series, "recordScale", json_real(record.scale));
  const char* key = nullptr;
  json_t* value = nullptr;
  json_object_foreach(const_cast<json_t*>(old), key, value) {
    if (!json_object_get(series, key) && std::strcmp(key, "data") != 0) json_object_set(series, key, value);
  }
  json_t* data = json_array();
  for (double v : record.data) json_array_append_new(data, json_real(v));
  json_object_set_new(series, "data", data);
  return series;
}

void appendString(std::string& out, const char* text, std::size_t length) {
  out += '"';
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

bool scalar(const json_t* v) { return !json_is_object(v) && !json_is_array(v); }

void appendValue(std::string& out, const json_t* v, std::size_t indent);

/// v on one line.
std::string inlineText(const json_t* v) {
  std::string out;
  if (json_is_object(v)) {
    out += '{';
    const char* key = nullptr;
    json_t* value = nullptr;
    bool first = true;
    json_object_foreach(const_cast<json_t*>(v), key, value) {
      if (!first) out += ", ";
      first = false;
      appendString(out, key, std::strlen(key));
      out += ": " + inlineText(value);
    }
    return out + '}';
  }
  if (json_is_array(v)) {
    out += '[';
    for (std::size_t i = 0; i < json_array_size(v); ++i) out += (i ? ", " : "") + inlineText(json_array_get(v, i));
    return out + ']';
  }
  appendValue(out, v, 0);
  return out;
}

bool allNumbers(const json_t* array) {
  for (std::size_t i = 0; i < json_array_size(array); ++i)
    if (!json_is_number(json_array_get(array, i))) return false;
  return true;
}

/// v at an indent of indent columns, its first line where out ends (used
/// columns taken there already).
void appendLaidOut(std::string& out, const json_t* v, std::size_t indent, std::size_t used) {
  if (scalar(v)) {
    appendValue(out, v, indent);
    return;
  }
  const std::string line = inlineText(v);
  if (used + line.size() <= kLineWidth) {
    out += line;
    return;
  }
  const std::string inner(indent + 2, ' ');
  if (json_is_array(v)) {
    out += "[\n";
    const bool numbers = allNumbers(v);
    const std::size_t n = json_array_size(v);
    for (std::size_t i = 0; i < n; ++i) {
      if (!numbers || i % kNumbersPerLine == 0) out += inner;
      appendLaidOut(out, json_array_get(v, i), indent + 2, inner.size());
      if (i + 1 < n) out += ',';
      out += numbers && (i + 1) % kNumbersPerLine != 0 && i + 1 < n ? " " : "\n";
    }
    out += std::string(indent, ' ') + "]";
    return;
  }
  out += "{\n";
  const char* key = nullptr;
  json_t* value = nullptr;
  std::size_t i = 0;
  const std::size_t n = json_object_size(v);
  json_object_foreach(const_cast<json_t*>(v), key, value) {
    out += inner;
    appendString(out, key, std::strlen(key));
    out += ": ";
    appendLaidOut(out, value, indent + 2, inner.size() + std::strlen(key) + 4);
    out += ++i < n ? ",\n" : "\n";
  }
  out += std::string(indent, ' ') + "}";
}

void appendValue(std::string& out, const json_t* v, std::size_t indent) {
  switch (json_typeof(v)) {
    case JSON_OBJECT:
    case JSON_ARRAY: appendLaidOut(out, v, indent, indent); break;
    case JSON_STRING: appendString(out, json_string_value(v), json_string_length(v)); break;
    case JSON_INTEGER: out += std::to_string(static_cast<long long>(json_integer_value(v))); break;
    case JSON_REAL: out += shortestNumber(json_real_value(v)); break;
    case JSON_TRUE: out += "true"; break;
    case JSON_FALSE: out += "false"; break;
    case JSON_NULL: out += "null"; break;
  }
}

}  // namespace

std::string shortestNumber(double v) {
  char text[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  std::string out = text;
  if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
  return out;
}

bool replaceRecordSeries(json_t* doc, const std::string& file, const RecordSeries& record, Diagnostics& diag) {
  const json_t* events = member(doc, "Events");
  if (!json_is_array(events)) {
    diag.error(file, "Events",
               std::string("a template EVENT document needs its array of events, got ") + jsonread::kindName(events));
    return false;
  }
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < size(events); ++i)
    if (!groundMotionEntries(element(events, i)).empty()) found.push_back(i);
  if (found.empty()) {
    diag.error(file, "Events",
               "the template has no time-history event, no \"Seismic\" event with a \"UniformAcceleration\" entry "
               "in its \"pattern\": its record is what wallrecord replaces");
    return false;
  }
  if (found.size() > 1) {
    std::string list;
    for (std::size_t i : found) list += (list.empty() ? "" : ", ") + indexPath("Events", i);
    diag.error(file, "Events",
               "the template has " + std::to_string(found.size()) + " time-history events (" + list +
                   "): wallrecord writes one record; leave one in the template");
    return false;
  }
  const std::string eventPath = indexPath("Events", found[0]);
  json_t* event = element(events, found[0]);
  const char* type = readString(member(event, "type"));
  if (!type || std::strcmp(type, "Seismic") != 0) {
    diag.error(file, memberPath(eventPath, "type"), "a time-history event must be of type \"Seismic\"");
    return false;
  }
  const std::vector<std::size_t> entries = groundMotionEntries(event);
  if (entries.size() > 1) {
    diag.error(file, memberPath(eventPath, "pattern"),
               "the event has " + std::to_string(entries.size()) +
                   " ground motions: wallrecord writes one record; leave one \"UniformAcceleration\" entry");
    return false;
  }
  const std::string entryPath = indexPath(memberPath(eventPath, "pattern"), entries[0]);
  const char* name = readString(member(element(member(event, "pattern"), entries[0]), "timeSeries"));
  if (!name) {
    diag.error(file, memberPath(entryPath, "timeSeries"), "the ground motion names no series");
    return false;
  }
  json_t* series = member(event, "timeSeries");
  for (std::size_t k = 0; k < size(series); ++k) {
    json_t* entry = element(series, k);
    const char* seriesName = readString(member(entry, "name"));
    const char* seriesType = readString(member(entry, "type"));
    if (!seriesName || std::strcmp(seriesName, name) != 0 || !seriesType || std::strcmp(seriesType, "Value") != 0)
      continue;
    json_array_set_new(series, k, newSeries(entry, record));
    return true;
  }
  diag.error(file, memberPath(entryPath, "timeSeries"),
             "\"" + std::string(name) + "\" names no \"Value\" series of the event: no record to replace");
  return false;
}

std::string documentText(const json_t* doc) {
  std::string out;
  appendLaidOut(out, doc, 0, 0);
  return out + "\n";
}
