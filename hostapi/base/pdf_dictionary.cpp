#include "hostapi/base/pdf_dictionary.h"

#include <cstring>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_string.h"
#include "hostapi/base/pdf_dictionary_enumerator.h"
#include "hostapi/base/pdf_value_conversion.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "hostapi/base/private_ids.h"

std::string_view NameArgument(const char* name, uint32_t length) {
  if (!name) return {};
  return length == kPdfLengthToNul ? std::string_view(name) : std::string_view(name, length);
}

uint32_t LookupDictionaryValue(const CPdfiumDictionary* dictionary, std::string_view name, PdfValue* value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumObject* object = dictionary ? dictionary->GetObjectFor(name) : nullptr;
  const uint32_t type = ReadPdfValue(object, true, value ? &value->payload : nullptr);
  if (value) value->type = type;
  return type;
}

bool SetDictionaryValue(CPdfiumDictionary* dictionary, std::string_view name, uint32_t type,
                        const PdfValuePayload& payload) {
  std::unique_ptr<CPdfiumObject> object = NewPdfObjectFromValue(type, payload);
  if (!object) return false;
  if (!dictionary) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  dictionary->SetFor(name, std::move(object));
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfDictionary::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfDictionaryObjectId)) return false;
  if (out) *out = dictionary_;
  return true;
}

IPdfDictionary* NewDictionaryObject(CPdfiumDictionary* dictionary, bool owns) {
  auto* object = new (std::nothrow) CPdfDictionary(dictionary, owns);
  if (!object) {
    if (owns) delete dictionary;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return object;
}
