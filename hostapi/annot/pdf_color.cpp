/*
 * Keeps a counted reference on a colour space beside its own copy of the components.
 * NewDeviceColor picks the space from the number of components, and ReadColorComponents goes the
 * other way, taking plain floats out of a colour object. A clone shares the space and copies the
 * components.
 */
#include "hostapi/annot/pdf_color.h"

#include <algorithm>
#include <new>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/pdf_color_space.h"

CPdfColor::CPdfColor(IPdfColorSpace* space, std::vector<float> components)
    : space_(space), components_(std::move(components)) {
  if (space_) space_->AddRef();
}

CPdfColor::~CPdfColor() {
  if (space_) space_->Release();
}

IPdfColorSpace* CPdfColor::GetColorSpace() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (space_) space_->AddRef();
  return space_;
}

IPdfColor* CPdfColor::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* copy = new (std::nothrow) CPdfColor(space_, components_);
  if (!copy) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return copy;
}

// No length is passed: the array must have room for GetComponentCount() floats, as all of them are
// written.
bool CPdfColor::GetComponents(float* components) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!components) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  std::copy(components_.begin(), components_.end(), components);
  return true;
}

IPdfColor* NewDeviceColor(const std::vector<float>& components) {
  uint32_t family = 0;
  switch (components.size()) {
    case 1: family = kPdfColorSpaceDeviceGray; break;
    case 3: family = kPdfColorSpaceDeviceRgb; break;
    case 4: family = kPdfColorSpaceDeviceCmyk; break;
    default: return nullptr;
  }
  IPdfColorSpace* space = CreateStockColorSpace(family);
  if (!space) return nullptr;
  auto* color = new (std::nothrow) CPdfColor(space, components);
  // The colour has added its own reference by now, so the one from CreateStockColorSpace is
  // dropped, also when the allocation failed.
  space->Release();
  if (!color) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return color;
}

// `components` is written only on success; after false it still holds what it held before.
bool ReadColorComponents(IPdfColor* color, std::vector<float>* components) {
  if (!color || !components) return false;
  const int32_t count = color->GetComponentCount();
  if (count != 1 && count != 3 && count != 4) return false;
  // Room for the largest device colour, whatever the colour then writes.
  float values[4] = {0, 0, 0, 0};
  if (!color->GetComponents(values)) return false;
  components->assign(values, values + count);
  return true;
}
