#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <cstring>

#include "platform/pdf/codec/dct_decoder.h"
#include "platform/pdf/codec/jpeg_encoder.h"
#include "tests/platform/pdf/codec/image_oracle.h"
#include "tests/platform/pdf/codec/test_images.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::GradientPattern;
using vantrel::testing::MaxSampleDifference;

// Progressive JPEG of an RGB picture, written with libjpeg directly: the
// library's own encoder writes baseline only.
std::vector<uint8_t> ProgressiveJpeg(const std::vector<uint8_t>& rgb, int w, int h) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buf, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(cinfo.next_scanline) * w * 3]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> out(buf, buf + size);
  jpeg_destroy_compress(&cinfo);
  free(buf);
  return out;
}

// Offset of the first marker `code` (FF code) in JPEG data, or 0.
size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t code) {
  for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
  }
  return 0;
}

struct CorpusJpeg {
  const char* file;
  int components;
};

class DctCorpus : public ::testing::TestWithParam<CorpusJpeg> {};

TEST_P(DctCorpus, AgreesWithPdfimages) {
  const std::string pdf = vantrel::testing::CorpusPath(GetParam().file);
  const vantrel::testing::ListedImage listed = vantrel::testing::FindListedImage(pdf, "jpeg");
  ASSERT_GT(listed.object, 0);
  const std::vector<uint8_t> raw = vantrel::testing::EncodedImageData(pdf, listed.object);

  CPdfiumJpegInfo info;
  ASSERT_TRUE(PdfiumReadJpegHeader(raw.data(), raw.size(), &info));
  const std::string dict = vantrel::testing::ObjectText(pdf, listed.object);
  EXPECT_EQ(info.width, vantrel::testing::DictInt(dict, "Width", -1));
  EXPECT_EQ(info.height, vantrel::testing::DictInt(dict, "Height", -1));
  EXPECT_EQ(info.components, GetParam().components);
  EXPECT_EQ(info.bits_per_component, 8);

  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeDct(raw.data(), raw.size(), {}, &img));
  EXPECT_FALSE(img.damaged);
  const vantrel::testing::Picture ref = vantrel::testing::PdfimagesPicture(pdf, listed.num);
  ASSERT_EQ(img.width, ref.width);
  ASSERT_EQ(img.height, ref.height);
  ASSERT_EQ(img.components, ref.channels);
  const size_t row = size_t(ref.width) * ref.channels;
  EXPECT_LE(MaxSampleDifference(img.pixels, img.stride, ref.pixels, row, row, ref.height), 2);
}

INSTANTIATE_TEST_SUITE_P(Files, DctCorpus,
                         ::testing::Values(CorpusJpeg{"scan-jpeg.pdf", 1}, CorpusJpeg{"rl-images.pdf", 3}));

TEST(JpegEncoder, GrayAndBgrRoundTrip) {
  const int w = 45, h = 31;
  std::vector<uint8_t> gray = vantrel::testing::SmoothPattern(w + 3, h, 1), jpeg;
  ASSERT_TRUE(PdfiumEncodeJpeg(gray.data(), w, h, w + 3, PdfiumJpegInput::kGray, 95, &jpeg));
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), {}, &img));
  EXPECT_EQ(img.components, 1);
  EXPECT_EQ(img.color, PdfiumColorHint::kGray);
  EXPECT_LE(MaxSampleDifference(gray, w + 3, img.pixels, img.stride, w, h), 4);

  // BGR in, RGB out: a pure blue-green-red stripe picture keeps its hues.
  std::vector<uint8_t> bgr(size_t(w) * 3 * h), rgb(bgr.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t r = (x < 15) ? 230 : 10, g = (x >= 15 && x < 30) ? 220 : 20, b = (x >= 30) ? 240 : 30;
      uint8_t* p = &bgr[(size_t(y) * w + x) * 3];
      p[0] = b, p[1] = g, p[2] = r;
      uint8_t* q = &rgb[(size_t(y) * w + x) * 3];
      q[0] = r, q[1] = g, q[2] = b;
    }
  }
  ASSERT_TRUE(PdfiumEncodeJpeg(bgr.data(), w, h, w * 3, PdfiumJpegInput::kBgr, 100, &jpeg));
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), {}, &img));
  EXPECT_EQ(img.color, PdfiumColorHint::kRgb);
  // Stripe edges ring; the stripes' inner columns must come back close.
  for (int y = 0; y < h; ++y) {
    for (int x : {5, 22, 40}) {
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(img.pixels[y * img.stride + x * 3 + c], rgb[(size_t(y) * w + x) * 3 + c], 8)
            << x << "," << y << " c" << c;
      }
    }
  }
  CPdfiumJpegInfo info;
  ASSERT_TRUE(PdfiumReadJpegHeader(jpeg.data(), jpeg.size(), &info));
  EXPECT_TRUE(info.color_transform);
  EXPECT_FALSE(info.adobe_marker);
}

