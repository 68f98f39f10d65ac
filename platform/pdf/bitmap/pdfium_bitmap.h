#pragma once

// CPdfiumBitmap: a pixel buffer of one of the platform's formats, rows top
// down. The format code's low byte is the bits per pixel; flag 0x100 marks
// a mask (the samples are coverage), 0x200 alpha and 0x400 CMYK:
//
//   0x001 1 bit, palette (black and white without one)
//   0x008 8 bits, palette (a grey ramp without one)
//   0x018 B, G, R            0x020 B, G, R, unused
//   0x101 1-bit mask         0x108 8-bit mask
//   0x208 8 bits + alpha     0x218 B, G, R + alpha (alpha in a separate
//                            8-bit plane, GetAlphaMask)
//   0x220 B, G, R, A (not premultiplied)
//   0x420 C, M, Y, K
//
// Sizes are checked with 64-bit arithmetic against the bitmap cap of
// platform/pdf/base/limits.h; a refused size gives no bitmap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pdfium_bitmap_format {
inline constexpr uint32_t k1bpp = 0x001;
inline constexpr uint32_t k8bpp = 0x008;
inline constexpr uint32_t kRgb = 0x018;
inline constexpr uint32_t kRgb32 = 0x020;
inline constexpr uint32_t k1bppMask = 0x101;
inline constexpr uint32_t k8bppMask = 0x108;
inline constexpr uint32_t k8bppAlpha = 0x208;
inline constexpr uint32_t kRgba = 0x218;
inline constexpr uint32_t kArgb = 0x220;
inline constexpr uint32_t kCmyk = 0x420;

inline constexpr uint32_t kMaskFlag = 0x100;
inline constexpr uint32_t kAlphaFlag = 0x200;
inline constexpr uint32_t kCmykFlag = 0x400;
}  // namespace pdfium_bitmap_format

// Flags of CPdfiumBitmap::StretchTo.
namespace pdfium_stretch {
inline constexpr uint32_t kDefault = 0;     // area averaging down, bilinear up
inline constexpr uint32_t kSubsample = 4;   // nearest sample
inline constexpr uint32_t kBilinear = 32;
inline constexpr uint32_t kBicubic = 128;
}  // namespace pdfium_stretch

class CPdfiumBitmap {
 public:
  // A width x height bitmap of `format`. With `external` the pixels live in
  // the caller's buffer (not owned; it must hold height x pitch bytes and
  // outlive the bitmap), else the bitmap owns a zero-filled buffer. Pitch 0
  // means ((width x bpp + 31) / 32) x 4. Null for an unknown format, a side
  // below 1, a pitch below the row size, a size over the bitmap cap, or
  // when memory is refused.
  static std::unique_ptr<CPdfiumBitmap> Create(int width, int height, uint32_t format, uint8_t* external = nullptr,
                                               int pitch = 0);

  // True for the ten format codes above.
  static bool IsValidFormat(uint32_t format);
  // The default row size of a format; 0 when the width is below 1, the
  // format is unknown, or the row would not fit an int.
  static int DefaultPitch(int width, uint32_t format);
  // Gray level of a colour: (299 r + 587 g + 114 b) / 1000.
  static uint8_t GrayOf(uint32_t argb);

  ~CPdfiumBitmap();
  CPdfiumBitmap(const CPdfiumBitmap&) = delete;
  CPdfiumBitmap& operator=(const CPdfiumBitmap&) = delete;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetPitch() const { return pitch_; }
  uint32_t GetFormat() const { return format_; }
  int GetBPP() const { return static_cast<int>(format_ & 0xFF); }
  bool IsMask() const { return (format_ & pdfium_bitmap_format::kMaskFlag) != 0; }
  bool HasAlpha() const { return (format_ & pdfium_bitmap_format::kAlphaFlag) != 0; }
  bool IsCmyk() const { return (format_ & pdfium_bitmap_format::kCmykFlag) != 0; }
  bool IsExternal() const { return external_; }

