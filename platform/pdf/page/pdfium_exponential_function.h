#pragma once

// CPdfiumExponentialFunction: a type 2 function, C0 + x^N (C1 - C0) on one
// input.

#include <vector>

#include "platform/pdf/page/pdfium_function.h"

class CPdfiumExponentialFunction final : public CPdfiumFunction {
 public:
  CPdfiumExponentialFunction() : CPdfiumFunction(Type::kExponential) {}
  ~CPdfiumExponentialFunction() override;

  float GetExponent() const { return exponent_; }

 private:
  bool Init(const CPdfiumObject* object, LoadContext* context) override;
  bool Evaluate(const float* inputs, float* outputs) const override;

  float exponent_ = 1.0f;
  std::vector<float> c0_;
  std::vector<float> c1_;
};
