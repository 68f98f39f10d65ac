#pragma once

// CPdfiumBoolean: a PDF boolean (kind 1).

#include <memory>

#include "platform/pdf/object/pdfium_object.h"

class CPdfiumBoolean final : public CPdfiumObject {
 public:
  explicit CPdfiumBoolean(bool value = false) : CPdfiumObject(PdfiumObjectKind::kBoolean), value_(value) {}

  bool GetValue() const { return value_; }
  // Changes the value and marks the root modified when it differs.
  void SetValue(bool value);

  CPdfiumByteString GetString() const override { return value_ ? "true" : "false"; }
  std::unique_ptr<CPdfiumObject> Clone() const override { return std::make_unique<CPdfiumBoolean>(value_); }

 private:
  bool value_;
};
