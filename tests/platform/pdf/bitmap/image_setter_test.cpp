// Rebuilding images from bitmaps and JPEG data: what is stored reads back
// through the loader as the pixels that were given.

#include <gtest/gtest.h>

#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/bitmap/pdfium_image_setter.h"
#include "platform/pdf/codec/jpeg_encoder.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"

namespace fmt = pdfium_bitmap_format;

namespace {

class ImageSetter : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.CreateNewDoc();
    const uint32_t number = document_.AddIndirectObject(std::make_unique<CPdfiumStream>());
    stream_ = document_.GetIndirectObject(number)->AsStream();
    image_ = std::make_unique<CPdfiumImage>(&document_, stream_);
  }

  CPdfiumDocument document_;
  CPdfiumStream* stream_ = nullptr;
  std::unique_ptr<CPdfiumImage> image_;
};

// A bitmap of `format` with a few different pixels.
std::unique_ptr<CPdfiumBitmap> Sample(uint32_t format, std::vector<uint32_t> palette = {}) {
  auto bitmap = CPdfiumBitmap::Create(5, 3, format);
  bitmap->SetPalette(std::move(palette));
  const uint32_t colours[] = {0xFF000000, 0xFFFFFFFF, 0x80FF0000, 0xFF00FF00, 0x400000FF};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) bitmap->SetPixelARGB(x, y, colours[(x + y) % 5]);
  return bitmap;
}

TEST_F(ImageSetter, BitmapsReadBackUnchanged) {
  const struct {
    uint32_t format;
    std::vector<uint32_t> palette;
  } cases[] = {
      {fmt::k1bpp, {}},  {fmt::k1bpp, {0xFFFFFFFF, 0xFF000000}}, {fmt::k1bpp, {0xFFFF0000, 0xFF0000FF}},
      {fmt::k8bpp, {}},  {fmt::k8bpp, {0xFF112233, 0xFF445566, 0xFFFFFFFF}}, {fmt::kRgb, {}},
      {fmt::kRgb32, {}}, {fmt::kCmyk, {}}, {fmt::k1bppMask, {}}, {fmt::k8bppMask, {}},
  };
  for (const auto& c : cases) {
    auto bitmap = Sample(c.format, c.palette);
    ASSERT_TRUE(PdfiumSetImage(image_.get(), *bitmap)) << std::hex << c.format;
    EXPECT_EQ(image_->GetPixelWidth(), 5u);
    EXPECT_EQ(image_->GetPixelHeight(), 3u);
    CPdfiumImageLoader loader;
    ASSERT_EQ(loader.Load(stream_), PdfiumImageLoadStatus::kDone) << std::hex << c.format;
    auto back = loader.DetachBitmap();
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        uint32_t expected = bitmap->GetPixelARGB(x, y);
        if (c.format == fmt::k8bppMask) {
          const uint32_t a = expected >> 24;
          expected = 0xFF000000u | a * 0x010101u;  // an 8-bit mask is stored as gray
        }
        EXPECT_EQ(back->GetPixelARGB(x, y), expected) << std::hex << c.format << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(ImageSetter, AlphaBecomesASoftMask) {
  auto bitmap = Sample(fmt::kArgb);
  ASSERT_TRUE(PdfiumSetImage(image_.get(), *bitmap));
  ASSERT_NE(stream_->GetDict()->GetStreamFor("SMask"), nullptr);
  CPdfiumImageLoader loader;
  ASSERT_EQ(loader.Load(stream_), PdfiumImageLoadStatus::kDone);
  auto colour = loader.DetachBitmap();
  auto mask = loader.DetachMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(colour->GetPixelARGB(2, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(mask->GetScanline(0)[2], 0x80);
  EXPECT_EQ(mask->GetScanline(0)[0], 0xFF);
}

TEST_F(ImageSetter, JpegDataIsStoredAsItIs) {
  CPdfiumCodecModule::RegisterModule();
  CPdfiumModuleManager platform{PdfiumStartOptions()};
  platform.Start();
  const struct {
    PdfiumJpegInput input;
    int bytes;
    const char* space;
    bool decode;
  } cases[] = {
      {PdfiumJpegInput::kGray, 1, "DeviceGray", false},
      {PdfiumJpegInput::kBgr, 3, "DeviceRGB", false},
      {PdfiumJpegInput::kCmyk, 4, "DeviceCMYK", true},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> pixels(static_cast<size_t>(16) * 8 * c.bytes, 0);
    for (int x = 0; x < 16 * 8; ++x) pixels[static_cast<size_t>(x) * c.bytes] = 200;  // some ink, no white
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(PdfiumEncodeJpeg(pixels.data(), 16, 8, 16 * c.bytes, c.input, 95, &jpeg));
    ASSERT_TRUE(PdfiumSetJpegImage(image_.get(), jpeg.data(), jpeg.size())) << c.space;
    const CPdfiumDictionary* dict = stream_->GetDict();
    EXPECT_EQ(dict->GetNameFor("Filter"), "DCTDecode");
    EXPECT_EQ(dict->GetNameFor("ColorSpace"), c.space);
    EXPECT_EQ(dict->GetIntegerFor("Width"), 16);
    EXPECT_EQ(dict->GetArrayFor("Decode") != nullptr, c.decode) << c.space;
    std::vector<uint8_t> raw;
    ASSERT_TRUE(stream_->GetRawData(&raw));
    EXPECT_EQ(raw, jpeg);
    // CMYK reads back as the ink it was given, through the Decode array.
    CPdfiumImageLoader loader;
    ASSERT_EQ(loader.Load(stream_), PdfiumImageLoadStatus::kDone);
    auto back = loader.DetachBitmap();
    if (c.input == PdfiumJpegInput::kCmyk) {
      EXPECT_NEAR(static_cast<int>((back->GetPixelARGB(3, 3) >> 16) & 0xFF), 55, 4);
    }
  }
  const uint8_t notJpeg[] = {1, 2, 3, 4};
  EXPECT_FALSE(PdfiumSetJpegImage(image_.get(), notJpeg, sizeof notJpeg));
  EXPECT_FALSE(PdfiumSetImage(nullptr, *Sample(fmt::kRgb)));
}

// An inline image owns its stream: rebuilding it keeps that stream alive
// (the image is read back through it), instead of freeing it and going on
// with a dangling pointer.
TEST_F(ImageSetter, AnInlineImageKeepsItsOwnStreamWhenRebuilt) {
  auto owned = std::make_unique<CPdfiumStream>();
  CPdfiumImage inlineImage(&document_, std::move(owned));
  ASSERT_TRUE(inlineImage.IsInline());
  auto bitmap = Sample(fmt::kRgb);
  ASSERT_TRUE(PdfiumSetImage(&inlineImage, *bitmap));
  EXPECT_TRUE(inlineImage.IsInline());
  EXPECT_EQ(inlineImage.GetPixelWidth(), 5u);
  CPdfiumImageLoader loader;
  ASSERT_EQ(loader.Load(inlineImage.GetStream()), PdfiumImageLoadStatus::kDone);
  auto read = loader.DetachBitmap();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetWidth(), 5);
  // Pointing it at a document stream ends the ownership.
  inlineImage.SetStream(stream_);
  EXPECT_FALSE(inlineImage.IsInline());
}

}  // namespace
