#include "platform/pdf/base/pdfium_round.h"

#include <cmath>
#include <limits>

namespace {

int32_t Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t PdfiumRound(float value) { return Saturate(std::round(static_cast<double>(value))); }
int32_t PdfiumRound(double value) { return Saturate(std::round(value)); }
int32_t PdfiumFloor(float value) { return Saturate(std::floor(static_cast<double>(value))); }
int32_t PdfiumCeil(float value) { return Saturate(std::ceil(static_cast<double>(value))); }
int32_t PdfiumTruncate(float value) { return Saturate(std::trunc(static_cast<double>(value))); }
