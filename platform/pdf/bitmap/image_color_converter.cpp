#include "platform/pdf/bitmap/image_color_converter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/pdf/page/pdfium_color_space.h"

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

}  // namespace

CPdfiumImageColorConverter::CPdfiumImageColorConverter(std::shared_ptr<const CPdfiumColorSpace> space,
                                                       int components, int bitsPerComponent,
                                                       std::vector<float> decode, uint64_t pixelCount)
    : space_(std::move(space)),
      components_(components),
      bits_(bitsPerComponent),
      maxSample_(bitsPerComponent >= 16 ? 65535u : (1u << bitsPerComponent) - 1) {
  const bool indexed = space_ && space_->GetFamily() == PdfiumColorSpaceFamily::kIndexed;
  decodeMin_.resize(static_cast<size_t>(components_));
  decodeScale_.resize(static_cast<size_t>(components_));
  for (int c = 0; c < components_; ++c) {
    float lo = 0.0f, hi = 1.0f;
    if (indexed) {
      hi = static_cast<float>(maxSample_);
    } else if (space_) {
      float value;
      space_->GetDefaultValue(static_cast<uint32_t>(c), &value, &lo, &hi);
    }
    if (decode.size() >= static_cast<size_t>(components_) * 2 && std::isfinite(decode[c * 2]) &&
        std::isfinite(decode[c * 2 + 1])) {
      lo = decode[c * 2];
      hi = decode[c * 2 + 1];
    }
    decodeMin_[c] = lo;
    decodeScale_[c] = (hi - lo) / static_cast<float>(maxSample_);
  }
  if (components_ == 1 && bits_ <= 8) {
    BuildPalette();
  } else if (bits_ == 8 && components_ >= 2 && components_ <= 4 && space_) {
    const PdfiumColorSpaceFamily family = space_->GetFamily();
    const bool direct = family == PdfiumColorSpaceFamily::kDeviceRGB || family == PdfiumColorSpaceFamily::kDeviceCMYK;
    const int steps = components_ == 4 ? 9 : 17;
    uint64_t entries = 1;
    for (int c = 0; c < components_; ++c) entries *= static_cast<uint64_t>(steps);
    if (!direct && pixelCount > entries * 4) {
      gridSteps_ = steps;
      BuildGrid();
    }
  }
}

CPdfiumImageColorConverter::~CPdfiumImageColorConverter() = default;

float CPdfiumImageColorConverter::DecodeSample(int c, uint16_t s) const {
  return decodeMin_[static_cast<size_t>(c)] + decodeScale_[static_cast<size_t>(c)] * static_cast<float>(s);
}

void CPdfiumImageColorConverter::ConvertColor(const float* values, uint8_t* bgr) const {
  float r = 0, g = 0, b = 0;
  if (!space_) {
    r = g = b = values[0];
  } else {
    switch (space_->GetFamily()) {
      case PdfiumColorSpaceFamily::kDeviceGray:
        r = g = b = values[0];
        break;
      case PdfiumColorSpaceFamily::kDeviceRGB:
        r = values[0];
        g = values[1];
        b = values[2];
        break;
      case PdfiumColorSpaceFamily::kDeviceCMYK: {
        const float k = 1.0f - std::clamp(values[3], 0.0f, 1.0f);
        r = (1.0f - std::clamp(values[0], 0.0f, 1.0f)) * k;
        g = (1.0f - std::clamp(values[1], 0.0f, 1.0f)) * k;
        b = (1.0f - std::clamp(values[2], 0.0f, 1.0f)) * k;
        break;
      }
      default: {
        std::vector<float> span(values, values + components_);
        if (space_->GetFamily() == PdfiumColorSpaceFamily::kIndexed) span[0] = std::round(span[0]);
        if (!space_->GetRGB(span, &r, &g, &b)) r = g = b = 0;
        break;
      }
    }
  }
  bgr[0] = ToByte(b);
  bgr[1] = ToByte(g);
  bgr[2] = ToByte(r);
}

void CPdfiumImageColorConverter::BuildPalette() {
  usesPalette_ = true;
  const uint32_t count = maxSample_ + 1;
  palette_.resize(count);
  identityGray_ = count == 256;
  for (uint32_t s = 0; s < count; ++s) {
    const float v = DecodeSample(0, static_cast<uint16_t>(s));
    uint8_t bgr[3];
    ConvertColor(&v, bgr);
    palette_[s] = 0xFF000000u | (static_cast<uint32_t>(bgr[2]) << 16) | (static_cast<uint32_t>(bgr[1]) << 8) | bgr[0];
    if (bgr[0] != s || bgr[1] != s || bgr[2] != s) identityGray_ = false;
  }
}

