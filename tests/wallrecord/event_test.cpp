// The EVENT document of a record: the template's time-history event found,
// its record series replaced and nothing else changed, and the document's
// text.

#include <gtest/gtest.h>
#include <jansson.h>

#include <sstream>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "EventDocument.h"
#include "JsonRead.h"

namespace {

jsonread::JsonPtr parse(const std::string& text) {
  json_error_t error;
  jsonread::JsonPtr doc(json_loads(text.c_str(), 0, &error));
  EXPECT_TRUE(doc) << error.text << ": " << text;
  return doc;
}

RecordSeries aRecord() {
  RecordSeries r;
  r.name = "RSN7";
  r.file = "rec/RSN7.AT2";
  r.scale = 1.5;
  r.dt = 0.005;
  r.factor = 386.089 * 1.5;
  r.data = {0.0, 0.01, -0.02};
  return r;
}

TEST(EventDocument, OnlyTheRecordSeriesChanges) {
  const std::string file = std::string(EXAMPLES_DIR) + "/earthquake/event.json";
  jsonread::LoadError err;
  jsonread::JsonPtr doc = jsonread::loadFile(file, &err), original = jsonread::loadFile(file, &err);
  ASSERT_TRUE(doc && original);
  std::ostringstream errText, out;
  Diagnostics diag(errText, out);
  ASSERT_TRUE(replaceRecordSeries(doc.get(), file, aRecord(), diag)) << errText.str();
  json_t* series =
      jsonread::element(jsonread::member(jsonread::element(jsonread::member(doc.get(), "Events"), 0), "timeSeries"), 1);
  // The series' members in their order, the record's values.
  std::vector<std::string> keys;
  const char* key = nullptr;
  json_t* value = nullptr;
  json_object_foreach(series, key, value) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"type", "name", "dT", "factor", "recordName", "recordFile", "recordScale",
                                            "data"}));
  EXPECT_STREQ(jsonread::readString(jsonread::member(series, "name")), "record");
  EXPECT_EQ(jsonread::readReal(jsonread::member(series, "dT")), 0.005);
  EXPECT_EQ(jsonread::readReal(jsonread::member(series, "factor")), 386.089 * 1.5);
  EXPECT_EQ(jsonread::readReal(jsonread::member(series, "recordScale")), 1.5);
  EXPECT_STREQ(jsonread::readString(jsonread::member(series, "recordFile")), "rec/RSN7.AT2");
  EXPECT_EQ(jsonread::size(jsonread::member(series, "data")), 3u);
  // Everything else as it was.
  json_array_remove(jsonread::member(jsonread::element(jsonread::member(doc.get(), "Events"), 0), "timeSeries"), 1);
  json_array_remove(jsonread::member(jsonread::element(jsonread::member(original.get(), "Events"), 0), "timeSeries"),
                    1);
  EXPECT_TRUE(json_equal(doc.get(), original.get()));
}

TEST(EventDocument, TheDocumentReadsBackAsItWasWritten) {
  const std::string file = std::string(EXAMPLES_DIR) + "/earthquake/event.json";
  jsonread::LoadError err;
  jsonread::JsonPtr doc = jsonread::loadFile(file, &err);
  ASSERT_TRUE(doc);
  std::ostringstream errText, out;
  Diagnostics diag(errText, out);
  RecordSeries record = aRecord();
  for (int i = 0; i < 1000; ++i) record.data.push_back(1.0 / (i + 3));  // every digit of a double
  ASSERT_TRUE(replaceRecordSeries(doc.get(), file, record, diag));
  const jsonread::JsonPtr back = parse(documentText(doc.get()));
  EXPECT_TRUE(json_equal(doc.get(), back.get()));
}

