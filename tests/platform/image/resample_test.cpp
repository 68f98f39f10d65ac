#include "platform/image/resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/platform/image/pil_reader.h"

namespace {

using image::Color;
using image::PixelImage;
using image::Status;

// Keys' cubic convolution kernel for a = -1/2, written from its published
// piecewise form rather than shared with the code under test.
double Keys(double x) {
  x = std::fabs(x);
  if (x <= 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
  if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
  return 0;
}

// Direct 4 x 4 convolution at one output pixel, sampling the source through
// channel(), with edge pixels repeated.
template <typename Channel>
uint8_t Reference(int sw, int sh, int dw, int dh, int ox, int oy, Channel channel) {
  double sx = (ox + 0.5) * sw / dw - 0.5;
  double sy = (oy + 0.5) * sh / dh - 0.5;
  int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
  double sum = 0;
  for (int j = y0 - 1; j <= y0 + 2; ++j) {
    for (int i = x0 - 1; i <= x0 + 2; ++i) {
      int cx = std::min(std::max(i, 0), sw - 1), cy = std::min(std::max(j, 0), sh - 1);
      sum += Keys(sx - i) * Keys(sy - j) * channel(cx, cy);
    }
  }
  double r = std::floor(sum + 0.5);
  return static_cast<uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

struct SizeCase {
  int sw, sh, dw, dh;
};

const SizeCase kSizes[] = {
    {17, 11, 34, 22},  // exact doubling
    {40, 30, 13, 9},   // shrinking by an odd factor
    {9, 25, 20, 7},    // up on one axis, down on the other
    {1, 1, 5, 3},      // a single pixel fills the output
};

TEST(ResampleTest, ColourAndAlphaMatchDirectConvolution) {
  for (const SizeCase& s : kSizes) {
    SCOPED_TRACE(testing::Message() << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh);
    PixelImage src = image_test::MakePatternImage(s.sw, s.sh, 24, /*with_alpha=*/true, 7);
    PixelImage out;
    ASSERT_EQ(image::Resample(src, s.dw, s.dh, &out), Status::kOk);
    ASSERT_EQ(out.Width(), s.dw);
    ASSERT_EQ(out.Height(), s.dh);
    ASSERT_EQ(out.Bpp(), 24);
    ASSERT_TRUE(out.AlphaIsValid());
    for (int y = 0; y < s.dh; ++y) {
      for (int x = 0; x < s.dw; ++x) {
        Color got = out.GetPixelColor(x, y);
        auto r = [&](int cx, int cy) { return src.GetPixelColor(cx, cy).r; };
        auto g = [&](int cx, int cy) { return src.GetPixelColor(cx, cy).g; };
        auto b = [&](int cx, int cy) { return src.GetPixelColor(cx, cy).b; };
        auto a = [&](int cx, int cy) { return src.AlphaGet(cx, cy); };
        ASSERT_EQ(got.r, Reference(s.sw, s.sh, s.dw, s.dh, x, y, r)) << x << "," << y;
        ASSERT_EQ(got.g, Reference(s.sw, s.sh, s.dw, s.dh, x, y, g)) << x << "," << y;
        ASSERT_EQ(got.b, Reference(s.sw, s.sh, s.dw, s.dh, x, y, b)) << x << "," << y;
        ASSERT_EQ(got.a, Reference(s.sw, s.sh, s.dw, s.dh, x, y, a)) << x << "," << y;
      }
    }
  }
}

// The palette index a brute-force search picks for the reference colour.
int NearestByHand(const PixelImage& img, Color c) {
  int best = 0;
  long best_d = -1;
  for (int i = 0; i < img.PaletteSize(); ++i) {
    Color p = img.GetPaletteColor(i);
    long d = (p.r - c.r) * (p.r - c.r) + (p.g - c.g) * (p.g - c.g) + (p.b - c.b) * (p.b - c.b);
    if (best_d < 0 || d < best_d) best = i, best_d = d;
  }
  return best;
}

TEST(ResampleTest, IndexedImagesResampleInRgbAndMapBackToTheirPalette) {
  for (int bpp : {1, 4, 8}) {
    SCOPED_TRACE(bpp);
    PixelImage src = image_test::MakePatternImage(23, 19, bpp, false, 3);
    src.SetXDpi(600);
    PixelImage out;
    ASSERT_EQ(image::Resample(src, 12, 31, &out), Status::kOk);
    ASSERT_EQ(out.Bpp(), bpp);
    ASSERT_EQ(out.PaletteSize(), src.PaletteSize());
    EXPECT_EQ(out.XDpi(), 600);
    for (int i = 0; i < src.PaletteSize(); ++i) ASSERT_EQ(out.GetPaletteColor(i), src.GetPaletteColor(i));
    for (int y = 0; y < 31; ++y) {
      for (int x = 0; x < 12; ++x) {
        auto r = [&](int cx, int cy) { return src.GetPixelColor(cx, cy).r; };
        auto g = [&](int cx, int cy) { return src.GetPixelColor(cx, cy).g; };
        auto b = [&](int cx, int cy) { return src.GetPixelColor(cx, cy).b; };
        Color want{Reference(23, 19, 12, 31, x, y, r), Reference(23, 19, 12, 31, x, y, g),
                   Reference(23, 19, 12, 31, x, y, b), 255};
        ASSERT_EQ(out.GetPixelIndex(x, y), NearestByHand(src, want)) << x << "," << y;
      }
    }
  }
}

TEST(ResampleTest, BlackAndWhiteScanKeepsItsTwoColours) {
  // A 1-bit page in the default black-and-white palette halved: the output
  // is still 1-bit, and solid areas stay solid.
  PixelImage page;
  ASSERT_EQ(page.Create(64, 64, 1), Status::kOk);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) page.SetPixelIndex(x, y, x < 32 ? 0 : 1);
  PixelImage half;
  ASSERT_EQ(image::Resample(page, 32, 32, &half), Status::kOk);
  ASSERT_EQ(half.Bpp(), 1);
  ASSERT_EQ(half.Stride(), 4);
  for (int y = 0; y < 32; ++y) {
    EXPECT_EQ(half.GetPixelIndex(5, y), 0);
    EXPECT_EQ(half.GetPixelIndex(26, y), 1);
  }
}

TEST(ResampleTest, RefusesBadArguments) {
  PixelImage src = image_test::MakePatternImage(4, 4, 24, false, 1);
  PixelImage out, empty;
  EXPECT_EQ(image::Resample(src, 0, 4, &out), Status::kInvalidArgument);
  EXPECT_EQ(image::Resample(src, 4, 4, nullptr), Status::kInvalidArgument);
  EXPECT_EQ(image::Resample(src, 4, 4, &src), Status::kInvalidArgument);
  EXPECT_EQ(image::Resample(empty, 4, 4, &out), Status::kInvalidArgument);
  EXPECT_EQ(image::Resample(src, 70000, 4, &out), Status::kTooLarge);
}

}  // namespace
