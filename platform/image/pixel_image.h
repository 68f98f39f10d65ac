#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/image/color.h"
#include "platform/image/status.h"

namespace image {

// Which way the stored rows run. Pixel access, Row() and the drawing
// operations address stored rows (y = 0 is the first row in memory); the
// order only tells the encoders which row is the top of the picture, so
// that every file they write is upright.
enum class RowOrder {
  kTopDown,   // the first stored row is the top of the picture
  kBottomUp,  // the first stored row is the bottom (BMP-style storage)
};

// A pixel image: 1, 4 or 8 bits per pixel with a palette of up to 256
// colours, or 24 bits per pixel stored B, G, R; optionally an 8-bit alpha
// plane. Rows are ((bpp * width + 31) / 32) * 4 bytes apart; indexed rows
// hold the first pixel in the most significant bits. An image made from
// 32-bit pixels keeps its colour at 24 bits and its fourth byte as alpha.
//
// Out-of-range coordinates are ignored by setters and read as 0 (black,
// transparent) by getters. Copying copies the pixels; a default-made image
// is empty (IsValid() false) until Create succeeds.
class PixelImage {
 public:
  PixelImage() = default;

  // Makes a blank image of the given depth (1, 4, 8, 24 or 32) filled with
  // zeros, with default settings. Indexed images get a grey palette (black and white for 1 bit,
  // 16 or 256 even greys); 32 makes a 24-bit image with an alpha plane of
  // 255. kInvalidArgument for a bad depth or a side below 1, kTooLarge
  // above the kit's limits, kOutOfMemory; the image is then empty.
  Status Create(int width, int height, int bpp, RowOrder order = RowOrder::kTopDown);

  // As Create, but the pixel bytes are left as the allocation gives them,
  // for a caller that writes every byte of every row (padding included)
  // before the image is read: a large image is then not filled twice.
  Status CreateForOverwrite(int width, int height, int bpp, RowOrder order = RowOrder::kTopDown);

  // Makes a top-down image from caller rows of the given depth (1, 4, 8, 24
  // B,G,R or 32 B,G,R,A) that are pitch bytes apart; flip takes the rows
  // from the last one up. The pixels are copied. Failures as Create, and
  // kInvalidArgument for a null buffer or a pitch shorter than a row.
  Status CreateFromArray(const uint8_t* pixels, int width, int height, int bpp, int pitch,
                         bool flip = false);

  // Empties the image and puts resolution, quality and TIFF compression
  // back to their defaults.
  void Destroy();

