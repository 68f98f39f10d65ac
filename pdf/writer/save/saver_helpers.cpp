#include "pdf/writer/save/saver_helpers.h"

#include <cstring>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

CWriterObject CopyStreamDictionary(const CWriterObject& stream) {
  const CPdfiumObject* resolved = stream.GetResolvedObject();
  if (!resolved) return CWriterObject();
  if (resolved->IsDictionary()) return stream.CloneDirect();
  if (!resolved->IsStream() || !resolved->GetDict()) return CWriterObject();
  return MakeWriterObject(resolved->GetDict()->Clone().release(), true);
}

int64_t DeclaredLength(const CWriterObject& stream) {
  const CPdfiumObject* length = stream.GetDictElement("Length").GetResolvedObject();
  if (!length || !length->IsNumber()) return 0;
  const int64_t value = length->GetInteger();
  return value < 0 ? 0 : value;
}

namespace {

bool TextIs(const CWriterObject& value, const char* text) {
  const CPdfiumObject* resolved = value.GetResolvedObject();
  if (!resolved || (!resolved->IsName() && !resolved->IsString())) return false;
  return std::strcmp(value.GetNameText(), text) == 0;
}

}  // namespace

bool HasTypeText(const CWriterObject& object, const char* type, const char* subtype) {
  if (!TextIs(object.GetDictElement("Type"), type)) return false;
  return !subtype || TextIs(object.GetDictElement("Subtype"), subtype);
}
