#pragma once

// CPdfDictionaryView: the IPdfDictionary slots (5 to 10) over a platform
// dictionary, for the dictionary objects and those that extend the
// interface. A view leaves the dictionary alone; an owning object destroys
// it with itself.

#include <new>
#include <string_view>

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_dictionary.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/pdf_dictionary_enumerator.h"
#include "platform/pdf/object/pdfium_dictionary.h"

// The operations of the dictionary object over a dictionary a caller holds
// itself: the value under a name, storing one, removing one. Same results
// and last errors as the slots.
uint32_t LookupDictionaryValue(const CPdfiumDictionary* dictionary, std::string_view name, PdfValue* value);
bool SetDictionaryValue(CPdfiumDictionary* dictionary, std::string_view name, uint32_t type,
                        const PdfValuePayload& payload);

// A name argument: empty for null, measured to its NUL for kPdfLengthToNul.
std::string_view NameArgument(const char* name, uint32_t length);

template <class Interface>
class CPdfDictionaryView : public CPdfRefCounted<Interface> {
 public:
  CPdfDictionaryView(CPdfiumDictionary* dictionary, bool owns) : dictionary_(dictionary), owns_(owns) {}

  bool IsEmpty() override { return !dictionary_ || dictionary_->IsEmpty(); }
  IPdfDictionaryEnumerator* GetEnumerator() override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    auto* enumerator = new (std::nothrow) CPdfDictionaryEnumerator(dictionary_);
    if (!enumerator) SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return enumerator;
  }
  int32_t GetCount() override { return dictionary_ ? static_cast<int32_t>(dictionary_->GetCount()) : 0; }
  uint32_t Lookup(const char* name, uint32_t length, PdfValue* value) override {
    return LookupDictionaryValue(dictionary_, NameArgument(name, length), value);
  }
  bool Set(const char* name, uint32_t length, uint32_t type, PdfValuePayload payload) override {
    if (!name) {
      SetPdfLastError(PdfErrorCode::kInvalidArgument);
      return false;
    }
    return SetDictionaryValue(dictionary_, NameArgument(name, length), type, payload);
  }
  bool Remove(const char* name, uint32_t length) override {
    SetPdfLastError(PdfErrorCode::kSuccess);
    if (dictionary_ && name) dictionary_->RemoveFor(NameArgument(name, length));
    return true;
  }

 protected:
  ~CPdfDictionaryView() override {
    if (owns_) delete dictionary_;
  }

  CPdfiumDictionary* dictionary_;
  bool owns_;
};
