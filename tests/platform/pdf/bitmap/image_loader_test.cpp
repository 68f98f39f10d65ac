// The decoded-bitmap loader on hand-made image streams: every output
// format, Decode arrays, masks of all kinds, inline-image abbreviations,
// short data and hostile sizes.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace fmt = pdfium_bitmap_format;

namespace {

class ImageLoaderTest : public ::testing::Test {
 protected:
  // A stream with the dictionary written as `dict` and `data`, stored as
  // given (filters in the dictionary apply).
  CPdfiumStream* Stream(uint32_t number, const std::string& dict, const std::vector<uint8_t>& data) {
    CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(dict.data()), dict.size());
    std::unique_ptr<CPdfiumObject> object = parser.GetObject(&list_);
    EXPECT_TRUE(object && object->IsDictionary()) << dict;
    std::unique_ptr<CPdfiumDictionary> owned(static_cast<CPdfiumDictionary*>(object.release()));
    auto stream = std::make_unique<CPdfiumStream>(std::move(owned));
    stream->SetData(data.data(), data.size(), true);
    CPdfiumStream* raw = stream.get();
    list_.InsertIndirectObject(number, std::move(stream));
    return raw;
  }

  struct Loaded {
    PdfiumImageLoadStatus status = PdfiumImageLoadStatus::kFailed;
    std::unique_ptr<CPdfiumBitmap> bitmap;
    std::unique_ptr<CPdfiumBitmap> mask;
    bool damaged = false;
  };
  Loaded Load(const CPdfiumStream* stream, const CPdfiumImageLoadOptions& options = {}) {
    CPdfiumImageLoader loader;
    Loaded out;
    out.status = loader.Load(stream, options);
    out.bitmap = loader.DetachBitmap();
    out.mask = loader.DetachMask();
    out.damaged = loader.IsDamaged();
    return out;
  }

  CPdfiumObjectList list_;
};

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  uLongf size = compressBound(data.size());
  std::vector<uint8_t> out(size);
  compress(out.data(), &size, data.data(), data.size());
  out.resize(size);
  return out;
}

struct FormatCase {
  const char* what;
  std::string dict;
  std::vector<uint8_t> data;
  uint32_t format;
  std::vector<uint32_t> pixels;  // the first pixels, as 0xAARRGGBB
};

