#pragma once

// CPdfiumNull: the PDF null object (kind 8).

#include <memory>

#include "platform/pdf/object/pdfium_object.h"

class CPdfiumNull final : public CPdfiumObject {
 public:
  CPdfiumNull() : CPdfiumObject(PdfiumObjectKind::kNull) {}

  std::unique_ptr<CPdfiumObject> Clone() const override { return std::make_unique<CPdfiumNull>(); }
};