TEST(EventDocument, Layout) {
  const jsonread::JsonPtr doc = parse(
      R"({"a": [1, 2.0, 0.1, 1e-05, -3.5e+300, "x\"\\\n\u0001"], "nested": {"t": true, "f": false, "n": null},)"
      R"( "long": [0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5],)"
      R"( "objects": [{"name": "a very long name that takes the room of a line", "more": "and more words, to spill"}]})");
  EXPECT_EQ(
      documentText(doc.get()),
      "{\n"
      "  \"a\": [1, 2.0, 0.1, 1e-05, -3.5e+300, \"x\\\"\\\\\\n\\u0001\"],\n"
      "  \"nested\": {\"t\": true, \"f\": false, \"n\": null},\n"
      "  \"long\": [\n"
      "    0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5,\n"
      "    10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5\n"
      "  ],\n"
      "  \"objects\": [\n"
      "    {\"name\": \"a very long name that takes the room of a line\", \"more\": \"and more words, to spill\"}\n"
      "  ]\n"
      "}\n");
}

TEST(EventDocument, ShortestNumbers) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.1, "0.1"},         {1.0, "1.0"},     {-0.0, "-0.0"},
      {386.089, "386.089"}, {1e-05, "1e-05"}, {1.0 / 3, "0.3333333333333333"},
      {5e-324, "5e-324"},   {1e21, "1e+21"},  {386.089 * 1.5, "579.1335"}};
  for (const auto& c : cases) {
    EXPECT_EQ(shortestNumber(c.first), c.second);
    EXPECT_EQ(std::strtod(shortestNumber(c.first).c_str(), nullptr), c.first);
  }
}

// A template that wallrecord cannot use: its fault at its JSON path.
TEST(EventDocument, TemplatesWithoutOneRecordToReplace) {
  const std::string quake =
      R"({"name": "q", "type": "Seismic", "timeSeries": [{"type": "Value", "name": "r", "dT": 0.01, "data": [0]}],)"
      R"( "pattern": [{"type": "UniformAcceleration", "timeSeries": "r", "dof": 1}]})";
  const std::string cyclic = R"({"name": "c", "type": "Cyclic", "timeSeries": []})";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"events": []})", "t.json: Events: a template EVENT document needs its array of events, got nothing"},
      {"{\"Events\": [" + cyclic + "]}",
       "t.json: Events: the template has no time-history event, no \"Seismic\" event with a \"UniformAcceleration\" "
       "entry in its \"pattern\": its record is what wallrecord replaces"},
      {"{\"Events\": [" + quake + ", " + cyclic + ", " + quake + "]}",
       "t.json: Events: the template has 2 time-history events (Events[0], Events[2]): wallrecord writes one "
       "record; leave one in the template"},
      {R"({"Events": [{"type": "Cyclic", "pattern": [{"type": "UniformAcceleration"}]}]})",
       "t.json: Events[0].type: a time-history event must be of type \"Seismic\""},
      {R"({"Events": [{"type": "Seismic", "pattern": [{"type": "UniformAcceleration", "timeSeries": "a"},)"
       R"( {"type": "UniformAcceleration", "timeSeries": "b", "dof": 2}]}]})",
       "t.json: Events[0].pattern: the event has 2 ground motions: wallrecord writes one record; leave one "
       "\"UniformAcceleration\" entry"},
      {R"({"Events": [{"type": "Seismic", "pattern": [{"type": "Other"}, {"type": "UniformAcceleration"}]}]})",
       "t.json: Events[0].pattern[1].timeSeries: the ground motion names no series"},
      {R"({"Events": [{"type": "Seismic", "timeSeries": [{"type": "Constant", "name": "r"}],)"
       R"( "pattern": [{"type": "UniformAcceleration", "timeSeries": "r"}]}]})",
       "t.json: Events[0].pattern[0].timeSeries: \"r\" names no \"Value\" series of the event: no record to "
       "replace"},
  };
  for (const auto& c : cases) {
    jsonread::JsonPtr doc = parse(c.first);
    std::ostringstream err, out;
    Diagnostics diag(err, out);
    EXPECT_FALSE(replaceRecordSeries(doc.get(), "t.json", aRecord(), diag)) << c.first;
    EXPECT_EQ(diag.errors(), std::vector<std::string>{c.second}) << c.first;
  }
}

}  // namespace
