#include "platform/pdf/page/pdfium_exponential_function.h"

#include <cmath>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/page_limits.h"

CPdfiumExponentialFunction::~CPdfiumExponentialFunction() = default;

bool CPdfiumExponentialFunction::Init(const CPdfiumObject* object, LoadContext* context) {
  const CPdfiumDictionary* dict = object->GetDict();
  if (inputs_ != 1) return false;
  exponent_ = dict->GetNumberFor("N", 1.0f);
  if (!std::isfinite(exponent_)) return false;
  const CPdfiumArray* c0 = dict->GetArrayFor("C0");
  const CPdfiumArray* c1 = dict->GetArrayFor("C1");
  size_t count = c0 ? c0->GetCount() : c1 ? c1->GetCount() : 1;
  if (count == 0 || count > static_cast<size_t>(pdfium_page_limits::kMaxFunctionOutputs)) return false;
  if ((c0 && c0->GetCount() != count) || (c1 && c1->GetCount() != count)) return false;
  c0_.assign(count, 0.0f);
  c1_.assign(count, 1.0f);
  for (size_t i = 0; i < count; ++i) {
    if (c0) c0_[i] = c0->GetNumberAt(i);
    if (c1) c1_[i] = c1->GetNumberAt(i);
  }
  if (outputs_ == 0) outputs_ = static_cast<int>(count);
  return static_cast<size_t>(outputs_) == count;
}

bool CPdfiumExponentialFunction::Evaluate(const float* inputs, float* outputs) const {
  double x = inputs[0];
  double power;
  if (x < 0 && exponent_ != std::floor(exponent_)) {
    power = 0.0;
  } else if (x == 0 && exponent_ < 0) {
    power = 0.0;
  } else {
    power = std::pow(x, static_cast<double>(exponent_));
  }
  for (int i = 0; i < outputs_; ++i) outputs[i] = static_cast<float>(c0_[i] + power * (c1_[i] - c0_[i]));
  return true;
}
