/*
 * Turns a document colour into the packed bytes the image painting uses, and back out into other
 * colour spaces. Make fills the record and holds the colour's own space; the getters and both
 * conversions read what it left, so before Make the colour is opaque black. Components are clamped
 * and truncated to bytes here, so later conversions start from 8-bit values and not from the
 * original floats.
 */
#include "hostapi/redaction/redaction_color.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "api/public/pdf_color.h"

namespace {

// Truncates, so 0.5 gives 127 and not 128. The negated test sends NaN to 0 together with
// negatives.
uint32_t Byte(float component) {
  if (!(component > 0)) return 0;
  const double scaled = static_cast<double>(component) * 255;
  return scaled >= 255 ? 255u : static_cast<uint32_t>(scaled);
}

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }

}  // namespace

CRedactionColor::~CRedactionColor() {
  if (space_) space_->Release();
}

void CRedactionColor::Make(IPdfColor* color, float alpha, IPdfColorSpace* rgb) {
  // Packed colour and space are reset before the null test, so a reused record keeps nothing of
  // its previous colour.
  alpha_ = static_cast<uint8_t>(Byte(alpha));
  packed_ = 0;
  if (space_) space_->Release();
  space_ = nullptr;
  if (!color) return;
  const int32_t count = std::clamp(color->GetComponentCount(), 0, 32);
  std::vector<float> components(static_cast<size_t>(count) + 1, 0.0f);
  const bool read = count > 0 && color->GetComponents(components.data());
  space_ = color->GetColorSpace();
  if (read && space_ && rgb && space_->GetFamily() != 2) {
    float out[4] = {0, 0, 0, 0};
    if (space_->ConvertTo(components.data(), rgb, out)) {
      packed_ = Pack(Byte(out[0]), Byte(out[1]), Byte(out[2]));
      return;
    }
  }
  if (!read) return;
  if (count == 3) {
    packed_ = Pack(Byte(components[0]), Byte(components[1]), Byte(components[2]));
  } else if (count == 1) {
    const uint32_t g = Byte(components[0]);
    packed_ = Pack(g, g, g);
  } else if (count == 4) {
    const uint32_t k = Byte(components[3]);
    // Ink and black add up and saturate: c 0.2 is 51 and k 0.5 is 127, so the channel is 255 - 178
    // = 77.
    auto channel = [k](float c) { return 255 - std::min<uint32_t>(255, Byte(c) + k); };
    packed_ = Pack(channel(components[0]), channel(components[1]), channel(components[2]));
  }
}

uint32_t CRedactionColor::AsRgbQuad() const {
  return static_cast<uint32_t>(Blue()) | static_cast<uint32_t>(Green()) << 8 | static_cast<uint32_t>(Red()) << 16 |
         static_cast<uint32_t>(alpha_) << 24;
}

uint32_t CRedactionColor::ConvertTo(IPdfColorSpace* target, IPdfColorSpace* source) const {
  const uint32_t quad = AsRgbQuad();
  float in[4] = {static_cast<float>((quad >> 16) & 0xFF) / 255, static_cast<float>((quad >> 8) & 0xFF) / 255,
                 static_cast<float>(quad & 0xFF) / 255, static_cast<float>(quad >> 24) / 255};
  float out[4] = {in[0], in[1], in[2], in[3]};
  IPdfColorSpace* from = source ? source : space_;
  if (from && target && !from->ConvertTo(in, target, out)) {
    // A failed conversion may have written part of out, so the unconverted components are put
    // back.
    std::copy(in, in + 4, out);
  }
  return Byte(out[0]) << 16 | Byte(out[1]) << 8 | Byte(out[2]) | Byte(out[3]) << 24;
}
