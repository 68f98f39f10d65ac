#include "platform/pdf/page/pdfium_cie_color_space.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

constexpr double kD65[3] = {0.9505, 1.0, 1.089};

float Encode(double linear) {
  linear = std::clamp(linear, 0.0, 1.0);
  double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
  return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// Reads `count` numbers of an array into `out` when the array has them.
template <size_t N>
bool ReadNumbers(const CPdfiumArray* array, std::array<float, N>* out) {
  if (!array || array->GetCount() < N) return false;
  for (size_t i = 0; i < N; ++i) {
    float v = array->GetNumberAt(i);
    if (!std::isfinite(v)) return false;
    (*out)[i] = v;
  }
  return true;
}

}  // namespace

CPdfiumCieColorSpace::CPdfiumCieColorSpace(PdfiumColorSpaceFamily family, uint32_t components)
    : CPdfiumColorSpace(family, components) {}

CPdfiumCieColorSpace::~CPdfiumCieColorSpace() = default;

void CPdfiumCieColorSpace::ReadWhitePoint(const CPdfiumDictionary* dict) {
  std::array<float, 3> white;
  if (dict && ReadNumbers(dict->GetArrayFor("WhitePoint"), &white) && white[0] > 0 && white[2] > 0 &&
      white[1] > 0) {
    white_ = white;
  }
}

void CPdfiumCieColorSpace::XyzToRgb(double x, double y, double z, float* r, float* g, float* b) const {
  x = x / white_[0] * kD65[0];
  y = y / white_[1] * kD65[1];
  z = z / white_[2] * kD65[2];
  *r = Encode(3.2406 * x - 1.5372 * y - 0.4986 * z);
  *g = Encode(-0.9689 * x + 1.8758 * y + 0.0415 * z);
  *b = Encode(0.0557 * x - 0.2040 * y + 1.0570 * z);
}

CPdfiumCalGrayColorSpace::CPdfiumCalGrayColorSpace(const CPdfiumDictionary* dict)
    : CPdfiumCieColorSpace(PdfiumColorSpaceFamily::kCalGray, 1) {
  ReadWhitePoint(dict);
  if (dict) {
    float gamma = dict->GetNumberFor("Gamma", 1.0f);
    if (gamma > 0 && std::isfinite(gamma)) gamma_ = gamma;
  }
}

CPdfiumCalGrayColorSpace::~CPdfiumCalGrayColorSpace() = default;

bool CPdfiumCalGrayColorSpace::GetRGB(std::span<const float> values, float* r, float* g, float* b) const {
  if (values.empty()) return false;
  double a = std::pow(std::clamp(static_cast<double>(values[0]), 0.0, 1.0), gamma_);
  XyzToRgb(white_[0] * a, white_[1] * a, white_[2] * a, r, g, b);
  return true;
}

CPdfiumCalRGBColorSpace::CPdfiumCalRGBColorSpace(const CPdfiumDictionary* dict)
    : CPdfiumCieColorSpace(PdfiumColorSpaceFamily::kCalRGB, 3) {
  ReadWhitePoint(dict);
  if (!dict) return;
  std::array<float, 3> gamma;
  if (ReadNumbers(dict->GetArrayFor("Gamma"), &gamma) && gamma[0] > 0 && gamma[1] > 0 && gamma[2] > 0) {
    gamma_ = gamma;
  }
  ReadNumbers(dict->GetArrayFor("Matrix"), &matrix_);
}

CPdfiumCalRGBColorSpace::~CPdfiumCalRGBColorSpace() = default;

bool CPdfiumCalRGBColorSpace::GetRGB(std::span<const float> values, float* r, float* g, float* b) const {
  if (values.size() < 3) return false;
  double abc[3];
  for (int i = 0; i < 3; ++i) abc[i] = std::pow(std::clamp(static_cast<double>(values[i]), 0.0, 1.0), gamma_[i]);
  double x = matrix_[0] * abc[0] + matrix_[3] * abc[1] + matrix_[6] * abc[2];
  double y = matrix_[1] * abc[0] + matrix_[4] * abc[1] + matrix_[7] * abc[2];
  double z = matrix_[2] * abc[0] + matrix_[5] * abc[1] + matrix_[8] * abc[2];
  XyzToRgb(x, y, z, r, g, b);
  return true;
}

CPdfiumLabColorSpace::CPdfiumLabColorSpace(const CPdfiumDictionary* dict)
    : CPdfiumCieColorSpace(PdfiumColorSpaceFamily::kLab, 3) {
  ReadWhitePoint(dict);
  std::array<float, 4> range;
  if (dict && ReadNumbers(dict->GetArrayFor("Range"), &range) && range[0] <= range[1] && range[2] <= range[3]) {
    range_ = range;
  }
}

CPdfiumLabColorSpace::~CPdfiumLabColorSpace() = default;

void CPdfiumLabColorSpace::GetDefaultValue(uint32_t index, float* value, float* min, float* max) const {
  if (index == 0) {
    *min = 0.0f;
    *max = 100.0f;
  } else {
    *min = range_[(index - 1) * 2 % 4];
    *max = range_[(index - 1) * 2 % 4 + 1];
  }
  *value = std::clamp(0.0f, *min, *max);
}

bool CPdfiumLabColorSpace::GetRGB(std::span<const float> values, float* r, float* g, float* b) const {
  if (values.size() < 3) return false;
  double l = std::clamp(static_cast<double>(values[0]), 0.0, 100.0);
  double a = std::clamp(static_cast<double>(values[1]), static_cast<double>(range_[0]),
                        static_cast<double>(range_[1]));
  double bb = std::clamp(static_cast<double>(values[2]), static_cast<double>(range_[2]),
                         static_cast<double>(range_[3]));
  double m = (l + 16.0) / 116.0;
  double fl = m + a / 500.0;
  double fn = m - bb / 200.0;
  auto g_inv = [](double t) { return t >= 6.0 / 29.0 ? t * t * t : 108.0 / 841.0 * (t - 4.0 / 29.0); };
  XyzToRgb(white_[0] * g_inv(fl), white_[1] * g_inv(m), white_[2] * g_inv(fn), r, g, b);
  return true;
}
