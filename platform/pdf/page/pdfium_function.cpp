#include "platform/pdf/page/pdfium_function.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_exponential_function.h"
#include "platform/pdf/page/pdfium_postscript_function.h"
#include "platform/pdf/page/pdfium_sampled_function.h"
#include "platform/pdf/page/pdfium_stitching_function.h"

namespace {

// Reads an array of 2 x n numbers into `out`; false when it is missing or
// odd-sized, or larger than `maxPairs` pairs.
bool ReadPairs(const CPdfiumArray* array, int maxPairs, std::vector<float>* out) {
  if (!array || array->GetCount() == 0 || array->GetCount() % 2 != 0) return false;
  if (array->GetCount() / 2 > static_cast<size_t>(maxPairs)) return false;
  out->resize(array->GetCount());
  for (size_t i = 0; i < array->GetCount(); ++i) (*out)[i] = array->GetNumberAt(i);
  return true;
}

}  // namespace

CPdfiumFunction::~CPdfiumFunction() = default;

float PdfiumInterpolate(float x, float xmin, float xmax, float ymin, float ymax) {
  if (xmax == xmin) return ymin;
  return ymin + (x - xmin) * (ymax - ymin) / (xmax - xmin);
}

std::unique_ptr<CPdfiumFunction> CPdfiumFunction::Load(const CPdfiumObject* object) {
  LoadContext context;
  return LoadNested(object, &context);
}

std::unique_ptr<CPdfiumFunction> CPdfiumFunction::LoadNested(const CPdfiumObject* object, LoadContext* context) {
  const CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  if (!direct) return nullptr;
  const CPdfiumDictionary* dict = direct->GetDict();
  if (!dict) return nullptr;
  if (context->depth >= pdfium_limits::kMaxFunctionDepth) return nullptr;
  if (++context->nodes > pdfium_page_limits::kMaxFunctionNodes) return nullptr;
  if (std::find(context->chain.begin(), context->chain.end(), direct) != context->chain.end()) return nullptr;

  std::unique_ptr<CPdfiumFunction> function;
  const int type = dict->GetIntegerFor("FunctionType", -1);
  switch (type) {
    case 0:
      if (direct->IsStream()) function = std::make_unique<CPdfiumSampledFunction>();
      break;
    case 2:
      function = std::make_unique<CPdfiumExponentialFunction>();
      break;
    case 3:
      function = std::make_unique<CPdfiumStitchingFunction>();
      break;
    case 4:
      if (direct->IsStream()) function = std::make_unique<CPdfiumPostScriptFunction>();
      break;
    default:
      break;
  }
  if (!function) return nullptr;
  if (!ReadPairs(dict->GetArrayFor("Domain"), pdfium_page_limits::kMaxFunctionInputs, &function->domain_)) {
    return nullptr;
  }
  function->inputs_ = static_cast<int>(function->domain_.size() / 2);
  if (const CPdfiumArray* range = dict->GetArrayFor("Range")) {
    if (!ReadPairs(range, pdfium_page_limits::kMaxFunctionOutputs, &function->range_)) return nullptr;
    function->outputs_ = static_cast<int>(function->range_.size() / 2);
  }
  context->chain.push_back(direct);
  ++context->depth;
  bool ok = function->Init(direct, context);
  --context->depth;
  context->chain.pop_back();
  if (!ok || function->outputs_ <= 0 || function->outputs_ > pdfium_page_limits::kMaxFunctionOutputs) return nullptr;
  return function;
}

bool CPdfiumFunction::Call(std::span<const float> inputs, std::span<float> outputs) const {
  if (inputs.size() < static_cast<size_t>(inputs_) || outputs.size() < static_cast<size_t>(outputs_)) return false;
  float clipped[pdfium_page_limits::kMaxFunctionInputs];
  for (int i = 0; i < inputs_; ++i) {
    float value = inputs[i];
    if (std::isnan(value)) value = domain_[2 * i];
    clipped[i] = std::clamp(value, std::min(domain_[2 * i], domain_[2 * i + 1]),
                            std::max(domain_[2 * i], domain_[2 * i + 1]));
  }
  if (!Evaluate(clipped, outputs.data())) return false;
  for (int i = 0; i < outputs_; ++i) {
    float value = outputs[i];
    if (!std::isfinite(value)) value = std::isnan(value) ? 0.0f : (value > 0 ? 3.4e38f : -3.4e38f);
    if (!range_.empty()) {
      value = std::clamp(value, std::min(range_[2 * i], range_[2 * i + 1]),
                         std::max(range_[2 * i], range_[2 * i + 1]));
    }
    outputs[i] = value;
  }
  return true;
}
