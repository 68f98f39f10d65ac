#pragma once

// CPdfPushButtonField: a push button adds nothing to the field interface.

#include "hostapi/annot/pdf_field.h"

class CPdfPushButtonField final : public CPdfField<IPdfPushButtonField, kPdfFieldPushButton> {
 public:
  using CPdfField::CPdfField;
};
