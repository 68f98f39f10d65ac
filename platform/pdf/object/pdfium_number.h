#pragma once

// CPdfiumNumber: a PDF number (kind 2), either a 32-bit integer or a
// 32-bit float.

#include <cstdint>
#include <memory>

#include "platform/pdf/object/pdfium_object.h"

class CPdfiumNumber final : public CPdfiumObject {
 public:
  // An integer 0.
  CPdfiumNumber() : CPdfiumNumber(int32_t{0}) {}
  explicit CPdfiumNumber(int32_t value) : CPdfiumObject(PdfiumObjectKind::kNumber), integer_(value) {}
  explicit CPdfiumNumber(float value)
      : CPdfiumObject(PdfiumObjectKind::kNumber), isInteger_(false), real_(value) {}

  bool IsInteger() const { return isInteger_; }
  // The value; GetInteger truncates a real toward zero (saturating).
  float GetNumber() const override;
  int32_t GetInteger() const override;
  // Change the value (and the integer flag), marking the root modified.
  void SetInteger(int32_t value);
  void SetNumber(float value);

  // The integer's decimal text, or the real in six significant digits.
  CPdfiumByteString GetString() const override;
  std::unique_ptr<CPdfiumObject> Clone() const override;

 private:
  bool isInteger_ = true;
  int32_t integer_ = 0;
  float real_ = 0.0f;
};
