#include "platform/pdf/object/pdfium_number.h"

#include <cstring>

#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/base/pdfium_round.h"

float CPdfiumNumber::GetNumber() const { return isInteger_ ? static_cast<float>(integer_) : real_; }

int32_t CPdfiumNumber::GetInteger() const { return isInteger_ ? integer_ : PdfiumTruncate(real_); }

void CPdfiumNumber::SetInteger(int32_t value) {
  if (isInteger_ && integer_ == value) return;
  isInteger_ = true;
  hasExact_ = false;
  integer_ = value;
  MarkModified();
}

void CPdfiumNumber::SetNumber(float value) {
  if (!isInteger_ && std::memcmp(&real_, &value, sizeof(float)) == 0) return;
  isInteger_ = false;
  hasExact_ = false;
  real_ = value;
  MarkModified();
}

CPdfiumByteString CPdfiumNumber::GetString() const {
  return isInteger_ ? CPdfiumByteString::FormatInteger(integer_) : PdfiumRealToString(real_);
}

std::unique_ptr<CPdfiumObject> CPdfiumNumber::Clone() const {
  if (isInteger_) return std::make_unique<CPdfiumNumber>(integer_);
  return hasExact_ ? std::make_unique<CPdfiumNumber>(real_, exact_) : std::make_unique<CPdfiumNumber>(real_);
}
