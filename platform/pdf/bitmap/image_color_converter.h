#pragma once

// CPdfiumImageColorConverter: turns image samples into pixels. Samples are
// read as the image's BitsPerComponent gives them, mapped through its
// Decode array onto the colour space's range and converted to RGB. One-
// component spaces become a table over every sample value (a palette), the
// device spaces are computed directly, and other spaces are converted per
// colour, through a sampled lookup grid when the image is large enough for
// it to pay.

#include <cstdint>
#include <memory>
#include <vector>

class CPdfiumColorSpace;

class CPdfiumImageColorConverter {
 public:
  // A converter for `components` samples of `bitsPerComponent` bits (1, 2,
  // 4, 8 or 16) in `space`, with `decode` (2 x components values; empty
  // for the default) for images of `pixelCount` pixels.
  CPdfiumImageColorConverter(std::shared_ptr<const CPdfiumColorSpace> space, int components, int bitsPerComponent,
                             std::vector<float> decode, uint64_t pixelCount);
  ~CPdfiumImageColorConverter();

  // True when every sample value of a one-component image maps to a table
  // entry (BitsPerComponent 8 or less); the image is then stored as
  // indices into GetPalette.
  bool UsesPalette() const { return usesPalette_; }
  // The colours of the sample values as 0xFFRRGGBB (2^bpc entries).
  const std::vector<uint32_t>& GetPalette() const { return palette_; }
  // True when the palette is the identity gray ramp (the image can be
  // stored as plain 8-bit gray).
  bool IsIdentityGray() const { return identityGray_; }

  // The raw sample values of one row: width x components values.
  void UnpackRow(const uint8_t* row, int width, std::vector<uint16_t>* samples) const;
  // Converts unpacked samples to B, G, R bytes (3 per pixel).
  void ConvertToBgr(const uint16_t* samples, int width, uint8_t* out);
  // Converts unpacked DeviceCMYK samples to C, M, Y, K bytes with the
  // Decode array applied.
  void ConvertToCmyk(const uint16_t* samples, int width, uint8_t* out) const;
  // The Decode-mapped value of component `c` for raw sample `s`.
  float DecodeSample(int c, uint16_t s) const;

 private:
  void BuildPalette();
  void BuildGrid();
  void ConvertColor(const float* values, uint8_t* bgr) const;

  std::shared_ptr<const CPdfiumColorSpace> space_;
  int components_;
  int bits_;
  uint32_t maxSample_;
  std::vector<float> decodeMin_;
  std::vector<float> decodeScale_;
  bool usesPalette_ = false;
  bool identityGray_ = false;
  std::vector<uint32_t> palette_;
  // 8-bit multi-component samples of large images: colours sampled on a
  // regular grid and interpolated.
  bool useGrid_ = false;
  int gridSteps_ = 0;
  std::vector<uint8_t> grid_;
  // Per-colour conversion otherwise, remembering the last colour.
  std::vector<uint16_t> lastSamples_;
  uint8_t lastBgr_[3] = {0, 0, 0};
  bool haveLast_ = false;
};
