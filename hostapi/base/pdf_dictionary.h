#pragma once

// CPdfDictionary: a platform dictionary shown to hosts as IPdfDictionary.
// A view leaves the dictionary alone (the host keeps its document alive
// while it uses one); an owning object destroys it with itself. Its
// private id hands out the platform dictionary, borrowed.

#include <memory>
#include <string_view>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_dictionary.h"

class CPdfiumDictionary;

class CPdfDictionary final : public CPdfRefCounted<IPdfDictionary> {
 public:
  CPdfDictionary(CPdfiumDictionary* dictionary, bool owns) : dictionary_(dictionary), owns_(owns) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool IsEmpty() override;
  IPdfDictionaryEnumerator* GetEnumerator() override;
  int32_t GetCount() override;
  uint32_t Lookup(const char* name, uint32_t length, PdfValue* value) override;
  bool Set(const char* name, uint32_t length, uint32_t type, PdfValuePayload payload) override;
  bool Remove(const char* name, uint32_t length) override;

 private:
  ~CPdfDictionary() override;

  CPdfiumDictionary* dictionary_;
  bool owns_;
};

// A new dictionary object over `dictionary` (owning it when `owns` is set);
// null with 0x8007000e when it cannot be allocated (an owned dictionary is
// then destroyed).
IPdfDictionary* NewDictionaryObject(CPdfiumDictionary* dictionary, bool owns);

// The operations of the dictionary object over a dictionary a caller holds
// itself: the value under a name, storing one, removing one. Same results
// and last errors as the slots.
uint32_t LookupDictionaryValue(const CPdfiumDictionary* dictionary, std::string_view name, PdfValue* value);
bool SetDictionaryValue(CPdfiumDictionary* dictionary, std::string_view name, uint32_t type,
                        const PdfValuePayload& payload);

// A name argument: empty for null, measured to its NUL for kPdfLengthToNul.
std::string_view NameArgument(const char* name, uint32_t length);
