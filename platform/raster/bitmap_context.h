#pragma once

#include <cstdint>
#include <memory>

#include "platform/raster/path.h"

namespace raster {

// How a context's 32-bit pixels are laid out: native-endian words, so on
// little-endian hosts the bytes run B, G, R, A (or B, G, R, unused).
enum class PixelLayout {
  kPremultipliedArgb32,  // alpha in the top byte, colour premultiplied by it
  kRgb24,                // no alpha; the top byte is not part of the colour
};

// A drawing context over a caller's 32-bit pixel buffer, the Linux stand-in
// for a host platform's bitmap context. User space has its origin at the
// bottom-left corner with y pointing up, one unit per pixel; buffer row 0
// is the top row. The buffer must outlive the context. Not thread-safe.
class BitmapContext {
 public:
  // A context over width x height pixels, bytes_per_row apart (a multiple
  // of 4, at least 4 * width). Null for a null buffer, a side below 1 or
  // above kMaxContextSide, a bad row size, or when cairo cannot make it.
  static std::unique_ptr<BitmapContext> Create(uint8_t* data, int width, int height, int bytes_per_row,
                                               PixelLayout layout);
  ~BitmapContext();
  BitmapContext(const BitmapContext&) = delete;
  BitmapContext& operator=(const BitmapContext&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The colour of later fills, each channel 0 to 1 (clamped); opaque black
  // at first.
  void SetFillColor(double red, double green, double blue, double alpha);

  // Fills the path with the fill colour by the nonzero winding rule,
  // without antialiasing: a pixel is painted exactly when its centre is
  // inside, so no half-blended edge is left. Open subpaths are closed.
  // Blends source-over; the buffer is up to date on return. False for a
  // path with non-finite points or curves far outside the context, or when
  // cairo fails.
  bool FillPath(const Path& path);

 private:
  struct Cairo;  // the cairo surface and context, kept out of this header
  BitmapContext(std::unique_ptr<Cairo> cairo, int width, int height);

  std::unique_ptr<Cairo> cairo_;
  int width_;
  int height_;
  double color_[4] = {0, 0, 0, 1};
};

}  // namespace raster