  bool IsValid() const { return !pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bits per pixel of the stored colour: 1, 4, 8 or 24 (0 when empty).
  int Bpp() const { return bpp_; }
  // Bytes from one stored row to the next.
  int Stride() const { return stride_; }
  RowOrder Order() const { return order_; }

  // Stores the rows in the given order without changing the picture: the
  // rows (and the alpha plane) are reversed when the order changes.
  void SetRowOrder(RowOrder order);

  // The pixel buffer, Stride() * Height() bytes; null when empty.
  uint8_t* Bits() { return pixels_.empty() ? nullptr : pixels_.data(); }
  const uint8_t* Bits() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  size_t BufferSize() const { return pixels_.size(); }
  // Stored row y; null when out of range.
  uint8_t* Row(int y);
  const uint8_t* Row(int y) const;

  // Palette entries: 2, 16 or 256 for indexed images, 0 for 24-bit ones.
  int PaletteSize() const { return static_cast<int>(palette_.size()); }
  // Entry i (alpha always 255); black when out of range.
  Color GetPaletteColor(int index) const;
  // Sets entry i's red, green and blue; false when out of range.
  bool SetPaletteColor(int index, Color color);
  // Replaces the first count entries (count at most PaletteSize()); false
  // for a null list or too many entries.
  bool SetPalette(const Color* colors, int count);
  // Gives an indexed image its default grey palette.
  void SetGrayPalette();
  // True when every entry is grey and entry i is the grey i * 255 / (n - 1),
  // which lets encoders write the image as greyscale.
  bool HasGrayRampPalette() const;
  // The palette index with the least squared RGB distance to the colour
  // (the lowest such index on ties); 0 for 24-bit images.
  int GetNearestIndex(Color color) const;

  // The colour at (x, y); alpha from the alpha plane when with_alpha and
  // the plane exists, else 255.
  Color GetPixelColor(int x, int y, bool with_alpha = true) const;
  // Sets (x, y): indexed images store the nearest palette index. With
  // set_alpha the alpha plane (when there is one) takes the colour's alpha.
  void SetPixelColor(int x, int y, Color color, bool set_alpha = false);
  // The palette index at (x, y); 0 for 24-bit images.
  uint8_t GetPixelIndex(int x, int y) const;
  // Stores a palette index at (x, y) (reduced to the depth's bits); ignored
  // for 24-bit images.
  void SetPixelIndex(int x, int y, uint8_t index);
  // GrayOf() the colour at (x, y).
  uint8_t GetPixelGray(int x, int y) const;
  // Draws a one-pixel line from (x0, y0) to (x1, y1), both ends included,
  // clipped to the image; set_alpha as SetPixelColor.
  void DrawLine(int x0, int y0, int x1, int y1, Color color, bool set_alpha = false);

  // Adds an alpha plane of 255 (kept when there is one already);
  // kOutOfMemory or kTooLarge on failure, kInvalidArgument when empty.
  Status AlphaCreate();
  void AlphaDelete() { alpha_.clear(); }
  bool AlphaIsValid() const { return !alpha_.empty(); }
  // The alpha at (x, y): 255 without an alpha plane, 0 out of range.
  uint8_t AlphaGet(int x, int y) const;
  void AlphaSet(int x, int y, uint8_t value);
  // Stored row y of the alpha plane (Width() bytes); null without a plane.
  uint8_t* AlphaRow(int y);
  const uint8_t* AlphaRow(int y) const;

  // Copies the picture rectangle [left, right) x [top, bottom) into *out,
  // with top counted from the top of the picture whatever the row order;
  // the rectangle is clamped to the image. Palette, alpha, resolution,
  // quality and row order come along. kInvalidArgument when empty, when
  // out is null or this, or when nothing of the rectangle is on the image.
  Status Crop(int left, int top, int right, int bottom, PixelImage* out) const;

  // Reverses the stored rows (and the alpha plane): the picture turns upside
  // down, the row order stays.
  void Flip();

  // Resolution in dots per inch written by the encoders (96 by default;
  // values below 1 are ignored).
  int XDpi() const { return x_dpi_; }
  int YDpi() const { return y_dpi_; }
  void SetXDpi(int dpi);
  void SetYDpi(int dpi);

  // JPEG quality 0 to 100 used by the JPEG encoder (90 by default; clamped).
  int JpegQuality() const { return jpeg_quality_; }
  void SetJpegQuality(int quality);

  // TIFF compression code used by the TIFF encoder: 1 none (the default),
  // 5 LZW, 8 Deflate, 32773 PackBits, 4 CCITT G4 for 1-bit images, and any
  // other scheme libtiff can write; 0 means none.
  uint16_t TiffCompression() const { return tiff_compression_; }
  void SetTiffCompression(uint16_t code) { tiff_compression_ = code; }

  // Takes resolution, JPEG quality and TIFF compression from another image.
  void CopySettingsFrom(const PixelImage& other);

 private:
  // An allocator whose growing buffers are not filled: Create fills them
  // itself, CreateForOverwrite leaves that to its caller.
  template <class T>
  struct UnfilledAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
      using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
      ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
      ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
  };

  Status Make(int width, int height, int bpp, RowOrder order, bool fill);
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void StoreIndex(int x, int y, uint8_t index);
  uint8_t LoadIndex(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  int bpp_ = 0;
  int stride_ = 0;
  RowOrder order_ = RowOrder::kTopDown;
  std::vector<uint8_t, UnfilledAllocator<uint8_t>> pixels_;
  std::vector<uint8_t> alpha_;
  std::vector<Color> palette_;
  int x_dpi_ = 96;
  int y_dpi_ = 96;
  int jpeg_quality_ = 90;
  uint16_t tiff_compression_ = 1;
};

}  // namespace image
