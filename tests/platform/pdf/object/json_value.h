#pragma once

// A small JSON reader for comparing with the reference tools' JSON output.
// Numbers keep their text, so that integers and reals stay apart.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pdfium_test {

struct JsonMember;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  std::string text;  // a number's text, or a string's UTF-8 value
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;

  // The member named `key`; null when absent or not an object.
  const JsonValue* Find(const std::string& key) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

// Parses a whole JSON text; false on malformed input.
bool ParseJson(const std::string& text, JsonValue* out);

}  // namespace pdfium_test
