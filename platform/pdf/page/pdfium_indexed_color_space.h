#pragma once

// CPdfiumIndexedColorSpace: an Indexed space, a palette of at most 256
// colours of a base space read from a string or stream lookup table.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumIndexedColorSpace final : public CPdfiumColorSpace {
 public:
  // The space of [/Indexed base hival lookup]; null when the base is
  // unusable or a pattern or Indexed space itself, or hival is outside 0
  // to 255. A short lookup table is padded with zeros.
  static std::shared_ptr<CPdfiumIndexedColorSpace> Load(const CPdfiumArray* array, IPdfiumColorSpaceSource* source,
                                                        int depth);
  // The stock space: a 256-entry gray ramp.
  static std::shared_ptr<CPdfiumIndexedColorSpace> CreateStock();
  ~CPdfiumIndexedColorSpace() override;

  const CPdfiumColorSpace* GetBaseCS() const { return base_.get(); }
  int GetMaxIndex() const { return hival_; }
  // The palette bytes: (hival + 1) x base components.
  const std::vector<uint8_t>& GetLookupTable() const { return lookup_; }
  // The base-space components of palette entry `index` (clamped to the
  // palette).
  std::vector<float> GetBaseColor(int index) const;

  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override;
  void GetDefaultValue(uint32_t index, float* value, float* min, float* max) const override;
  const CPdfiumIndexedColorSpace* AsIndexed() const override { return this; }

 private:
  CPdfiumIndexedColorSpace();

  std::shared_ptr<CPdfiumColorSpace> base_;
  int hival_ = 0;
  std::vector<uint8_t> lookup_;
  // Per base component: minimum and span, from the base's ranges.
  std::vector<float> baseMin_;
  std::vector<float> baseSpan_;
};
