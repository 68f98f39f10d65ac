#pragma once

// CPdfNumberFormats: one number-format array, either owned by the object (a
// new array not stored anywhere) or found again on every call under its key
// in a measure the object holds a reference on.

#include <string>
#include <string_view>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_measure.h"
#include "api/public/pdf_ref.h"
#include "pdf/annot/engine/typed_dict_handle.h"
#include "hostapi/base/private_ids.h"

class CPdfMeasure;

class CPdfNumberFormats final : public CPdfRefCounted<IPdfNumberFormats> {
 public:
  // A list owning `array`.
  explicit CPdfNumberFormats(CTypedDictHandle array) : owned_(std::move(array)) {}
  // A list over the array under `key` of `measure` (a reference is added).
  CPdfNumberFormats(CPdfMeasure* measure, std::string_view key);

  // kPdfNumberFormatsId writes this object.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  uint32_t GetCount() override;
  IPdfNumberFormat* GetAt(uint64_t index) override;
  IPdfNumberFormat* Append(IPdfWideString* unit, float factor) override;
  IPdfWideString* Format(float value) override;

  // The array, borrowed; empty when there is none.
  CTypedDictHandle Array() const;
  // Hands an owned array over to the caller and reads `key` of `measure`
  // from then on; empty (and nothing changes) when the array is not owned.
  CTypedDictHandle MoveInto(CPdfMeasure* measure, std::string_view key);

 private:
  ~CPdfNumberFormats() override;

  CTypedDictHandle owned_;
  CPdfMeasure* measure_ = nullptr;  // one reference held
  std::string key_;
};
