#include "tests/platform/pdf/codec/test_images.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel::testing {

std::vector<uint8_t> GradientPattern(int width, int height, int components, int stride) {
  std::vector<uint8_t> px(size_t(stride) * height, 0xEE);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        px[size_t(y) * stride + size_t(x) * components + c] =
            static_cast<uint8_t>((x * 7 + y * 3 + c * 50 + ((x / 4 + y / 4) % 2) * 40) & 0xFF);
      }
    }
  }
  return px;
}

std::vector<uint8_t> SmoothPattern(int width, int height, int components) {
  std::vector<uint8_t> px(size_t(width) * height * components);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        px[(size_t(y) * width + x) * components + c] =
            static_cast<uint8_t>(40 + (x * 120) / width + (y * 60) / height + c * 15);
      }
    }
  }
  return px;
}

int MaxSampleDifference(const std::vector<uint8_t>& a, size_t a_stride, const std::vector<uint8_t>& b,
                        size_t b_stride, size_t row_bytes, int height) {
  int worst = 0;
  for (int y = 0; y < height; ++y) {
    for (size_t i = 0; i < row_bytes; ++i) {
      worst = std::max(worst, std::abs(int(a[y * a_stride + i]) - int(b[y * b_stride + i])));
    }
  }
  return worst;
}

std::vector<uint8_t> BilevelPattern(int width, int height, size_t stride, uint32_t seed) {
  std::vector<uint8_t> bits(stride * height, 0);
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  auto set = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) bits[y * stride + x / 8] |= uint8_t(0x80 >> (x % 8));
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool stroke = (y % 11 < 2 && (x / 9) % 3 != 0) || ((x + y / 3) % 17 == 0 && y % 23 < 15);
      const bool frame = x == 0 || y == height - 1;
      if (stroke || frame || next() % 97 == 0) set(x, y);
    }
  }
  return bits;
}

}  // namespace vantrel::testing
