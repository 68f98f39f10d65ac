#pragma once

// CPdfiumStitchingFunction: a type 3 function, one input split by Bounds
// into the intervals of its sub-functions, each mapped through Encode.

#include <memory>
#include <vector>

#include "platform/pdf/page/pdfium_function.h"

class CPdfiumStitchingFunction final : public CPdfiumFunction {
 public:
  CPdfiumStitchingFunction() : CPdfiumFunction(Type::kStitching) {}
  ~CPdfiumStitchingFunction() override;

  const std::vector<std::unique_ptr<CPdfiumFunction>>& GetSubFunctions() const { return functions_; }
  const std::vector<float>& GetBounds() const { return bounds_; }

 private:
  bool Init(const CPdfiumObject* object, LoadContext* context) override;
  bool Evaluate(const float* inputs, float* outputs) const override;

  std::vector<std::unique_ptr<CPdfiumFunction>> functions_;
  std::vector<float> bounds_;
  std::vector<float> encode_;
};
