#pragma once

// CRedactionColor: a colour as the image treatment paints it: its colour
// space (held), the packed colour 0x00BBGGRR and an alpha byte.

#include <cstdint>

class IPdfColor;
class IPdfColorSpace;

class CRedactionColor {
 public:
  CRedactionColor() = default;
  ~CRedactionColor();
  CRedactionColor(const CRedactionColor&) = delete;
  CRedactionColor& operator=(const CRedactionColor&) = delete;

  // The colour of `color` (black for null) with alpha truncate(alpha x
  // 255). A colour outside DeviceRGB is converted through `rgb` (a DeviceRGB
  // colour space, may be null); without a conversion, three components are
  // RGB, one is gray, four are CMYK, other counts black.
  void Make(IPdfColor* color, float alpha, IPdfColorSpace* rgb);

  uint8_t Red() const { return static_cast<uint8_t>(packed_ & 0xFF); }
  uint8_t Green() const { return static_cast<uint8_t>((packed_ >> 8) & 0xFF); }
  uint8_t Blue() const { return static_cast<uint8_t>((packed_ >> 16) & 0xFF); }
  uint8_t Alpha() const { return alpha_; }
  uint32_t Packed() const { return packed_; }

  // The colour as blue, green, red in bytes 0 to 2 and alpha in byte 3.
  uint32_t AsRgbQuad() const;

  // The colour's red, green, blue and alpha (each / 255) converted by
  // `source` (the record's own space when null) into `target`, packed as
  // c0 << 16 | c1 << 8 | c2 | c3 << 24; unconverted without either space.
  uint32_t ConvertTo(IPdfColorSpace* target, IPdfColorSpace* source) const;

 private:
  IPdfColorSpace* space_ = nullptr;
  uint32_t packed_ = 0;
  uint8_t alpha_ = 255;
};
