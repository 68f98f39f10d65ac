#pragma once

// CPdfiumSampledFunction: a type 0 function, a table of samples (1 to 32
// bits each) over a grid of Size points per input, interpolated linearly
// in every input.

#include <cstdint>
#include <vector>

#include "platform/pdf/page/pdfium_function.h"

class CPdfiumSampledFunction final : public CPdfiumFunction {
 public:
  CPdfiumSampledFunction() : CPdfiumFunction(Type::kSampled) {}
  ~CPdfiumSampledFunction() override;

  int GetBitsPerSample() const { return bitsPerSample_; }
  const std::vector<uint32_t>& GetSize() const { return size_; }

 private:
  bool Init(const CPdfiumObject* object, LoadContext* context) override;
  bool Evaluate(const float* inputs, float* outputs) const override;
  // The sample of output `output` at grid point `index` (row-major, the
  // first input varying fastest).
  uint32_t Sample(uint64_t index, int output) const;

  int bitsPerSample_ = 0;
  std::vector<uint32_t> size_;
  std::vector<float> encode_;
  std::vector<float> decode_;
  std::vector<uint8_t> samples_;
};
