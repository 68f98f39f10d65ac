#pragma once

// CPdfiumPatternColorSpace: the Pattern space, with the base space of
// uncoloured patterns when [/Pattern base] names one. Pattern colours have
// no RGB of their own.

#include <memory>

#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumPatternColorSpace final : public CPdfiumColorSpace {
 public:
  // The space of [/Pattern base?]; null when the base is unusable or
  // itself a pattern space.
  static std::shared_ptr<CPdfiumPatternColorSpace> Load(const CPdfiumArray* array, IPdfiumColorSpaceSource* source,
                                                        int depth);
  // A space without base (the stock one).
  CPdfiumPatternColorSpace();
  ~CPdfiumPatternColorSpace() override;

  // The base of uncoloured patterns; null when there is none.
  const CPdfiumColorSpace* GetBaseCS() const { return base_.get(); }

  bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const override { return false; }
  void GetDefaultValue(uint32_t index, float* value, float* min, float* max) const override;
  const CPdfiumPatternColorSpace* AsPattern() const override { return this; }

 private:
  std::shared_ptr<CPdfiumColorSpace> base_;
};
