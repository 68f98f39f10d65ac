#pragma once

// Objects written in PDF syntax for the cloner, record, copier and name
// tree tests: parse one into an object list, put one under a number, and
// write one back as text.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pdf/object/pdfium_object.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace model_test {

// The object written in `text`; references inside name `list`.
inline std::unique_ptr<CPdfiumObject> ParseObject(CPdfiumObjectList* list, const std::string& text) {
  CPdfiumSyntaxParser syntax(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return syntax.GetObject(list);
}

// Puts the object written in `text` into `list` as object `number`.
inline CPdfiumObject* PutObject(CPdfiumObjectList* list, uint32_t number, const std::string& text) {
  auto object = ParseObject(list, text);
  CPdfiumObject* raw = object.get();
  return list->InsertIndirectObject(number, std::move(object)) ? raw : nullptr;
}

// The object in PDF syntax.
inline std::string ObjectText(const CPdfiumObject* object) {
  std::string out;
  PdfiumSerializeObject(object, &out);
  return out;
}

}  // namespace model_test
