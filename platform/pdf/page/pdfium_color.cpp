#include "platform/pdf/page/pdfium_color.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/base/limits.h"

void CPdfiumColor::SetColorSpace(std::shared_ptr<CPdfiumColorSpace> space) {
  space_ = std::move(space);
  pattern_ = nullptr;
  if (!space_) {
    values_.clear();
    return;
  }
  values_.assign(std::min<uint32_t>(space_->CountComponents(), pdfium_limits::kMaxColorComponents), 0.0f);
  space_->GetDefaultColor(values_);
}

void CPdfiumColor::SetValue(std::span<const float> values) {
  const size_t n = std::min(values.size(), values_.size());
  std::copy(values.begin(), values.begin() + static_cast<long>(n), values_.begin());
}

void CPdfiumColor::SetValueForPattern(std::shared_ptr<CPdfiumPattern> pattern, std::span<const float> values) {
  if (!IsPattern()) SetColorSpace(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kPattern));
  pattern_ = std::move(pattern);
  SetValue(values);
}

bool CPdfiumColor::IsPattern() const { return space_ && space_->GetFamily() == PdfiumColorSpaceFamily::kPattern; }

bool CPdfiumColor::GetRGB(float* r, float* g, float* b) const {
  if (!space_ || IsPattern()) return false;
  return space_->GetRGB(values_, r, g, b);
}

uint32_t CPdfiumColor::GetRGBValue() const {
  float r, g, b;
  if (!GetRGB(&r, &g, &b)) return kNoRGB;
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(r) | byte(g) << 8 | byte(b) << 16;
}

bool CPdfiumColor::operator==(const CPdfiumColor& other) const {
  return space_ == other.space_ && values_ == other.values_ && pattern_ == other.pattern_;
}
