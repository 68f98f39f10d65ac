#include "platform/pdf/annot/pdfium_field_attr.h"

#include <unordered_set>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

CPdfiumObject* LookUp(const CPdfiumDictionary* dict, std::string_view key, bool stopAtFieldType) {
  std::unordered_set<const CPdfiumDictionary*> seen;
  for (int level = 0; dict && level <= pdfium_limits::kMaxFieldInheritanceDepth; ++level) {
    if (!seen.insert(dict).second) return nullptr;
    if (CPdfiumObject* value = dict->GetObjectFor(key)) return value;
    if (stopAtFieldType && dict->KeyExist("FT")) return nullptr;
    dict = dict->GetDictFor("Parent");
  }
  return nullptr;
}

}  // namespace

CPdfiumObject* PdfiumGetFieldAttr(const CPdfiumDictionary* dict, std::string_view key) {
  return LookUp(dict, key, true);
}

CPdfiumObject* PdfiumGetInheritedAttr(const CPdfiumDictionary* dict, std::string_view key) {
  return LookUp(dict, key, false);
}
