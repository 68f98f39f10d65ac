#include "platform/pdf/bitmap/pdfium_bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace fmt = pdfium_bitmap_format;

namespace {

struct FormatCase {
  uint32_t format;
  int width;
  int pitch;  // expected default pitch
};

TEST(PdfiumBitmap, CreateGivesDefaultPitchPerFormat) {
  const FormatCase cases[] = {
      {fmt::k1bpp, 33, 8},     {fmt::k8bpp, 5, 8},       {fmt::kRgb, 5, 16},    {fmt::kRgb32, 5, 20},
      {fmt::k1bppMask, 1, 4},  {fmt::k8bppMask, 4, 4},   {fmt::k8bppAlpha, 3, 4}, {fmt::kRgba, 3, 12},
      {fmt::kArgb, 3, 12},     {fmt::kCmyk, 2, 8},
  };
  for (const auto& c : cases) {
    auto bitmap = CPdfiumBitmap::Create(c.width, 3, c.format);
    ASSERT_NE(bitmap, nullptr) << std::hex << c.format;
    EXPECT_EQ(bitmap->GetPitch(), c.pitch) << std::hex << c.format;
    EXPECT_EQ(bitmap->GetBPP(), static_cast<int>(c.format & 0xFF));
    EXPECT_EQ(bitmap->GetAlphaMask() != nullptr, c.format == fmt::k8bppAlpha || c.format == fmt::kRgba);
    for (int y = 0; y < 3; ++y)
      for (int i = 0; i < c.pitch; ++i) ASSERT_EQ(bitmap->GetScanline(y)[i], 0);
  }
}

TEST(PdfiumBitmap, RefusedSizesGiveNull) {
  EXPECT_EQ(CPdfiumBitmap::Create(0, 10, fmt::kRgb), nullptr);
  EXPECT_EQ(CPdfiumBitmap::Create(10, -1, fmt::kRgb), nullptr);
  EXPECT_EQ(CPdfiumBitmap::Create(10, 10, 0x010), nullptr);      // unknown format
  EXPECT_EQ(CPdfiumBitmap::Create(10, 10, fmt::kRgb, nullptr, 29), nullptr);  // pitch below the row
  // Over the 1 GiB cap, and a row size that overflows 32 bits.
  EXPECT_EQ(CPdfiumBitmap::Create(20000, 20000, fmt::kArgb), nullptr);
  EXPECT_EQ(CPdfiumBitmap::Create(0x7FFFFFFF, 1, fmt::kArgb), nullptr);
  EXPECT_EQ(CPdfiumBitmap::Create(0x40000000, 0x40000000, fmt::k1bpp), nullptr);
  // Just under the cap still works for the size check (no allocation: external).
  std::vector<uint8_t> row(16);
  EXPECT_NE(CPdfiumBitmap::Create(4, 1, fmt::kArgb, row.data()), nullptr);
}

TEST(PdfiumBitmap, ExternalBufferIsUsedInPlace) {
  std::vector<uint8_t> pixels(2 * 12, 0);
  auto bitmap = CPdfiumBitmap::Create(2, 2, fmt::kRgb, pixels.data(), 12);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(bitmap->IsExternal());
  bitmap->SetPixelARGB(1, 1, 0xFF102030);
  EXPECT_EQ(pixels[12 + 3], 0x30);  // B
  EXPECT_EQ(pixels[12 + 4], 0x20);  // G
  EXPECT_EQ(pixels[12 + 5], 0x10);  // R
  bitmap.reset();
  EXPECT_EQ(pixels[12 + 5], 0x10);  // the buffer outlives the bitmap
}

struct PixelCase {
  uint32_t format;
  uint32_t stored;
  uint32_t read;
};

TEST(PdfiumBitmap, PixelsReadBackAsTheFormatHoldsThem) {
  const PixelCase cases[] = {
      {fmt::k1bpp, 0xFFC0C0C0, 0xFFFFFFFF},     {fmt::k1bpp, 0xFF202020, 0xFF000000},
      {fmt::k1bppMask, 0x80000000, 0xFF000000}, {fmt::k1bppMask, 0x7F000000, 0x00000000},
      {fmt::k8bpp, 0xFF646464, 0xFF646464},     {fmt::k8bpp, 0xFFFF0000, 0xFF4C4C4C},
      {fmt::k8bppMask, 0x9A123456, 0x9A000000}, {fmt::k8bppAlpha, 0x40808080, 0x40808080},
      {fmt::kRgb, 0x80123456, 0xFF123456},      {fmt::kRgb32, 0x00ABCDEF, 0xFFABCDEF},
      {fmt::kRgba, 0x33123456, 0x33123456},     {fmt::kArgb, 0x33123456, 0x33123456},
      {fmt::kCmyk, 0xFFFF0000, 0xFFFF0000},     {fmt::kCmyk, 0xFF808080, 0xFF808080},
  };
  for (const auto& c : cases) {
    auto bitmap = CPdfiumBitmap::Create(9, 2, c.format);
    ASSERT_NE(bitmap, nullptr);
    bitmap->SetPixelARGB(8, 1, c.stored);
    EXPECT_EQ(bitmap->GetPixelARGB(8, 1), c.read) << std::hex << c.format << " " << c.stored;
    bitmap->Clear(c.stored);
    EXPECT_EQ(bitmap->GetPixelARGB(0, 0), c.read) << std::hex << c.format;
    EXPECT_EQ(bitmap->GetPixelARGB(5, 1), c.read) << std::hex << c.format;
  }
  auto bitmap = CPdfiumBitmap::Create(2, 2, fmt::kRgb);
  EXPECT_EQ(bitmap->GetPixelARGB(2, 0), 0u);
  EXPECT_EQ(bitmap->GetPixelARGB(-1, 0), 0u);
}

TEST(PdfiumBitmap, PaletteChoosesTheNearestEntry) {
  auto bitmap = CPdfiumBitmap::Create(4, 1, fmt::k8bpp);
  ASSERT_TRUE(bitmap->SetPalette({0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
  bitmap->SetPixelARGB(0, 0, 0xFFF01010);
  bitmap->SetPixelARGB(1, 0, 0xFF1010E0);
  EXPECT_EQ(bitmap->GetScanline(0)[0], 1);
  EXPECT_EQ(bitmap->GetScanline(0)[1], 3);
  EXPECT_EQ(bitmap->GetPixelARGB(1, 0), 0xFF0000FFu);
  // Indices past the palette read as the default grey.
  bitmap->GetScanline(0)[2] = 200;
  EXPECT_EQ(bitmap->GetPixelARGB(2, 0), 0xFFC8C8C8u);
  EXPECT_FALSE(CPdfiumBitmap::Create(1, 1, fmt::kRgb)->SetPalette({0xFF000000}));
}

TEST(PdfiumBitmap, CloneCopiesPixelsPaletteAndAlpha) {
  auto bitmap = CPdfiumBitmap::Create(10, 4, fmt::kRgba);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) bitmap->SetPixelARGB(x, y, 0x01000000u * (x * 20 + y) + x * 0x10101);
  auto clone = bitmap->Clone();
  ASSERT_NE(clone, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(clone->GetPixelARGB(x, y), bitmap->GetPixelARGB(x, y));
  auto part = bitmap->CloneRect(7, 2, 10, 10);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetWidth(), 3);
  EXPECT_EQ(part->GetHeight(), 2);
  EXPECT_EQ(part->GetPixelARGB(0, 0), bitmap->GetPixelARGB(7, 2));
  EXPECT_EQ(bitmap->CloneRect(10, 0, 2, 2), nullptr);

  auto bits = CPdfiumBitmap::Create(20, 1, fmt::k1bpp);
  bits->SetPalette({0xFFFF0000, 0xFF00FF00});
  for (int x = 0; x < 20; x += 3) bits->SetPixelARGB(x, 0, 0xFF00FF00);
  auto bitPart = bits->CloneRect(3, 0, 9, 1);
  for (int x = 0; x < 9; ++x) EXPECT_EQ(bitPart->GetPixelARGB(x, 0), bits->GetPixelARGB(x + 3, 0)) << x;
}

TEST(PdfiumBitmap, ConvertFormatKeepsColoursAndAlphaWhereBothHoldThem) {
  auto paletted = CPdfiumBitmap::Create(3, 1, fmt::k8bpp);
  paletted->SetPalette({0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
  for (int x = 0; x < 3; ++x) paletted->GetScanline(0)[x] = static_cast<uint8_t>(x);
  ASSERT_TRUE(paletted->ConvertFormat(fmt::kRgb));
  EXPECT_EQ(paletted->GetFormat(), fmt::kRgb);
  EXPECT_EQ(paletted->GetPixelARGB(0, 0), 0xFFFF0000u);
  EXPECT_EQ(paletted->GetPixelARGB(2, 0), 0xFF0000FFu);

  auto argb = CPdfiumBitmap::Create(2, 1, fmt::kArgb);
  argb->SetPixelARGB(0, 0, 0x80FF8040);
  ASSERT_TRUE(argb->ConvertFormat(fmt::kRgba));
  EXPECT_EQ(argb->GetPixelARGB(0, 0), 0x80FF8040u);
  ASSERT_TRUE(argb->ConvertFormat(fmt::kRgb32));
  EXPECT_EQ(argb->GetPixelARGB(0, 0), 0xFFFF8040u);
  ASSERT_TRUE(argb->ConvertFormat(fmt::k8bpp));
  EXPECT_EQ(argb->GetPixelARGB(0, 0), 0xFF9E9E9Eu);  // (299*255 + 587*128 + 114*64) / 1000 = 158
  ASSERT_TRUE(argb->ConvertFormat(fmt::k1bpp));
  EXPECT_EQ(argb->GetPixelARGB(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(argb->GetPixelARGB(1, 0), 0xFF000000u);

  auto mask = CPdfiumBitmap::Create(2, 1, fmt::k8bppMask);
  mask->SetPixelARGB(0, 0, 0xC0000000);
  ASSERT_TRUE(mask->ConvertFormat(fmt::kRgb));
  EXPECT_EQ(mask->GetPixelARGB(0, 0), 0xFFC0C0C0u);

  auto cmyk = CPdfiumBitmap::Create(1, 1, fmt::kCmyk);
  uint8_t* p = cmyk->GetScanline(0);
  p[0] = 0;
  p[1] = 255;
  p[2] = 255;
  p[3] = 0;
  ASSERT_TRUE(cmyk->ConvertFormat(fmt::kRgb));
  EXPECT_EQ(cmyk->GetPixelARGB(0, 0), 0xFFFF0000u);
  EXPECT_FALSE(cmyk->ConvertFormat(0x777));
}

TEST(PdfiumBitmap, ConvertFormatOnAnExternalBufferReusesItWhenRowsFit) {
  std::vector<uint8_t> pixels(2 * 8, 0x55);
  auto bitmap = CPdfiumBitmap::Create(2, 2, fmt::kRgb32, pixels.data());
  ASSERT_TRUE(bitmap->ConvertFormat(fmt::kRgb));
  EXPECT_TRUE(bitmap->IsExternal());
  EXPECT_EQ(bitmap->GetPixelARGB(1, 1), 0xFF555555u);
  ASSERT_TRUE(bitmap->ConvertFormat(fmt::kCmyk));  // still fits 8 bytes a row
  EXPECT_TRUE(bitmap->IsExternal());
}

TEST(PdfiumBitmap, SetAlphaMaskAddsAlphaAndFitsTheMaskSize) {
  auto bitmap = CPdfiumBitmap::Create(4, 4, fmt::kRgb32);
  bitmap->Clear(0xFF336699);
  auto mask = CPdfiumBitmap::Create(2, 2, fmt::k8bppMask);
  mask->Clear(0x80000000);
  ASSERT_TRUE(bitmap->SetAlphaMask(mask.get()));
  EXPECT_EQ(bitmap->GetFormat(), fmt::kArgb);
  EXPECT_EQ(bitmap->GetPixelARGB(3, 3), 0x80336699u);

  auto gray = CPdfiumBitmap::Create(4, 4, fmt::k8bpp);
  ASSERT_TRUE(gray->SetAlphaMask(mask.get()));
  EXPECT_EQ(gray->GetFormat(), fmt::k8bppAlpha);
  EXPECT_EQ(gray->GetPixelARGB(1, 2) >> 24, 0x80u);
  ASSERT_TRUE(gray->SetAlphaMask(nullptr));
  EXPECT_EQ(gray->GetPixelARGB(1, 2) >> 24, 0xFFu);

  auto notAMask = CPdfiumBitmap::Create(4, 4, fmt::kRgb);
  EXPECT_FALSE(bitmap->SetAlphaMask(notAMask.get()));
  EXPECT_FALSE(CPdfiumBitmap::Create(4, 4, fmt::kCmyk)->SetAlphaMask(mask.get()));
  EXPECT_FALSE(CPdfiumBitmap::Create(4, 4, fmt::k8bppMask)->SetAlphaMask(mask.get()));
}

// A 4x4 checkerboard of black and white pixels.
std::unique_ptr<CPdfiumBitmap> Checkerboard(uint32_t format) {
  auto bitmap = CPdfiumBitmap::Create(4, 4, format);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) bitmap->SetPixelARGB(x, y, ((x + y) % 2) ? 0xFFFFFFFF : 0xFF000000);
  return bitmap;
}

uint8_t Gray(const CPdfiumBitmap& b, int x, int y) { return b.GetPixelARGB(x, y) & 0xFF; }

TEST(PdfiumBitmap, StretchFlagsOnACheckerboard) {
  auto board = Checkerboard(fmt::kRgb);
  // Subsampling to double size repeats each pixel exactly.
  auto nearest = board->StretchTo(8, 8, pdfium_stretch::kSubsample);
  ASSERT_NE(nearest, nullptr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(nearest->GetPixelARGB(x, y), board->GetPixelARGB(x / 2, y / 2));
  // Halving with the area filter averages each 2x2 block (half white).
  auto half = board->StretchTo(2, 2, pdfium_stretch::kDefault);
  ASSERT_NE(half, nullptr);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_NEAR(Gray(*half, x, y), 128, 1);
  // The widened bilinear filter blurs towards the mean as well.
  auto halfBilinear = board->StretchTo(2, 2, pdfium_stretch::kBilinear);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_NEAR(Gray(*halfBilinear, x, y), 128, 16);
  // Subsampling to half size keeps single pixels: pure black or white.
  auto skipped = board->StretchTo(2, 2, pdfium_stretch::kSubsample);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_TRUE(Gray(*skipped, x, y) == 0 || Gray(*skipped, x, y) == 255);
  // Upscaling a black-to-white step: bilinear ramps linearly, bicubic is
  // steeper (it overshoots, clamped), so just past the middle it is whiter.
  auto step = CPdfiumBitmap::Create(4, 1, fmt::k8bpp);
  step->Clear(0xFF000000);
  step->SetPixelARGB(2, 0, 0xFFFFFFFF);
  step->SetPixelARGB(3, 0, 0xFFFFFFFF);
  auto bilinear = step->StretchTo(16, 1, pdfium_stretch::kBilinear);
  auto bicubic = step->StretchTo(16, 1, pdfium_stretch::kBicubic);
  ASSERT_NE(bilinear, nullptr);
  ASSERT_NE(bicubic, nullptr);
  EXPECT_EQ(Gray(*bilinear, 0, 0), 0);
  EXPECT_EQ(Gray(*bilinear, 15, 0), 255);
  EXPECT_GT(Gray(*bilinear, 8, 0), 100);
  EXPECT_LT(Gray(*bilinear, 8, 0), 200);
  EXPECT_GT(Gray(*bicubic, 9, 0), Gray(*bilinear, 9, 0));
  EXPECT_LT(Gray(*bicubic, 6, 0), Gray(*bilinear, 6, 0));
  EXPECT_EQ(board->StretchTo(0, 3, 0), nullptr);
}

TEST(PdfiumBitmap, StretchOutputFormats) {
  struct Case {
    uint32_t format;
    uint32_t flags;
    uint32_t expected;
  } cases[] = {
      {fmt::k1bpp, pdfium_stretch::kSubsample, fmt::k1bpp},  {fmt::k1bpp, pdfium_stretch::kBilinear, fmt::k8bpp},
      {fmt::k1bppMask, pdfium_stretch::kBicubic, fmt::k8bppMask}, {fmt::kArgb, 0, fmt::kArgb},
      {fmt::kRgba, pdfium_stretch::kBilinear, fmt::kRgba},  {fmt::kCmyk, pdfium_stretch::kBicubic, fmt::kCmyk},
  };
  for (const auto& c : cases) {
    auto stretched = Checkerboard(c.format)->StretchTo(3, 5, c.flags);
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(stretched->GetFormat(), c.expected) << std::hex << c.format;
    EXPECT_EQ(stretched->GetWidth(), 3);
    EXPECT_EQ(stretched->GetHeight(), 5);
  }
  auto colours = CPdfiumBitmap::Create(2, 1, fmt::k8bpp);
  colours->SetPalette({0xFFFF0000, 0xFF0000FF});
  colours->GetScanline(0)[1] = 1;
  auto rgb = colours->StretchTo(4, 1, pdfium_stretch::kBilinear);
  EXPECT_EQ(rgb->GetFormat(), fmt::kRgb);
  EXPECT_EQ(rgb->GetPixelARGB(0, 0), 0xFFFF0000u);
  EXPECT_EQ(rgb->GetPixelARGB(3, 0), 0xFF0000FFu);
}

TEST(PdfiumBitmap, StretchKeepsUnpremultipliedColourUnderLowAlpha) {
  // Interpolating alpha must not darken the colour of translucent pixels.
  auto bitmap = CPdfiumBitmap::Create(2, 1, fmt::kArgb);
  bitmap->SetPixelARGB(0, 0, 0x20FF0000);
  bitmap->SetPixelARGB(1, 0, 0x00000000);
  auto stretched = bitmap->StretchTo(4, 1, pdfium_stretch::kBilinear);
  const uint32_t p = stretched->GetPixelARGB(1, 0);
  EXPECT_GT(p >> 24, 0u);
  EXPECT_EQ((p >> 16) & 0xFF, 0xFFu);
}

}  // namespace