TEST(JpegEncoder, CmykIsStoredTheAdobeWay) {
  const int w = 24, h = 16;
  std::vector<uint8_t> cmyk = vantrel::testing::SmoothPattern(w, h, 4), jpeg;
  ASSERT_TRUE(PdfiumEncodeJpeg(cmyk.data(), w, h, w * 4, PdfiumJpegInput::kCmyk, 100, &jpeg));
  CPdfiumJpegInfo info;
  ASSERT_TRUE(PdfiumReadJpegHeader(jpeg.data(), jpeg.size(), &info));
  EXPECT_EQ(info.components, 4);
  EXPECT_TRUE(info.adobe_marker);
  EXPECT_FALSE(info.color_transform);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), {}, &img));
  EXPECT_EQ(img.color, PdfiumColorHint::kCmyk);
  EXPECT_TRUE(img.adobe_inverted_cmyk);
  std::vector<uint8_t> restored(img.pixels.size());
  for (size_t i = 0; i < restored.size(); ++i) restored[i] = 255 - img.pixels[i];
  EXPECT_LE(MaxSampleDifference(cmyk, w * 4, restored, img.stride, w * 4, h), 4);

  // Poppler reads such a JPEG back to the input through Decode [1 0 1 0 1 0 1 0].
  const std::string pdf = vantrel::testing::WriteImagePdf(
      "cmyk.pdf",
      "/Width 24 /Height 16 /ColorSpace /DeviceCMYK /BitsPerComponent 8 /Filter /DCTDecode "
      "/Decode [1 0 1 0 1 0 1 0]",
      jpeg);
  const vantrel::testing::Picture shown = vantrel::testing::PdfimagesTiffPicture(pdf, 0);
  ASSERT_EQ(shown.channels, 4);
  ASSERT_EQ(shown.width, w);
  EXPECT_LE(MaxSampleDifference(cmyk, w * 4, shown.pixels, w * 4, w * 4, h), 4);
}

TEST(JpegEncoder, QualityTradesSize) {
  const int w = 96, h = 64;
  std::vector<uint8_t> gray = GradientPattern(w, h, 1, w), low, high, clamped;
  ASSERT_TRUE(PdfiumEncodeJpeg(gray.data(), w, h, w, PdfiumJpegInput::kGray, 10, &low));
  ASSERT_TRUE(PdfiumEncodeJpeg(gray.data(), w, h, w, PdfiumJpegInput::kGray, 95, &high));
  ASSERT_TRUE(PdfiumEncodeJpeg(gray.data(), w, h, w, PdfiumJpegInput::kGray, 500, &clamped));
  EXPECT_LT(low.size(), high.size());
  EXPECT_GE(clamped.size(), high.size());
}

TEST(JpegEncoder, RefusesBadArguments) {
  std::vector<uint8_t> px(16 * 16 * 4), out;
  EXPECT_FALSE(PdfiumEncodeJpeg(nullptr, 4, 4, 4, PdfiumJpegInput::kGray, 75, &out));
  EXPECT_FALSE(PdfiumEncodeJpeg(px.data(), 0, 4, 4, PdfiumJpegInput::kGray, 75, &out));
  EXPECT_FALSE(PdfiumEncodeJpeg(px.data(), 4, 4, 11, PdfiumJpegInput::kBgr, 75, &out));
  EXPECT_FALSE(PdfiumEncodeJpeg(px.data(), 70000, 1, 70000, PdfiumJpegInput::kGray, 75, &out));
  EXPECT_TRUE(out.empty());
}

TEST(DctDecoder, DecodesProgressiveData) {
  const int w = 50, h = 40;
  std::vector<uint8_t> rgb = vantrel::testing::SmoothPattern(w, h, 3);
  const std::vector<uint8_t> jpeg = ProgressiveJpeg(rgb, w, h);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), {}, &img));
  EXPECT_FALSE(img.damaged);
  EXPECT_LE(MaxSampleDifference(rgb, w * 3, img.pixels, img.stride, w * 3, h), 8);
}

