#include "platform/image/color_reduction.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "tests/platform/image/pil_reader.h"

namespace {

using image::Color;
using image::FixedPaletteColor;
using image::PixelImage;
using image::Status;

TEST(ColorReductionTest, FixedPaletteIsTheCubePlusFourGreys) {
  std::set<std::array<int, 3>> distinct;
  for (int i = 0; i < 256; ++i) {
    Color c = FixedPaletteColor(i);
    distinct.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(distinct.size(), 256u);
  EXPECT_EQ(FixedPaletteColor(0), (Color{0, 0, 0, 255}));
  EXPECT_EQ(FixedPaletteColor(251), (Color{255, 255, 255, 255}));
  EXPECT_EQ(FixedPaletteColor(42 * 2 + 6 * 3 + 4), (Color{102, 128, 204, 255}));
  EXPECT_EQ(FixedPaletteColor(6), (Color{0, 43, 0, 255}));
  EXPECT_EQ(FixedPaletteColor(252), (Color{51, 51, 51, 255}));
  EXPECT_EQ(FixedPaletteColor(255), (Color{204, 204, 204, 255}));
}

// A 24-bit image of flat patches, one per colour, each w x h.
PixelImage Patches(const std::vector<Color>& colors, int w, int h) {
  PixelImage img;
  EXPECT_EQ(img.Create(w * static_cast<int>(colors.size()), h, 24), Status::kOk);
  for (size_t i = 0; i < colors.size(); ++i)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.SetPixelColor(static_cast<int>(i) * w + x, y, colors[i]);
  return img;
}

std::map<int, int> Histogram(const PixelImage& img, int x0, int x1) {
  std::map<int, int> counts;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = x0; x < x1; ++x) ++counts[img.GetPixelIndex(x, y)];
  return counts;
}

TEST(ColorReductionTest, PaletteColoursSurviveExactly) {
  std::vector<Color> colors;
  for (int i : {0, 17, 100, 251, 252, 255}) colors.push_back(FixedPaletteColor(i));
  PixelImage img = Patches(colors, 8, 8);
  img.SetXDpi(300);
  ASSERT_EQ(image::ReduceTo8Bpp(&img), Status::kOk);
  ASSERT_EQ(img.Bpp(), 8);
  ASSERT_EQ(img.PaletteSize(), 256);
  EXPECT_EQ(img.XDpi(), 300);
  const int expected[] = {0, 17, 100, 251, 252, 255};
  for (size_t i = 0; i < colors.size(); ++i) {
    std::map<int, int> h = Histogram(img, static_cast<int>(i) * 8, static_cast<int>(i + 1) * 8);
    EXPECT_EQ(h, (std::map<int, int>{{expected[i], 64}})) << i;
  }
}

TEST(ColorReductionTest, DiffusionKeepsTheAverageOfFlatPatches) {
  // Colours between palette levels come out as a mix of nearby entries
  // whose average is the patch colour.
  const std::vector<Color> colors = {{128, 128, 128, 255}, {30, 200, 90, 255}, {250, 10, 140, 255}};
  const int side = 48;
  PixelImage img = Patches(colors, side, side);
  ASSERT_EQ(image::ReduceTo8Bpp(&img), Status::kOk);
  for (size_t i = 0; i < colors.size(); ++i) {
    SCOPED_TRACE(i);
    std::map<int, int> h = Histogram(img, static_cast<int>(i) * side, static_cast<int>(i + 1) * side);
    double sum[3] = {0, 0, 0};
    for (auto [index, count] : h) {
      Color c = FixedPaletteColor(index);
      sum[0] += c.r * count, sum[1] += c.g * count, sum[2] += c.b * count;
    }
    double n = side * side;
    EXPECT_NEAR(sum[0] / n, colors[i].r, 1.5);
    EXPECT_NEAR(sum[1] / n, colors[i].g, 1.5);
    EXPECT_NEAR(sum[2] / n, colors[i].b, 1.5);
    EXPECT_GE(h.size(), 2u);  // dithered, not flattened to one entry
    EXPECT_LE(h.size(), 8u);  // and only from neighbouring entries
  }
}

TEST(ColorReductionTest, NarrowIndexedImagesWidenWithTheirPalette) {
  PixelImage img = image_test::MakePatternImage(11, 5, 4, true, 9);
  PixelImage before = img;
  ASSERT_EQ(image::ReduceTo8Bpp(&img), Status::kOk);
  ASSERT_EQ(img.Bpp(), 8);
  ASSERT_TRUE(img.AlphaIsValid());
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 11; ++x) ASSERT_EQ(img.GetPixelColor(x, y), before.GetPixelColor(x, y));
  PixelImage empty;
  EXPECT_EQ(image::ReduceTo8Bpp(&empty), Status::kInvalidArgument);
}

}  // namespace
