#pragma once

// CPdfNumberFormat: one element of a number-format list, found again on
// every call by its index in the list, on which it holds a reference.

#include <cstddef>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_measure.h"
#include "api/public/pdf_ref.h"
#include "pdf/annot/engine/typed_dict_handle.h"
#include "hostapi/base/private_ids.h"

class CPdfNumberFormats;

class CPdfNumberFormat final : public CPdfRefCounted<IPdfNumberFormat> {
 public:
  // A reference on `list` is added.
  CPdfNumberFormat(CPdfNumberFormats* list, size_t index);

  // kPdfNumberFormatId writes the dictionary (null once the element is
  // gone).
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  IPdfWideString* GetUnit() override;
  bool SetUnit(IPdfWideString* unit) override;
  float GetConversionFactor() override;
  bool SetConversionFactor(float factor) override;
  uint32_t GetFractionFormat() override;
  bool SetFractionFormat(uint32_t format) override;
  uint32_t GetPrecision() override;
  bool SetPrecision(uint32_t precision) override;
  bool GetNoReduce() override;
  bool SetNoReduce(bool noReduce) override;
  uint32_t GetDenominator() override;
  bool SetDenominator(uint32_t denominator) override;
  bool GetNoReduceFraction() override { return GetNoReduce(); }
  bool SetNoReduceFraction(bool noReduce) override { return SetNoReduce(noReduce); }
  IPdfWideString* GetThousandsSeparator() override;
  bool SetThousandsSeparator(IPdfWideString* text) override;
  IPdfWideString* GetDecimalSeparator() override;
  bool SetDecimalSeparator(IPdfWideString* text) override;
  IPdfWideString* GetPrefixSpacing() override;
  bool SetPrefixSpacing(IPdfWideString* text) override;
  IPdfWideString* GetSuffixSpacing() override;
  bool SetSuffixSpacing(IPdfWideString* text) override;
  bool GetLabelIsSuffix() override;
  bool SetLabelIsSuffix(bool suffix) override;

 private:
  ~CPdfNumberFormat() override;

  // The element's dictionary, borrowed; empty when it is gone. Clears the
  // last error.
  CTypedDictHandle Dict() const;

  CPdfNumberFormats* list_;  // one reference held
  size_t index_;
};
