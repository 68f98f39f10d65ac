#include "platform/pdf/page/pdfium_sampled_function.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/page_limits.h"

CPdfiumSampledFunction::~CPdfiumSampledFunction() = default;

bool CPdfiumSampledFunction::Init(const CPdfiumObject* object, LoadContext* context) {
  const CPdfiumStream* stream = object->AsStream();
  const CPdfiumDictionary* dict = stream->GetDict();
  if (range_.empty() || inputs_ > pdfium_page_limits::kMaxSampledInputs) return false;
  bitsPerSample_ = dict->GetIntegerFor("BitsPerSample");
  switch (bitsPerSample_) {
    case 1: case 2: case 4: case 8: case 12: case 16: case 24: case 32:
      break;
    default:
      return false;
  }
  const CPdfiumArray* size = dict->GetArrayFor("Size");
  if (!size || size->GetCount() < static_cast<size_t>(inputs_)) return false;
  uint64_t points = 1;
  for (int i = 0; i < inputs_; ++i) {
    int32_t count = size->GetIntegerAt(i);
    if (count <= 0) return false;
    size_.push_back(static_cast<uint32_t>(count));
    points *= static_cast<uint64_t>(count);
    if (points > pdfium_page_limits::kMaxSampleTableBytes * 8) return false;
  }
  const uint64_t bits = points * static_cast<uint64_t>(outputs_) * static_cast<uint64_t>(bitsPerSample_);
  const uint64_t bytes = (bits + 7) / 8;
  if (bytes > pdfium_page_limits::kMaxSampleTableBytes) return false;

  encode_.resize(2 * inputs_);
  const CPdfiumArray* encode = dict->GetArrayFor("Encode");
  for (int i = 0; i < inputs_; ++i) {
    bool given = encode && encode->GetCount() >= static_cast<size_t>(2 * inputs_);
    encode_[2 * i] = given ? encode->GetNumberAt(2 * i) : 0.0f;
    encode_[2 * i + 1] = given ? encode->GetNumberAt(2 * i + 1) : static_cast<float>(size_[i] - 1);
  }
  decode_ = range_;
  const CPdfiumArray* decode = dict->GetArrayFor("Decode");
  if (decode && decode->GetCount() >= static_cast<size_t>(2 * outputs_)) {
    for (int i = 0; i < 2 * outputs_; ++i) decode_[i] = decode->GetNumberAt(i);
  }

  std::vector<uint8_t> data;
  if (!stream->GetDecodedData(pdfium_page_limits::kMaxSampleTableBytes + 1, &data)) return false;
  if (data.size() < bytes) return false;
  data.resize(static_cast<size_t>(bytes));
  samples_ = std::move(data);
  return true;
}

uint32_t CPdfiumSampledFunction::Sample(uint64_t index, int output) const {
  const uint64_t bitPos = (index * static_cast<uint64_t>(outputs_) + static_cast<uint64_t>(output)) *
                          static_cast<uint64_t>(bitsPerSample_);
  const size_t byte = static_cast<size_t>(bitPos / 8);
  if (bitsPerSample_ < 8) {
    const int shift = 8 - static_cast<int>(bitPos % 8) - bitsPerSample_;
    return (samples_[byte] >> shift) & ((1u << bitsPerSample_) - 1);
  }
  if (bitsPerSample_ == 12) {
    uint32_t two = (static_cast<uint32_t>(samples_[byte]) << 8) | samples_[byte + 1];
    return bitPos % 8 == 0 ? two >> 4 : two & 0xFFF;
  }
  uint32_t value = 0;
  for (int i = 0; i < bitsPerSample_ / 8; ++i) value = (value << 8) | samples_[byte + i];
  return value;
}

bool CPdfiumSampledFunction::Evaluate(const float* inputs, float* outputs) const {
  uint32_t base[pdfium_page_limits::kMaxSampledInputs];
  float frac[pdfium_page_limits::kMaxSampledInputs];
  for (int i = 0; i < inputs_; ++i) {
    float e = PdfiumInterpolate(inputs[i], domain_[2 * i], domain_[2 * i + 1], encode_[2 * i], encode_[2 * i + 1]);
    const float top = static_cast<float>(size_[i] - 1);
    e = std::clamp(std::isnan(e) ? 0.0f : e, 0.0f, top);
    uint32_t index = static_cast<uint32_t>(std::floor(e));
    if (index >= size_[i] - 1 && size_[i] > 1) index = size_[i] - 2;
    if (size_[i] == 1) index = 0;
    base[i] = index;
    frac[i] = size_[i] == 1 ? 0.0f : e - static_cast<float>(index);
  }
  const double maxSample = std::ldexp(1.0, bitsPerSample_) - 1.0;
  const uint32_t corners = 1u << inputs_;
  for (int out = 0; out < outputs_; ++out) {
    double sum = 0.0;
    for (uint32_t corner = 0; corner < corners; ++corner) {
      double weight = 1.0;
      uint64_t index = 0;
      uint64_t stride = 1;
      for (int i = 0; i < inputs_; ++i) {
        const bool high = (corner >> i) & 1;
        weight *= high ? frac[i] : 1.0f - frac[i];
        uint32_t coord = base[i] + (high && size_[i] > 1 ? 1 : 0);
        index += coord * stride;
        stride *= size_[i];
      }
      if (weight == 0.0) continue;
      sum += weight * Sample(index, out);
    }
    outputs[out] = PdfiumInterpolate(static_cast<float>(sum), 0.0f, static_cast<float>(maxSample), decode_[2 * out],
                                     decode_[2 * out + 1]);
  }
  return true;
}
