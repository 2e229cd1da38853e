// Small BIM documents for the tests: a document on file (most often the
// one-wall building of data/example) changed at JSON paths as the messages
// of wallmesh write them ("StructuralInformation.layout.floors[1].name").
#ifndef WALLMESH_TESTS_BIM_FIXTURE_H
#define WALLMESH_TESTS_BIM_FIXTURE_H

#include <gtest/gtest.h>
#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

class BimFixture {
 public:
  /// The document at `path`.
  explicit BimFixture(const std::string& path) : root_(json_load_file(path.c_str(), 0, nullptr), json_decref) {
    EXPECT_NE(nullptr, root_.get()) << path;
  }

  /// Sets the value at `path` to the JSON text `value` (any JSON value);
  /// the empty text removes the member or entry.
  BimFixture& set(const std::string& path, const std::string& value) {
    change(path, value.empty() ? nullptr : parse(value));
    return *this;
  }
  /// Appends the JSON text `value` to the array at `path`.
  BimFixture& append(const std::string& path, const std::string& value) {
    json_t* array = at(path);
    EXPECT_TRUE(json_is_array(array)) << path;
    json_array_append_new(array, parse(value));
    return *this;
  }

  /// The document (lent).
  json_t* json() const { return root_.get(); }
  /// The value at `path` (lent), or nullptr.
  json_t* at(const std::string& path) const {
    json_t* value = root_.get();
    for (const Step& step : steps(path)) value = child(value, step);
    return value;
  }
  /// Writes the document, indented, to `target`.
  void write(const std::string& target) const {
    json_dump_file(root_.get(), target.c_str(), JSON_INDENT(1) | JSON_PRESERVE_ORDER);
  }

 private:
  /// A step of a JSON path: a member or an index.
  struct Step {
    std::string key;
    long index = -1;
  };

  static std::vector<Step> steps(const std::string& path) {
    std::vector<Step> list;
    std::string key;
    for (std::size_t i = 0; i <= path.size(); ++i) {
      const char c = i < path.size() ? path[i] : '.';
      if (c == '.' || c == '[') {
        if (!key.empty()) list.push_back(Step{key, -1});
        key.clear();
        if (c == '[') {
          const std::size_t close = path.find(']', i);
          list.push_back(Step{"", std::stol(path.substr(i + 1, close - i - 1))});
          i = close;
        }
      } else {
        key += c;
      }
    }
    return list;
  }

  static json_t* child(json_t* parent, const Step& step) {
    return step.index >= 0 ? json_array_get(parent, step.index) : json_object_get(parent, step.key.c_str());
  }

  static json_t* parse(const std::string& text) {
    json_error_t error;
    json_t* value = json_loads(text.c_str(), JSON_DECODE_ANY, &error);
    EXPECT_NE(nullptr, value) << text;
    return value;
  }

  /// Replaces the value at `path` by `value` (owned, or nullptr to remove it).
  void change(const std::string& path, json_t* value) {
    const std::vector<Step> list = steps(path);
    json_t* parent = root_.get();
    for (std::size_t i = 0; i + 1 < list.size(); ++i) parent = child(parent, list[i]);
    ASSERT_NE(nullptr, parent) << path;
    const Step& last = list.back();
    if (last.index >= 0) {
      if (value != nullptr)
        json_array_set_new(parent, last.index, value);
      else
        json_array_remove(parent, last.index);
    } else if (value != nullptr) {
      json_object_set_new(parent, last.key.c_str(), value);
    } else {
      json_object_del(parent, last.key.c_str());
    }
  }

  std::unique_ptr<json_t, void (*)(json_t*)> root_;
};

#endif