  uint8_t* GetBuffer() { return buffer_; }
  const uint8_t* GetBuffer() const { return buffer_; }
  // Row y (0 is the top); null outside the bitmap.
  uint8_t* GetScanline(int y);
  const uint8_t* GetScanline(int y) const;
  // The buffer's size: height x pitch.
  size_t GetBufferSize() const { return static_cast<size_t>(height_) * static_cast<size_t>(pitch_); }

  // The palette of a 1- or 8-bit bitmap as 0xAARRGGBB entries; empty when
  // the default (black and white, or the grey ramp) applies.
  const std::vector<uint32_t>& GetPalette() const { return palette_; }
  // Sets the palette (at most 2 or 256 entries are kept; missing entries
  // read as the default). False for formats without a palette.
  bool SetPalette(std::vector<uint32_t> palette);
  // Palette entry `index`, the default one when the palette lacks it.
  uint32_t GetPaletteArgb(int index) const;

  // The separate alpha plane of 0x208 and 0x218 bitmaps (an 8-bit mask of
  // the same size); null for other formats.
  CPdfiumBitmap* GetAlphaMask() { return alphaMask_.get(); }
  const CPdfiumBitmap* GetAlphaMask() const { return alphaMask_.get(); }

  // The colour of pixel (x, y) as 0xAARRGGBB: formats without alpha read
  // opaque, masks read black with their coverage as alpha, CMYK converts
  // as r = (1 - c)(1 - k). 0 outside the bitmap.
  uint32_t GetPixelARGB(int x, int y) const;
  // Stores a colour the way the format holds it (nearest palette entry,
  // gray level, alpha of a mask); ignored outside the bitmap.
  void SetPixelARGB(int x, int y, uint32_t argb);

  // Fills every pixel with `argb`, stored as SetPixelARGB would.
  void Clear(uint32_t argb);

  // A copy with its own buffer (palette and alpha plane included); null
  // when memory is refused.
  std::unique_ptr<CPdfiumBitmap> Clone() const;
  // A copy of the rectangle of `width` x `height` pixels at (left, top),
  // cut to the bitmap; null when nothing of it lies inside.
  std::unique_ptr<CPdfiumBitmap> CloneRect(int left, int top, int width, int height) const;

  // Converts the pixels to another format in place (an external buffer is
  // replaced by an owned one when the row size changes). Colour goes to
  // gray by GrayOf, to 1 bit at gray 128, to masks from the source's alpha
  // (gray for sources without alpha); alpha is kept where both formats have
  // it and dropped otherwise. False for an unknown format or refused
  // memory; the bitmap is then unchanged.
  bool ConvertFormat(uint32_t format);

  // Makes `mask` (an 8-bit or 1-bit mask, stretched bilinearly when its
  // size differs) the bitmap's alpha: 0x220 takes it into its alpha
  // channel, 0x208 and 0x218 into their plane; 0x008, 0x018 and 0x020
  // become 0x208, 0x218 and 0x220 first. A null mask makes every pixel
  // opaque. False for masks, 1-bit and CMYK bitmaps, for a mask that is not
  // a mask, or when memory is refused.
  bool SetAlphaMask(const CPdfiumBitmap* mask);

  // A new bitmap of width x height holding this one resampled with one of
  // the pdfium_stretch flags (unknown flags use the default). The format is
  // kept, except that interpolating a 1-bit or paletted bitmap gives 8-bit
  // gray (for a gray or default palette) or 0x018, and a 1-bit mask gives
  // an 8-bit mask. Null for a side below 1 or a refused size.
  std::unique_ptr<CPdfiumBitmap> StretchTo(int width, int height, uint32_t flags) const;

 private:
  CPdfiumBitmap(int width, int height, uint32_t format, int pitch);

  int width_ = 0;
  int height_ = 0;
  uint32_t format_ = 0;
  int pitch_ = 0;
  bool external_ = false;
  uint8_t* buffer_ = nullptr;
  // Owned pixels come from calloc, so that large buffers arrive as zero
  // pages without being written first.
  struct FreeBuffer {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t, FreeBuffer> owned_;
  std::vector<uint32_t> palette_;
  std::unique_ptr<CPdfiumBitmap> alphaMask_;
};