TEST(DctDecoder, ColorTransformZeroKeepsStoredSamples) {
  // Without JFIF and Adobe markers the decoder follows ColorTransform.
  const int w = 16, h = 16;
  std::vector<uint8_t> bgr(w * h * 3);
  for (size_t i = 0; i < bgr.size(); i += 3) bgr[i + 2] = 255;  // pure red
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(PdfiumEncodeJpeg(bgr.data(), w, h, w * 3, PdfiumJpegInput::kBgr, 100, &jpeg));
  const size_t app0 = FindMarker(jpeg, 0xE0);
  ASSERT_EQ(app0, 2u);
  jpeg.erase(jpeg.begin() + 2, jpeg.begin() + 4 + (jpeg[4] << 8 | jpeg[5]));

  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), {}, &img));
  EXPECT_NEAR(img.pixels[0], 255, 3);
  CPdfiumDctOptions keep;
  keep.color_transform = 0;
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), keep, &img));
  EXPECT_NEAR(img.pixels[0], 76, 3);  // the luma of pure red, read as if it were R
}

TEST(DctDecoder, SkipsBytesBeforeTheStartOfImage) {
  std::vector<uint8_t> gray = vantrel::testing::SmoothPattern(8, 8, 1), jpeg;
  ASSERT_TRUE(PdfiumEncodeJpeg(gray.data(), 8, 8, 8, PdfiumJpegInput::kGray, 90, &jpeg));
  jpeg.insert(jpeg.begin(), {'\r', '\n', 0xFF, 0x00});
  CPdfiumJpegInfo info;
  ASSERT_TRUE(PdfiumReadJpegHeader(jpeg.data(), jpeg.size(), &info));
  EXPECT_EQ(info.width, 8);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), {}, &img));
  EXPECT_LE(MaxSampleDifference(gray, 8, img.pixels, img.stride, 8, 8), 4);
}

TEST(DctDecoder, RefusesAnImageBombBeforeDecoding) {
  std::vector<uint8_t> gray(64, 0x40), jpeg;
  ASSERT_TRUE(PdfiumEncodeJpeg(gray.data(), 8, 8, 8, PdfiumJpegInput::kGray, 75, &jpeg));
  const size_t sof = FindMarker(jpeg, 0xC0);
  ASSERT_NE(sof, 0u);
  // SOF0: marker, length(2), precision(1), height(2), width(2).
  // 65500 x 65500, the largest size libjpeg reads, is 4 GiB of gray samples.
  jpeg[sof + 5] = jpeg[sof + 7] = 0xFF;
  jpeg[sof + 6] = jpeg[sof + 8] = 0xDC;
  CPdfiumJpegInfo info;
  ASSERT_TRUE(PdfiumReadJpegHeader(jpeg.data(), jpeg.size(), &info));
  EXPECT_EQ(info.width, 65500);
  CPdfiumDecodedImage img;
  EXPECT_FALSE(PdfiumDecodeDct(jpeg.data(), jpeg.size(), {}, &img));
  EXPECT_TRUE(img.pixels.empty());
}

TEST(DctDecoder, TruncatedDataDecodesWhatItCan) {
  const int w = 64, h = 64;
  std::vector<uint8_t> gray = vantrel::testing::SmoothPattern(w, h, 1), jpeg;
  ASSERT_TRUE(PdfiumEncodeJpeg(gray.data(), w, h, w, PdfiumJpegInput::kGray, 90, &jpeg));
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeDct(jpeg.data(), jpeg.size() * 2 / 3, {}, &img));
  EXPECT_TRUE(img.damaged);
  EXPECT_EQ(img.height, h);
  EXPECT_LE(MaxSampleDifference(gray, w, img.pixels, img.stride, w, 8), 4);  // the top rows arrived

  // Every cut, and every single flipped byte of the header region, ends cleanly.
  for (size_t cut = 0; cut < jpeg.size(); cut += 7) {
    CPdfiumDecodedImage part;
    if (PdfiumDecodeDct(jpeg.data(), cut, {}, &part)) {
      EXPECT_EQ(part.pixels.size(), part.stride * part.height);
    }
  }
  for (size_t at = 0; at < std::min<size_t>(jpeg.size(), 400); ++at) {
    std::vector<uint8_t> bad = jpeg;
    bad[at] ^= 0x5A;
    CPdfiumDecodedImage part;
    if (PdfiumDecodeDct(bad.data(), bad.size(), {}, &part)) {
      EXPECT_EQ(part.pixels.size(), part.stride * part.height);
    }
  }
  const uint8_t junk[] = "definitely not a JPEG stream";
  EXPECT_FALSE(PdfiumDecodeDct(junk, sizeof junk, {}, &img));
  CPdfiumJpegInfo info;
  EXPECT_FALSE(PdfiumReadJpegHeader(junk, sizeof junk, &info));
}

}  // namespace
