#include "platform/pdf/page/pdfium_pattern_color_space.h"

#include "platform/pdf/object/pdfium_array.h"

CPdfiumPatternColorSpace::CPdfiumPatternColorSpace() : CPdfiumColorSpace(PdfiumColorSpaceFamily::kPattern, 0) {}

CPdfiumPatternColorSpace::~CPdfiumPatternColorSpace() = default;

std::shared_ptr<CPdfiumPatternColorSpace> CPdfiumPatternColorSpace::Load(const CPdfiumArray* array,
                                                                         IPdfiumColorSpaceSource* source, int depth) {
  auto space = std::make_shared<CPdfiumPatternColorSpace>();
  space->array_ = array;
  if (array->GetCount() > 1) {
    space->base_ = LoadNested(array->GetDirectObjectAt(1), source, depth + 1);
    if (!space->base_ || space->base_->GetFamily() == PdfiumColorSpaceFamily::kPattern) return nullptr;
    space->components_ = space->base_->CountComponents();
  }
  return space;
}

void CPdfiumPatternColorSpace::GetDefaultValue(uint32_t index, float* value, float* min, float* max) const {
  if (base_) {
    base_->GetDefaultValue(index, value, min, max);
    return;
  }
  *value = 0.0f;
  *min = 0.0f;
  *max = 1.0f;
}
