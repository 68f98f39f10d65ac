#pragma once

// CPdfFixedPrint: a live view of a watermark's FixedPrint dictionary (not
// owned).

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation_properties.h"
#include "pdf/annot/engine/fixed_print_dict.h"

class CPdfFixedPrint final : public CPdfRefCounted<IPdfFixedPrint> {
 public:
  explicit CPdfFixedPrint(const CFixedPrintDict& record) : record_(record) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  PdfMatrix GetMatrix() override;
  bool SetMatrix(const PdfMatrix* matrix) override;
  float GetHorizontal() override;
  bool SetHorizontal(float value) override;
  float GetVertical() override;
  bool SetVertical(float value) override;

 private:
  ~CPdfFixedPrint() override = default;

  CFixedPrintDict record_;
};

// A new object over the record; null with 0x8007000e.
IPdfFixedPrint* WrapFixedPrint(const CFixedPrintDict& record);
// The record of an object of this library; an empty one for any other.
CFixedPrintDict UnwrapFixedPrint(IPdfFixedPrint* fixedPrint);
