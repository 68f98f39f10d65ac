#include "platform/pdf/page/pdfium_indexed_color_space.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/page_limits.h"

CPdfiumIndexedColorSpace::CPdfiumIndexedColorSpace() : CPdfiumColorSpace(PdfiumColorSpaceFamily::kIndexed, 1) {}

CPdfiumIndexedColorSpace::~CPdfiumIndexedColorSpace() = default;

std::shared_ptr<CPdfiumIndexedColorSpace> CPdfiumIndexedColorSpace::Load(const CPdfiumArray* array,
                                                                         IPdfiumColorSpaceSource* source, int depth) {
  if (array->GetCount() < 4) return nullptr;
  std::shared_ptr<CPdfiumIndexedColorSpace> space(new CPdfiumIndexedColorSpace());
  space->array_ = array;
  space->base_ = LoadNested(array->GetDirectObjectAt(1), source, depth + 1);
  if (!space->base_ || space->base_->GetFamily() == PdfiumColorSpaceFamily::kPattern ||
      space->base_->GetFamily() == PdfiumColorSpaceFamily::kIndexed) {
    return nullptr;
  }
  const CPdfiumObject* hival = array->GetDirectObjectAt(2);
  if (!hival || !hival->IsNumber()) return nullptr;
  const float hivalNumber = hival->GetNumber();
  if (!(hivalNumber >= 0) || hivalNumber > pdfium_page_limits::kMaxIndexedHival) return nullptr;
  space->hival_ = static_cast<int>(hivalNumber);

  const uint32_t baseComponents = space->base_->CountComponents();
  const size_t tableSize = static_cast<size_t>(space->hival_ + 1) * baseComponents;
  const CPdfiumObject* lookup = array->GetDirectObjectAt(3);
  if (lookup && lookup->IsString()) {
    const CPdfiumByteString& bytes = lookup->AsString()->GetBytes();
    space->lookup_.assign(bytes.raw(), bytes.raw() + std::min(bytes.GetLength(), tableSize));
  } else if (lookup && lookup->IsStream()) {
    std::vector<uint8_t> data;
    if (lookup->AsStream()->GetDecodedData(tableSize + 1024, &data)) {
      data.resize(std::min(data.size(), tableSize));
      space->lookup_ = std::move(data);
    }
  } else {
    return nullptr;
  }
  space->lookup_.resize(tableSize, 0);
  for (uint32_t i = 0; i < baseComponents; ++i) {
    float value, min, max;
    space->base_->GetDefaultValue(i, &value, &min, &max);
    space->baseMin_.push_back(min);
    space->baseSpan_.push_back(max - min);
  }
  return space;
}

std::shared_ptr<CPdfiumIndexedColorSpace> CPdfiumIndexedColorSpace::CreateStock() {
  std::shared_ptr<CPdfiumIndexedColorSpace> space(new CPdfiumIndexedColorSpace());
  space->base_ = GetStockCS(PdfiumColorSpaceFamily::kDeviceGray);
  space->hival_ = 255;
  for (int i = 0; i < 256; ++i) space->lookup_.push_back(static_cast<uint8_t>(i));
  space->baseMin_ = {0.0f};
  space->baseSpan_ = {1.0f};
  return space;
}

std::vector<float> CPdfiumIndexedColorSpace::GetBaseColor(int index) const {
  index = std::clamp(index, 0, hival_);
  const size_t n = baseMin_.size();
  std::vector<float> color(n);
  for (size_t i = 0; i < n; ++i) {
    color[i] = baseMin_[i] + baseSpan_[i] * lookup_[static_cast<size_t>(index) * n + i] / 255.0f;
  }
  return color;
}

bool CPdfiumIndexedColorSpace::GetRGB(std::span<const float> values, float* r, float* g, float* b) const {
  if (values.empty() || !base_) return false;
  const float v = values[0];
  const int index = std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hival_)));
  std::vector<float> color = GetBaseColor(index);
  return base_->GetRGB(color, r, g, b);
}

void CPdfiumIndexedColorSpace::GetDefaultValue(uint32_t index, float* value, float* min, float* max) const {
  *value = 0.0f;
  *min = 0.0f;
  *max = static_cast<float>(hival_);
}
