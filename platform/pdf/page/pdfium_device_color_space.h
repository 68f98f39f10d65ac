#pragma once

// CPdfiumDeviceColorSpace: DeviceGray, DeviceRGB and DeviceCMYK. CMYK
// converts as r = (1 - c)(1 - k), g = (1 - m)(1 - k), b = (1 - y)(1 - k).

#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumDeviceColorSpace final : public CPdfiumColorSpace {
 public:
  // `family` is kDeviceGray, kDeviceRGB or kDeviceCMYK.
  explicit CPdfiumDeviceColorSpace(PdfiumColorSpaceFamily family);
  ~CPdfiumDeviceColorSpace() override;

  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override;
  void GetDefaultColor(std::span<float> values) const override;
};
