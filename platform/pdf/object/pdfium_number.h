#pragma once

// CPdfiumNumber: a PDF number (kind 2), either a 32-bit integer or a
// 32-bit float. A real read from a file also keeps its value in double
// precision until it is changed, so that saving writes the digits the file
// had (595.27559 stays 595.27559, which as a float would be 595.2756).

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
  // A real as read from a file: `value` is its float, `exact` the same text
  // read in double precision.
  CPdfiumNumber(float value, double exact)
      : CPdfiumObject(PdfiumObjectKind::kNumber), isInteger_(false), hasExact_(true), exact_(exact), real_(value) {}

  bool IsInteger() const { return isInteger_; }
  // The value; GetInteger truncates a real toward zero (saturating).
  float GetNumber() const override;
  int32_t GetInteger() const override;
  // Change the value (and the integer flag), marking the root modified.
  void SetInteger(int32_t value);
  void SetNumber(float value);
  // The real's value as read, in double precision, while it is unchanged.
  bool HasExactReal() const { return !isInteger_ && hasExact_; }
  double GetExactReal() const { return exact_; }

  // The integer's decimal text, or the real in six significant digits.
  CPdfiumByteString GetString() const override;
  std::unique_ptr<CPdfiumObject> Clone() const override;

 private:
  bool isInteger_ = true;
  bool hasExact_ = false;
  union {
    int32_t integer_ = 0;
    double exact_;
  };
  float real_ = 0.0f;
};