void CPdfiumImageColorConverter::BuildGrid() {
  useGrid_ = true;
  size_t entries = 1;
  for (int c = 0; c < components_; ++c) entries *= static_cast<size_t>(gridSteps_);
  grid_.resize(entries * 3);
  std::vector<int> index(static_cast<size_t>(components_), 0);
  float values[4];
  for (size_t e = 0; e < entries; ++e) {
    size_t rest = e;
    // The first component varies slowest.
    for (int c = components_ - 1; c >= 0; --c) {
      index[c] = static_cast<int>(rest % gridSteps_);
      rest /= gridSteps_;
    }
    for (int c = 0; c < components_; ++c) {
      const float sample = static_cast<float>(index[c]) * 255.0f / static_cast<float>(gridSteps_ - 1);
      values[c] = decodeMin_[c] + decodeScale_[c] * sample;
    }
    ConvertColor(values, &grid_[e * 3]);
  }
}

void CPdfiumImageColorConverter::UnpackRow(const uint8_t* row, int width, std::vector<uint16_t>* samples) const {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(components_);
  samples->resize(count);
  uint16_t* out = samples->data();
  switch (bits_) {
    case 8:
      for (size_t i = 0; i < count; ++i) out[i] = row[i];
      return;
    case 16:
      for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint16_t>((row[i * 2] << 8) | row[i * 2 + 1]);
      return;
    default: {
      const int perByte = 8 / bits_;
      const uint32_t mask = (1u << bits_) - 1;
      for (size_t i = 0; i < count; ++i) {
        const uint8_t byte = row[i / perByte];
        const int shift = 8 - bits_ * static_cast<int>(i % perByte + 1);
        out[i] = static_cast<uint16_t>((byte >> shift) & mask);
      }
      return;
    }
  }
}

void CPdfiumImageColorConverter::ConvertToBgr(const uint16_t* samples, int width, uint8_t* out) {
  const PdfiumColorSpaceFamily family = space_ ? space_->GetFamily() : PdfiumColorSpaceFamily::kDeviceGray;
  if (usesPalette_) {
    for (int x = 0; x < width; ++x, out += 3) {
      const uint32_t argb = palette_[std::min<uint32_t>(samples[x], maxSample_)];
      out[0] = static_cast<uint8_t>(argb);
      out[1] = static_cast<uint8_t>(argb >> 8);
      out[2] = static_cast<uint8_t>(argb >> 16);
    }
    return;
  }
  float values[32];
  const int n = std::min(components_, 32);
  if (useGrid_) {
    const int steps = gridSteps_;
    const float scale = static_cast<float>(steps - 1) / 255.0f;
    for (int x = 0; x < width; ++x, samples += components_, out += 3) {
      int base[4];
      float frac[4];
      for (int c = 0; c < components_; ++c) {
        const float pos = samples[c] * scale;
        base[c] = std::min(static_cast<int>(pos), steps - 2);
        frac[c] = pos - static_cast<float>(base[c]);
      }
      float acc[3] = {0, 0, 0};
      const int corners = 1 << components_;
      for (int corner = 0; corner < corners; ++corner) {
        float weight = 1.0f;
        size_t index = 0;
        for (int c = 0; c < components_; ++c) {
          const int bit = (corner >> c) & 1;
          weight *= bit ? frac[c] : 1.0f - frac[c];
          index = index * steps + static_cast<size_t>(base[c] + bit);
        }
        if (weight == 0.0f) continue;
        const uint8_t* g = &grid_[index * 3];
        acc[0] += weight * g[0];
        acc[1] += weight * g[1];
        acc[2] += weight * g[2];
      }
      for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::clamp(acc[i] + 0.5f, 0.0f, 255.0f));
    }
    return;
  }
  if (family == PdfiumColorSpaceFamily::kDeviceRGB && bits_ == 8 && components_ == 3) {
    for (int x = 0; x < width; ++x, samples += 3, out += 3) {
      for (int c = 0; c < 3; ++c) values[c] = DecodeSample(c, samples[c]);
      out[0] = ToByte(values[2]);
      out[1] = ToByte(values[1]);
      out[2] = ToByte(values[0]);
    }
    return;
  }
  lastSamples_.resize(static_cast<size_t>(components_));
  for (int x = 0; x < width; ++x, samples += components_, out += 3) {
    if (haveLast_ && std::equal(samples, samples + components_, lastSamples_.begin())) {
      std::memcpy(out, lastBgr_, 3);
      continue;
    }
    for (int c = 0; c < n; ++c) values[c] = DecodeSample(c, samples[c]);
    ConvertColor(values, out);
    std::copy(samples, samples + components_, lastSamples_.begin());
    std::memcpy(lastBgr_, out, 3);
    haveLast_ = true;
  }
}

void CPdfiumImageColorConverter::ConvertToCmyk(const uint16_t* samples, int width, uint8_t* out) const {
  for (int x = 0; x < width; ++x, samples += components_, out += 4) {
    for (int c = 0; c < 4; ++c) out[c] = ToByte(c < components_ ? DecodeSample(c, samples[c]) : 0.0f);
  }
}
