#include "platform/pdf/page/pdfium_stitching_function.h"

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/page_limits.h"

CPdfiumStitchingFunction::~CPdfiumStitchingFunction() = default;

bool CPdfiumStitchingFunction::Init(const CPdfiumObject* object, LoadContext* context) {
  const CPdfiumDictionary* dict = object->GetDict();
  if (inputs_ != 1) return false;
  const CPdfiumArray* functions = dict->GetArrayFor("Functions");
  if (!functions || functions->GetCount() == 0 ||
      functions->GetCount() > static_cast<size_t>(pdfium_page_limits::kMaxFunctionNodes)) {
    return false;
  }
  const size_t k = functions->GetCount();
  int outputs = 0;
  for (size_t i = 0; i < k; ++i) {
    std::unique_ptr<CPdfiumFunction> sub = LoadNested(functions->GetObjectAt(i), context);
    if (!sub || sub->CountInputs() != 1) return false;
    if (i == 0) outputs = sub->CountOutputs();
    if (sub->CountOutputs() != outputs) return false;
    functions_.push_back(std::move(sub));
  }
  if (outputs_ == 0) outputs_ = outputs;
  if (outputs_ != outputs) return false;

  const CPdfiumArray* bounds = dict->GetArrayFor("Bounds");
  if (!bounds || bounds->GetCount() != k - 1) return false;
  bounds_.push_back(domain_[0]);
  for (size_t i = 0; i + 1 < k; ++i) {
    float bound = bounds->GetNumberAt(i);
    if (bound < bounds_.back()) return false;
    bounds_.push_back(bound);
  }
  bounds_.push_back(domain_[1]);
  if (bounds_.back() < bounds_[bounds_.size() - 2]) return false;

  const CPdfiumArray* encode = dict->GetArrayFor("Encode");
  if (!encode || encode->GetCount() < 2 * k) return false;
  for (size_t i = 0; i < 2 * k; ++i) encode_.push_back(encode->GetNumberAt(i));
  return true;
}

bool CPdfiumStitchingFunction::Evaluate(const float* inputs, float* outputs) const {
  const float x = inputs[0];
  size_t i = 0;
  while (i + 1 < functions_.size() && x >= bounds_[i + 1]) ++i;
  const float t = PdfiumInterpolate(x, bounds_[i], bounds_[i + 1], encode_[2 * i], encode_[2 * i + 1]);
  return functions_[i]->Call({&t, 1}, {outputs, static_cast<size_t>(outputs_)});
}
