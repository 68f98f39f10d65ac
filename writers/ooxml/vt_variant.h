#pragma once

// Values in the document-property variant types ("vt:" elements): a variant
// element that knows its type code, and the three kinds the extended
// properties use. The elements are made attached nowhere; the caller
// appends them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

// The variant type codes, in the alphabetical order of their names.
enum VtVariantType : uint32_t {
  kVtArray = 0, kVtBlob, kVtBool, kVtBstr, kVtCf, kVtClsid, kVtCy, kVtDate, kVtDecimal,
  kVtEmpty, kVtError, kVtFiletime, kVtI1, kVtI2, kVtI4, kVtI8, kVtInt, kVtLpstr, kVtLpwstr,
  kVtNull, kVtOblob, kVtOstorage, kVtOstream, kVtR4, kVtR8, kVtStorage, kVtStream, kVtUi1,
  kVtUi2, kVtUi4, kVtUi8, kVtUint, kVtVariant, kVtVector, kVtVstream,
  kVtTypeCount,
};

// The name of a code without prefix; "null" for a code past the table.
std::string_view VtTypeName(uint32_t code);
// The code whose name with the prefix "vt:" equals `text` ("vt:lpstr" gives
// 17, the bare "lpstr" 19); 19 ("null") when none does.
uint32_t VtTypeFromName(std::string_view text);

// One variant element: its handle and its type code.
class CVtVariant : public CXmlNode {
 public:
  // Makes "vt:" + the code's name (vt:null past the table) with `value` as
  // its text; keeps the code as given.
  CVtVariant(CXmlDocument* document, uint32_t code, std::string_view value);
  // A handle on an existing element, typed after its name.
  CVtVariant(CXmlDocument* document, XmlNodeRecord* node);

  uint32_t GetType() const { return type_; }

 private:
  uint32_t type_;
};

// vt:i4 holding a signed 32-bit integer in decimal.
class CVtI4 : public CVtVariant {
 public:
  CVtI4(CXmlDocument* document, int32_t value);
};

// vt:lpstr holding UTF-8 text.
class CVtLpstr : public CVtVariant {
 public:
  CVtLpstr(CXmlDocument* document, std::string_view text);
};

// vt:variant holding one inner variant (none for an empty pointer).
class CVtVariantWrapper : public CVtVariant {
 public:
  CVtVariantWrapper(CXmlDocument* document, const std::shared_ptr<CVtVariant>& inner);
};
