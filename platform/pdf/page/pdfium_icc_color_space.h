#pragma once

// CPdfiumIccColorSpace: an ICCBased space. Colours convert through the
// profile (lcms2); a profile that does not open falls back to the
// Alternate space, and without one to the device space of N components.

#include <memory>
#include <vector>

#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumIccColorSpace final : public CPdfiumColorSpace {
 public:
  // The space of the array [/ICCBased stream]; null when N is not 1, 3 or
  // 4 (or disagrees with the Alternate) and nothing can stand in.
  static std::shared_ptr<CPdfiumIccColorSpace> Load(const CPdfiumArray* array, IPdfiumColorSpaceSource* source,
                                                    int depth);
  // The stock space: sRGB.
  static std::shared_ptr<CPdfiumIccColorSpace> CreateSRGB();

  CPdfiumIccColorSpace(uint32_t components, std::shared_ptr<CPdfiumIccProfile> profile,
                       std::shared_ptr<CPdfiumColorSpace> alternate);
  ~CPdfiumIccColorSpace() override;

  const CPdfiumIccProfile* GetProfile() const { return profile_.get(); }
  const CPdfiumColorSpace* GetAlternate() const { return alternate_.get(); }

  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override;
  void GetDefaultValue(uint32_t index, float* value, float* min, float* max) const override;

 private:
  std::shared_ptr<CPdfiumIccProfile> profile_;
  std::shared_ptr<CPdfiumColorSpace> alternate_;
  std::vector<float> range_;
};