TEST_F(ImageLoaderTest, OutputFormatsAndDecodedColours) {
  const FormatCase cases[] = {
      {"gray 8", "<< /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>", Bytes({0x00, 0x80}),
       fmt::k8bpp, {0xFF000000, 0xFF808080}},
      {"gray 1", "<< /Width 3 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 1 >>", Bytes({0xA0}), fmt::k1bpp,
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
      {"gray 1 inverted", "<< /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 1 /Decode [1 0] >>",
       Bytes({0x80}), fmt::k1bpp, {0xFF000000, 0xFFFFFFFF}},
      {"gray 4", "<< /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 4 >>", Bytes({0x0F}), fmt::k8bpp,
       {0xFF000000, 0xFFFFFFFF}},
      {"gray 16", "<< /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 16 >>", Bytes({0x80, 0x00}),
       fmt::k8bpp, {0xFF808080}},
      {"rgb 8", "<< /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>",
       Bytes({255, 0, 0, 0, 0, 255}), fmt::kRgb, {0xFFFF0000, 0xFF0000FF}},
      {"rgb 16", "<< /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 16 >>",
       Bytes({0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}), fmt::kRgb, {0xFFFF8000}},
      {"rgb decode", "<< /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Decode [1 0 0 1 0 1] >>",
       Bytes({255, 255, 0}), fmt::kRgb, {0xFF00FF00}},
      {"cmyk", "<< /Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8 >>", Bytes({0, 255, 255, 0}),
       fmt::kRgb, {0xFFFF0000}},
      {"indexed 2", "<< /Width 2 /Height 1 /ColorSpace [/Indexed /DeviceRGB 3 <FF000000FF000000FFFFFFFF>] "
                    "/BitsPerComponent 2 >>",
       Bytes({0x1B}), fmt::k8bpp, {0xFFFF0000, 0xFF00FF00}},
      {"separation", "<< /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace [/Separation /Spot /DeviceRGB "
                     "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>] >>",
       Bytes({0, 255}), fmt::k8bpp, {0xFFFFFFFF, 0xFFFF0000}},
      {"inline abbreviations", "<< /W 2 /H 1 /CS /G /BPC 8 /D [1 0] >>", Bytes({0x00, 0xFF}), fmt::k8bpp,
       {0xFFFFFFFF, 0xFF000000}},
  };
  uint32_t number = 1;
  for (const FormatCase& c : cases) {
    Loaded loaded = Load(Stream(number++, c.dict, c.data));
    ASSERT_EQ(loaded.status, PdfiumImageLoadStatus::kDone) << c.what;
    ASSERT_NE(loaded.bitmap, nullptr) << c.what;
    EXPECT_EQ(loaded.bitmap->GetFormat(), c.format) << c.what;
    for (size_t i = 0; i < c.pixels.size(); ++i)
      EXPECT_EQ(loaded.bitmap->GetPixelARGB(static_cast<int>(i), 0), c.pixels[i]) << c.what << " pixel " << i;
    EXPECT_EQ(loaded.mask, nullptr) << c.what;
  }
}

TEST_F(ImageLoaderTest, CmykStaysCmykOnRequest) {
  CPdfiumImageLoadOptions options;
  options.cmyk = true;
  Loaded loaded =
      Load(Stream(1, "<< /Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8 >>", Bytes({10, 20, 30, 40})),
           options);
  ASSERT_NE(loaded.bitmap, nullptr);
  EXPECT_EQ(loaded.bitmap->GetFormat(), fmt::kCmyk);
  EXPECT_EQ(loaded.bitmap->GetScanline(0)[3], 40);
}

TEST_F(ImageLoaderTest, ImageMasksGiveCoverage) {
  // A sample of 0 paints with the default Decode, a sample of 1 with [1 0].
  Loaded plain = Load(Stream(1, "<< /Width 2 /Height 1 /ImageMask true >>", Bytes({0x80})));
  ASSERT_NE(plain.bitmap, nullptr);
  EXPECT_EQ(plain.bitmap->GetFormat(), fmt::k1bppMask);
  EXPECT_EQ(plain.bitmap->GetPixelARGB(0, 0), 0u);
  EXPECT_EQ(plain.bitmap->GetPixelARGB(1, 0), 0xFF000000u);
  Loaded inverted = Load(Stream(2, "<< /W 2 /H 1 /IM true /D [1 0] >>", Bytes({0x80})));
  ASSERT_NE(inverted.bitmap, nullptr);
  EXPECT_EQ(inverted.bitmap->GetPixelARGB(0, 0), 0xFF000000u);
  EXPECT_EQ(inverted.bitmap->GetPixelARGB(1, 0), 0u);
}

TEST_F(ImageLoaderTest, MasksBecomeEightBitAlpha) {
  // Colour key: samples within [100 200] on the one component vanish.
  Loaded keyed = Load(Stream(1, "<< /Width 3 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Mask [100 200] >>",
                             Bytes({50, 150, 250})));
  ASSERT_NE(keyed.mask, nullptr);
  EXPECT_EQ(keyed.mask->GetFormat(), fmt::k8bppMask);
  EXPECT_EQ(keyed.mask->GetScanline(0)[0], 255);
  EXPECT_EQ(keyed.mask->GetScanline(0)[1], 0);
  EXPECT_EQ(keyed.mask->GetScanline(0)[2], 255);

  // A soft mask of its own size.
  Stream(10, "<< /Width 4 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>", Bytes({0, 85, 170, 255}));
  Loaded soft = Load(Stream(2, "<< /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 10 0 R >>",
                            Bytes({255, 0, 0, 0, 255, 0})));
  ASSERT_NE(soft.mask, nullptr);
  EXPECT_EQ(soft.mask->GetWidth(), 4);
  EXPECT_EQ(soft.mask->GetScanline(0)[1], 85);

  // A stencil mask: painted samples (0) show the image.
  Stream(11, "<< /Width 2 /Height 1 /ImageMask true >>", Bytes({0x40}));
  Loaded stencil = Load(Stream(3, "<< /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Mask 11 0 R >>",
                               Bytes({1, 2})));
  ASSERT_NE(stencil.mask, nullptr);
  EXPECT_EQ(stencil.mask->GetScanline(0)[0], 255);
  EXPECT_EQ(stencil.mask->GetScanline(0)[1], 0);

  // Masks can be left alone.
  CPdfiumImageLoadOptions options;
  options.ignoreMasks = true;
  EXPECT_EQ(Load(list_.GetIndirectObject(2)->AsStream(), options).mask, nullptr);
}

TEST_F(ImageLoaderTest, MatteIsTakenOutOfTheColours) {
  // Colours premultiplied with a white matte: c' = m + a (c - m). With
  // a = 0.5 and c = black, c' = 0.5.
  Stream(10, "<< /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Matte [1 1 1] >>", Bytes({128}));
  Loaded loaded = Load(Stream(1, "<< /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 10 0 R >>",
                              Bytes({128, 128, 128})));
  ASSERT_NE(loaded.bitmap, nullptr);
  EXPECT_LE(loaded.bitmap->GetPixelARGB(0, 0) & 0xFF, 2u);
}

TEST_F(ImageLoaderTest, ShortDataIsPaddedAndFlagged) {
  Loaded loaded =
      Load(Stream(1, "<< /Width 4 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode >>",
                  Deflate(Bytes({200, 200, 200, 200, 200}))));
  ASSERT_EQ(loaded.status, PdfiumImageLoadStatus::kDone);
  EXPECT_TRUE(loaded.damaged);
  EXPECT_EQ(loaded.bitmap->GetHeight(), 4);
  EXPECT_EQ(loaded.bitmap->GetPixelARGB(0, 1), 0xFFC8C8C8u);
  EXPECT_EQ(loaded.bitmap->GetPixelARGB(3, 3), 0xFF000000u);
}

TEST_F(ImageLoaderTest, RefusesWhatCannotBeAnImage) {
  const char* dicts[] = {
      "<< /Width 0 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>",
      "<< /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 3 >>",
      "<< /Width 1 /Height 1 /BitsPerComponent 8 >>",                        // no colour space
      "<< /Width 1 /Height 1 /ColorSpace /Pattern /BitsPerComponent 8 >>",
      "<< /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /NoSuchFilter >>",
      "<< /Width 2000000 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>",
      "<< /Width 100000 /Height 100000 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>",  // 30 GB
  };
  uint32_t number = 1;
  for (const char* dict : dicts) {
    CPdfiumImageLoader loader;
    EXPECT_EQ(loader.Start(Stream(number++, dict, Bytes({0, 0, 0}))), PdfiumImageLoadStatus::kFailed) << dict;
  }
  CPdfiumImageLoader loader;
  EXPECT_EQ(loader.Start(nullptr), PdfiumImageLoadStatus::kFailed);
}

TEST_F(ImageLoaderTest, FlateBombStopsAtTheImageSize) {
  // 256 MiB of zeros behind a 10 x 10 image: decoding stops at its size.
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<uint8_t> zeros(1 << 20, 0), packed;
  std::vector<uint8_t> chunk(1 << 16);
  for (int i = 0; i < 256; ++i) {
    z.next_in = zeros.data();
    z.avail_in = static_cast<uInt>(zeros.size());
    do {
      z.next_out = chunk.data();
      z.avail_out = static_cast<uInt>(chunk.size());
      deflate(&z, i == 255 ? Z_FINISH : Z_NO_FLUSH);
      packed.insert(packed.end(), chunk.data(), chunk.data() + chunk.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  Loaded loaded = Load(
      Stream(1, "<< /Width 10 /Height 10 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode >>", packed));
  ASSERT_EQ(loaded.status, PdfiumImageLoadStatus::kDone);
  EXPECT_EQ(loaded.bitmap->GetWidth(), 10);
  // Decoding was cut at the image's bytes plus the slack, so the image
  // counts as damaged; inflated whole it would have decoded cleanly.
  EXPECT_TRUE(loaded.damaged);
}

TEST_F(ImageLoaderTest, ContinuePausesBetweenImageAndMask) {
  struct AlwaysPause : IPdfiumPause {
    bool NeedToPauseNow() override { return true; }
  } pause;
  Stream(10, "<< /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>", Bytes({7}));
  CPdfiumStream* image =
      Stream(1, "<< /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /SMask 10 0 R >>", Bytes({1}));
  CPdfiumImageLoader loader;
  ASSERT_EQ(loader.Start(image), PdfiumImageLoadStatus::kToBeContinued);
  EXPECT_EQ(loader.Continue(&pause), PdfiumImageLoadStatus::kToBeContinued);
  EXPECT_EQ(loader.Continue(&pause), PdfiumImageLoadStatus::kDone);
  EXPECT_NE(loader.DetachBitmap(), nullptr);
  auto mask = loader.DetachMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->GetScanline(0)[0], 7);
}

}  // namespace
