#include "platform/pdf/page/pdfium_separation_color_space.h"

#include <algorithm>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/page/pdfium_function.h"

CPdfiumTintColorSpace::CPdfiumTintColorSpace(PdfiumColorSpaceFamily family, uint32_t components)
    : CPdfiumColorSpace(family, components) {}

CPdfiumTintColorSpace::~CPdfiumTintColorSpace() = default;

void CPdfiumTintColorSpace::GetDefaultValue(uint32_t index, float* value, float* min, float* max) const {
  *value = 1.0f;
  *min = 0.0f;
  *max = 1.0f;
}

bool CPdfiumTintColorSpace::LoadAlternate(const CPdfiumArray* array, size_t altIndex,
                                          IPdfiumColorSpaceSource* source, int depth) {
  alternate_ = LoadNested(array->GetDirectObjectAt(altIndex), source, depth + 1);
  if (!alternate_ || alternate_->IsSpecial()) return false;
  function_ = CPdfiumFunction::Load(array->GetDirectObjectAt(altIndex + 1));
  if (!function_) return false;
  return function_->CountInputs() <= static_cast<int>(components_) &&
         function_->CountOutputs() >= static_cast<int>(alternate_->CountComponents());
}

bool CPdfiumTintColorSpace::GetRGB(std::span<const float> values, float* r, float* g, float* b) const {
  if (none_ || values.size() < components_ || !alternate_) return false;
  if (!function_) {
    // The stock spaces have no transform: the tint darkens gray.
    *r = *g = *b = 1.0f - std::clamp(values[0], 0.0f, 1.0f);
    return true;
  }
  float out[pdfium_limits::kMaxColorComponents];
  if (!function_->Call(values.first(components_), {out, pdfium_limits::kMaxColorComponents})) return false;
  return alternate_->GetRGB({out, alternate_->CountComponents()}, r, g, b);
}

CPdfiumSeparationColorSpace::CPdfiumSeparationColorSpace()
    : CPdfiumTintColorSpace(PdfiumColorSpaceFamily::kSeparation, 1) {}

CPdfiumSeparationColorSpace::~CPdfiumSeparationColorSpace() = default;

std::shared_ptr<CPdfiumSeparationColorSpace> CPdfiumSeparationColorSpace::Load(const CPdfiumArray* array,
                                                                               IPdfiumColorSpaceSource* source,
                                                                               int depth) {
  if (array->GetCount() < 4) return nullptr;
  std::shared_ptr<CPdfiumSeparationColorSpace> space(new CPdfiumSeparationColorSpace());
  space->array_ = array;
  space->name_ = array->GetNameAt(1);
  if (!space->LoadAlternate(array, 2, source, depth)) return nullptr;
  space->none_ = space->name_ == "None";
  return space;
}

std::shared_ptr<CPdfiumSeparationColorSpace> CPdfiumSeparationColorSpace::CreateStock() {
  std::shared_ptr<CPdfiumSeparationColorSpace> space(new CPdfiumSeparationColorSpace());
  space->name_ = "All";
  space->alternate_ = GetStockCS(PdfiumColorSpaceFamily::kDeviceGray);
  return space;
}

CPdfiumDeviceNColorSpace::CPdfiumDeviceNColorSpace(uint32_t components)
    : CPdfiumTintColorSpace(PdfiumColorSpaceFamily::kDeviceN, components) {}

CPdfiumDeviceNColorSpace::~CPdfiumDeviceNColorSpace() = default;

std::shared_ptr<CPdfiumDeviceNColorSpace> CPdfiumDeviceNColorSpace::Load(const CPdfiumArray* array,
                                                                         IPdfiumColorSpaceSource* source, int depth) {
  if (array->GetCount() < 4) return nullptr;
  const CPdfiumArray* names = array->GetArrayAt(1);
  if (!names || names->GetCount() == 0 ||
      names->GetCount() > static_cast<size_t>(pdfium_limits::kMaxColorComponents)) {
    return nullptr;
  }
  std::shared_ptr<CPdfiumDeviceNColorSpace> space(
      new CPdfiumDeviceNColorSpace(static_cast<uint32_t>(names->GetCount())));
  space->array_ = array;
  bool allNone = true;
  for (size_t i = 0; i < names->GetCount(); ++i) {
    space->names_.push_back(names->GetNameAt(i));
    if (space->names_.back() != "None") allNone = false;
  }
  if (!space->LoadAlternate(array, 2, source, depth)) return nullptr;
  space->none_ = allNone;
  return space;
}

std::shared_ptr<CPdfiumDeviceNColorSpace> CPdfiumDeviceNColorSpace::CreateStock() {
  std::shared_ptr<CPdfiumDeviceNColorSpace> space(new CPdfiumDeviceNColorSpace(1));
  space->names_.push_back("All");
  space->alternate_ = GetStockCS(PdfiumColorSpaceFamily::kDeviceGray);
  return space;
}
