#include "platform/pdf/page/pdfium_icc_color_space.h"

#include <algorithm>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_icc_profile.h"

namespace {

PdfiumColorSpaceFamily DeviceFamilyFor(uint32_t components) {
  switch (components) {
    case 1:
      return PdfiumColorSpaceFamily::kDeviceGray;
    case 3:
      return PdfiumColorSpaceFamily::kDeviceRGB;
    case 4:
      return PdfiumColorSpaceFamily::kDeviceCMYK;
    default:
      return PdfiumColorSpaceFamily::kUnknown;
  }
}

}  // namespace

std::shared_ptr<CPdfiumIccColorSpace> CPdfiumIccColorSpace::Load(const CPdfiumArray* array,
                                                                 IPdfiumColorSpaceSource* source, int depth) {
  const CPdfiumStream* stream = array->GetStreamAt(1);
  if (!stream) return nullptr;
  const CPdfiumDictionary* dict = stream->GetDict();
  std::shared_ptr<CPdfiumColorSpace> alternate;
  if (const CPdfiumObject* alt = dict->GetDirectObjectFor("Alternate")) {
    alternate = LoadNested(alt, source, depth + 1);
    if (alternate && alternate->GetFamily() == PdfiumColorSpaceFamily::kPattern) alternate = nullptr;
  }
  int n = dict->GetIntegerFor("N");
  if (n != 1 && n != 3 && n != 4) {
    // A damaged N: take the alternate's count when there is one.
    if (!alternate) return nullptr;
    n = static_cast<int>(alternate->CountComponents());
    if (n != 1 && n != 3 && n != 4) return nullptr;
  }
  if (alternate && alternate->CountComponents() != static_cast<uint32_t>(n)) alternate = nullptr;
  std::shared_ptr<CPdfiumIccProfile> profile = source ? source->LoadIccProfile(stream, n) : nullptr;
  if (!profile && !source) {
    std::vector<uint8_t> data;
    if (stream->GetDecodedData(pdfium_page_limits::kMaxIccProfileBytes, &data)) profile = CPdfiumIccProfile::Create(data, n);
  }
  if (!profile && !alternate) alternate = GetStockCS(DeviceFamilyFor(static_cast<uint32_t>(n)));
  auto space = std::make_shared<CPdfiumIccColorSpace>(static_cast<uint32_t>(n), std::move(profile), std::move(alternate));
  space->array_ = array;
  if (const CPdfiumArray* range = dict->GetArrayFor("Range")) {
    if (range->GetCount() >= static_cast<size_t>(2 * n)) {
      space->range_.resize(static_cast<size_t>(2 * n));
      for (int i = 0; i < 2 * n; ++i) space->range_[static_cast<size_t>(i)] = range->GetNumberAt(static_cast<size_t>(i));
    }
  }
  return space;
}

std::shared_ptr<CPdfiumIccColorSpace> CPdfiumIccColorSpace::CreateSRGB() {
  return std::make_shared<CPdfiumIccColorSpace>(3, CPdfiumIccProfile::GetSRGB(),
                                                GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
}

CPdfiumIccColorSpace::CPdfiumIccColorSpace(uint32_t components, std::shared_ptr<CPdfiumIccProfile> profile,
                                           std::shared_ptr<CPdfiumColorSpace> alternate)
    : CPdfiumColorSpace(PdfiumColorSpaceFamily::kICCBased, components),
      profile_(std::move(profile)),
      alternate_(std::move(alternate)) {}

CPdfiumIccColorSpace::~CPdfiumIccColorSpace() = default;

bool CPdfiumIccColorSpace::GetRGB(std::span<const float> values, float* r, float* g, float* b) const {
  if (values.size() < components_) return false;
  if (profile_) {
    profile_->TranslateToRGB(values.first(components_), r, g, b);
    return true;
  }
  return alternate_ && alternate_->GetRGB(values, r, g, b);
}

void CPdfiumIccColorSpace::GetDefaultValue(uint32_t index, float* value, float* min, float* max) const {
  if (range_.size() >= 2 * (index + 1)) {
    *min = range_[2 * index];
    *max = range_[2 * index + 1];
  } else if (profile_ && profile_->IsLab()) {
    *min = index == 0 ? 0.0f : -128.0f;
    *max = index == 0 ? 100.0f : 127.0f;
  } else {
    *min = 0.0f;
    *max = 1.0f;
  }
  *value = std::clamp(0.0f, *min, *max);
}
