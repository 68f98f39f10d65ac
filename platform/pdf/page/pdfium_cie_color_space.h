#pragma once

// The CIE-based spaces CalGray, CalRGB and Lab. Colours go to CIE XYZ
// under the space's white point, are scaled to the D65 white of sRGB and
// encoded as sRGB.

#include <array>

#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumDictionary;

// What the three spaces share: the white point.
class CPdfiumCieColorSpace : public CPdfiumColorSpace {
 public:
  ~CPdfiumCieColorSpace() override;
  const std::array<float, 3>& GetWhitePoint() const { return white_; }

 protected:
  CPdfiumCieColorSpace(PdfiumColorSpaceFamily family, uint32_t components);
  // Reads WhitePoint (D65 when absent or invalid: its Y must be 1 and X,
  // Z positive).
  void ReadWhitePoint(const CPdfiumDictionary* dict);
  // XYZ under the white point to sRGB, each 0 to 1.
  void XyzToRgb(double x, double y, double z, float* r, float* g, float* b) const;

  std::array<float, 3> white_ = {0.9505f, 1.0f, 1.089f};
};

class CPdfiumCalGrayColorSpace final : public CPdfiumCieColorSpace {
 public:
  // The space of a CalGray dictionary (defaults for null).
  explicit CPdfiumCalGrayColorSpace(const CPdfiumDictionary* dict);
  ~CPdfiumCalGrayColorSpace() override;
  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override;

 private:
  float gamma_ = 1.0f;
};

class CPdfiumCalRGBColorSpace final : public CPdfiumCieColorSpace {
 public:
  // The space of a CalRGB dictionary (defaults for null).
  explicit CPdfiumCalRGBColorSpace(const CPdfiumDictionary* dict);
  ~CPdfiumCalRGBColorSpace() override;
  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override;

 private:
  std::array<float, 3> gamma_ = {1.0f, 1.0f, 1.0f};
  // Matrix as PDF gives it: XA YA ZA XB YB ZB XC YC ZC.
  std::array<float, 9> matrix_ = {0.4124f, 0.2126f, 0.0193f, 0.3576f, 0.7152f, 0.1192f, 0.1805f, 0.0722f, 0.9505f};
};

class CPdfiumLabColorSpace final : public CPdfiumCieColorSpace {
 public:
  // The space of a Lab dictionary (defaults for null).
  explicit CPdfiumLabColorSpace(const CPdfiumDictionary* dict);
  ~CPdfiumLabColorSpace() override;
  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override;
  // L* runs 0 to 100, a* and b* over Range.
  void GetDefaultValue(uint32_t index, float* value, float* min, float* max) const override;

 private:
  std::array<float, 4> range_ = {-100.0f, 100.0f, -100.0f, 100.0f};
};
