#include "writers/ooxml/vt_variant.h"

#include <rapidxml/rapidxml.hpp>

#include <string>

#include "writers/ooxml/number_text.h"

namespace {

constexpr std::string_view kNames[kVtTypeCount] = {
    "array", "blob",  "bool",    "bstr",     "cf",      "clsid",  "cy",     "date",   "decimal",
    "empty", "error", "filetime", "i1",      "i2",      "i4",     "i8",     "int",    "lpstr",
    "lpwstr", "null", "oblob",   "ostorage", "ostream", "r4",     "r8",     "storage", "stream",
    "ui1",   "ui2",   "ui4",     "ui8",      "uint",    "variant", "vector", "vstream",
};

constexpr std::string_view kPrefix = "vt:";

std::string ElementName(uint32_t code) { return std::string(kPrefix) + std::string(VtTypeName(code)); }

}  // namespace

std::string_view VtTypeName(uint32_t code) { return code < kVtTypeCount ? kNames[code] : "null"; }

uint32_t VtTypeFromName(std::string_view text) {
  if (text.substr(0, kPrefix.size()) != kPrefix) return kVtNull;
  std::string_view bare = text.substr(kPrefix.size());
  for (uint32_t code = 0; code < kVtTypeCount; ++code) {
    if (kNames[code] == bare) return code;
  }
  return kVtNull;
}

CVtVariant::CVtVariant(CXmlDocument* document, uint32_t code, std::string_view value)
    : CXmlNode(NewElement(document, ElementName(code), value)), type_(code) {}

CVtVariant::CVtVariant(CXmlDocument* document, XmlNodeRecord* node)
    : CXmlNode(document, node),
      type_(node ? VtTypeFromName(std::string_view(node->name(), node->name_size())) : kVtNull) {}

CVtI4::CVtI4(CXmlDocument* document, int32_t value)
    : CVtVariant(document, kVtI4, Int64ToString(value)) {}

CVtLpstr::CVtLpstr(CXmlDocument* document, std::string_view text)
    : CVtVariant(document, kVtLpstr, text) {}

CVtVariantWrapper::CVtVariantWrapper(CXmlDocument* document,
                                     const std::shared_ptr<CVtVariant>& inner)
    : CVtVariant(document, kVtVariant, {}) {
  if (inner) AppendChildNode(inner, true);
}
