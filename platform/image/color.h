#pragma once

#include <cstdint>

namespace image {

// One colour with straight (not premultiplied) alpha.
struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  friend bool operator==(const Color&, const Color&) = default;
};

// The luminance the kit uses everywhere: (299 r + 587 g + 114 b) / 1000,
// truncated.
inline uint8_t GrayOf(Color c) {
  return static_cast<uint8_t>((299u * c.r + 587u * c.g + 114u * c.b) / 1000u);
}

// Squared distance of two colours in RGB, alpha ignored.
inline int ColorDistance(Color x, Color y) {
  int dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace image
