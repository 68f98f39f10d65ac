#include "platform/pdf/page/pdfium_device_color_space.h"

#include <algorithm>

namespace {

uint32_t DeviceComponents(PdfiumColorSpaceFamily family) {
  switch (family) {
    case PdfiumColorSpaceFamily::kDeviceGray:
      return 1;
    case PdfiumColorSpaceFamily::kDeviceRGB:
      return 3;
    default:
      return 4;
  }
}

float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

CPdfiumDeviceColorSpace::CPdfiumDeviceColorSpace(PdfiumColorSpaceFamily family)
    : CPdfiumColorSpace(family, DeviceComponents(family)) {}

CPdfiumDeviceColorSpace::~CPdfiumDeviceColorSpace() = default;

bool CPdfiumDeviceColorSpace::GetRGB(std::span<const float> values, float* r, float* g, float* b) const {
  if (values.size() < components_) return false;
  switch (family_) {
    case PdfiumColorSpaceFamily::kDeviceGray:
      *r = *g = *b = Unit(values[0]);
      return true;
    case PdfiumColorSpaceFamily::kDeviceRGB:
      *r = Unit(values[0]);
      *g = Unit(values[1]);
      *b = Unit(values[2]);
      return true;
    default: {
      const float k = 1.0f - Unit(values[3]);
      *r = (1.0f - Unit(values[0])) * k;
      *g = (1.0f - Unit(values[1])) * k;
      *b = (1.0f - Unit(values[2])) * k;
      return true;
    }
  }
}

void CPdfiumDeviceColorSpace::GetDefaultColor(std::span<float> values) const {
  std::fill(values.begin(), values.end(), 0.0f);
  if (family_ == PdfiumColorSpaceFamily::kDeviceCMYK && values.size() >= 4) values[3] = 1.0f;
}
