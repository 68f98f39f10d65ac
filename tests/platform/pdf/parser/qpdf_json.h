#pragma once

// A small JSON reader for the output of `qpdf --json=2`.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace parser_test {

struct JsonValue {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  const JsonValue* Find(const std::string& key) const {
    auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
  }
};

// Parses a JSON document; false on malformed input.
bool ParseJson(const std::string& text, JsonValue* out);

}  // namespace parser_test
