#pragma once

// Helpers shared by the security handler tests.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace security_test {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline std::span<const uint8_t> Span(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string Text(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// Parses one object written in PDF syntax.
inline std::unique_ptr<CPdfiumObject> Parse(std::string_view text) {
  CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(nullptr);
  EXPECT_TRUE(object) << text;
  return object;
}

// Parses a dictionary written in PDF syntax.
inline std::unique_ptr<CPdfiumDictionary> ParseDict(std::string_view text) {
  std::unique_ptr<CPdfiumObject> object = Parse(text);
  if (!object || !object->IsDictionary()) {
    ADD_FAILURE() << "not a dictionary: " << text;
    return std::make_unique<CPdfiumDictionary>();
  }
  return std::unique_ptr<CPdfiumDictionary>(object.release()->AsDictionary());
}

// The first string of the corpus files' identifiers.
inline const std::vector<uint8_t>& TestFileId() {
  static const std::vector<uint8_t> id = {0xb1, 0xb8, 0x22, 0x4e, 0xeb, 0x18, 0x3b, 0xca,
                                          0x3d, 0x29, 0xc2, 0x85, 0x27, 0x75, 0x50, 0x1a};
  return id;
}

}  // namespace security_test
