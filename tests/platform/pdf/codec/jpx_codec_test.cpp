#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/pdf/codec/jpx_decoder.h"
#include "platform/pdf/codec/jpx_encoder.h"
#include "tests/platform/pdf/codec/image_oracle.h"
#include "tests/platform/pdf/codec/test_images.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;

using vantrel::testing::GradientPattern;
using vantrel::testing::MaxSampleDifference;

// Finds a JP2 box of the given type at the top level; returns its payload offset or 0.
size_t FindBox(const std::vector<uint8_t>& file, const char* type, size_t begin, size_t end) {
  size_t at = begin;
  while (at + 8 <= end) {
    const uint32_t len = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
                         uint32_t(file[at + 2]) << 8 | file[at + 3];
    if (std::memcmp(&file[at + 4], type, 4) == 0) return at + 8;
    if (len < 8) return 0;
    at += len;
  }
  return 0;
}

struct JpxCase {
  int components;
  PdfiumColorHint hint;
  int enumcs;  // colour box's enumerated colour space
};

class JpxRoundTrip : public ::testing::TestWithParam<JpxCase> {};

TEST_P(JpxRoundTrip, LosslessIsExactAndCarriesTheColourBox) {
  const JpxCase c = GetParam();
  const int w = 37, h = 23, stride = w * c.components + 5;
  std::vector<uint8_t> px = GradientPattern(w, h, c.components, stride);
  std::vector<uint8_t> jp2;
  ASSERT_TRUE(PdfiumEncodeJpx(px.data(), w, h, c.components, stride, true, 0, &jp2));

  // jp2h > colr: method 1 (enumerated), then the 4-byte colour space number.
  const size_t jp2h = FindBox(jp2, "jp2h", 0, jp2.size());
  ASSERT_NE(jp2h, 0u);
  const size_t colr = FindBox(jp2, "colr", jp2h, jp2.size());
  ASSERT_NE(colr, 0u);
  EXPECT_EQ(jp2[colr], 1);
  EXPECT_EQ(int(jp2[colr + 3]) << 24 | int(jp2[colr + 4]) << 16 | int(jp2[colr + 5]) << 8 | jp2[colr + 6],
            c.enumcs);

  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJpx(jp2.data(), jp2.size(), {}, &img));
  EXPECT_EQ(img.width, w);
  EXPECT_EQ(img.height, h);
  EXPECT_EQ(img.components, c.components);
  EXPECT_EQ(img.bits_per_component, 8);
  EXPECT_EQ(img.color, c.hint);
  EXPECT_EQ(MaxSampleDifference(px, stride, img.pixels, int(img.stride), w * c.components, h), 0);

  CPdfiumJpxInfo info;
  ASSERT_TRUE(PdfiumReadJpxHeader(jp2.data(), jp2.size(), &info));
  EXPECT_EQ(info.width, w);
  EXPECT_EQ(info.height, h);
  EXPECT_EQ(info.components, c.components);
  EXPECT_EQ(info.bits_per_component, 8);
}

TEST_P(JpxRoundTrip, LossyStaysCloseAndShrinksWithQuality) {
  const JpxCase c = GetParam();
  const int w = 64, h = 48, stride = w * c.components;
  std::vector<uint8_t> px = GradientPattern(w, h, c.components, stride);
  std::vector<uint8_t> high, low;
  ASSERT_TRUE(PdfiumEncodeJpx(px.data(), w, h, c.components, stride, false, 100, &high));
  ASSERT_TRUE(PdfiumEncodeJpx(px.data(), w, h, c.components, stride, false, 1, &low));
  EXPECT_LT(low.size(), high.size());
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJpx(high.data(), high.size(), {}, &img));
  EXPECT_LE(MaxSampleDifference(px, stride, img.pixels, int(img.stride), w * c.components, h), 12);
}

INSTANTIATE_TEST_SUITE_P(Components, JpxRoundTrip,
                         ::testing::Values(JpxCase{1, PdfiumColorHint::kGray, 17},
                                           JpxCase{3, PdfiumColorHint::kRgb, 16},
                                           JpxCase{4, PdfiumColorHint::kCmyk, 12}));

// A size target spends about that many bytes: the file stays near it and
// decodes to the picture's size.
TEST(JpxEncoder, ATargetSizeIsMet) {
  const int w = 256, h = 192, stride = w * 3;
  std::vector<uint8_t> px = GradientPattern(w, h, 3, stride);
  for (int x = 0; x < w * h * 3; x += 7) px[static_cast<size_t>(x)] ^= 0x5A;  // detail to spend bytes on
  std::vector<uint8_t> best;
  ASSERT_TRUE(PdfiumEncodeJpx(px.data(), w, h, 3, stride, false, 100, &best));
  for (size_t target : {best.size() / 2, best.size() / 8}) {
    std::vector<uint8_t> jp2;
    ASSERT_TRUE(PdfiumEncodeJpx(px.data(), w, h, 3, stride, false, 100, &jp2, target)) << target;
    EXPECT_LE(jp2.size(), target + target / 10 + 512) << target;
    EXPECT_GE(jp2.size(), target / 2) << target;
    CPdfiumDecodedImage img;
    ASSERT_TRUE(PdfiumDecodeJpx(jp2.data(), jp2.size(), {}, &img)) << target;
    EXPECT_EQ(img.width, w);
    EXPECT_EQ(img.height, h);
  }
}

TEST(JpxEncoder, TinyImagesEncode) {
  for (int size : {1, 2, 3, 17}) {
    std::vector<uint8_t> px(size_t(size) * size * 3, 0x80), jp2;
    ASSERT_TRUE(PdfiumEncodeJpx(px.data(), size, size, 3, size * 3, true, 0, &jp2)) << size;
    CPdfiumDecodedImage img;
    ASSERT_TRUE(PdfiumDecodeJpx(jp2.data(), jp2.size(), {}, &img)) << size;
    EXPECT_EQ(img.pixels, px) << size;
  }
}

TEST(JpxEncoder, RefusesBadArguments) {
  std::vector<uint8_t> px(64 * 64 * 4, 0), out{1};
  struct Bad { const uint8_t* pixels; int w, h, comps, stride; } cases[] = {
      {nullptr, 8, 8, 1, 8}, {px.data(), 0, 8, 1, 8}, {px.data(), 8, -1, 1, 8},
      {px.data(), 8, 8, 2, 16}, {px.data(), 8, 8, 5, 40}, {px.data(), 8, 8, 3, 23},
      {px.data(), 100000, 100000, 1, 100000},
  };
  for (const Bad& b : cases) {
    EXPECT_FALSE(PdfiumEncodeJpx(b.pixels, b.w, b.h, b.comps, b.stride, true, 50, &out));
    EXPECT_TRUE(out.empty());
  }
  EXPECT_FALSE(PdfiumEncodeJpx(px.data(), 8, 8, 1, 8, true, 50, nullptr));
}

TEST(JpxDecoder, ScanAgreesWithPdfimages) {
  const std::string pdf = CorpusPath("scan-jpx.pdf");
  const vantrel::testing::ListedImage listed = vantrel::testing::FindListedImage(pdf, "jpx");
  ASSERT_GT(listed.object, 0);
  std::vector<uint8_t> raw = vantrel::testing::EncodedImageData(pdf, listed.object);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJpx(raw.data(), raw.size(), {}, &img));
  vantrel::testing::Picture ref = vantrel::testing::PdfimagesPicture(pdf, listed.num);
  ASSERT_EQ(img.width, ref.width);
  ASSERT_EQ(img.height, ref.height);
  ASSERT_EQ(img.components, ref.channels);
  EXPECT_LE(MaxSampleDifference(img.pixels, int(img.stride), ref.pixels, ref.width * ref.channels,
                          ref.width * ref.channels, ref.height),
            2);
}

TEST(JpxDecoder, RefusesAnImageBombBeforeDecoding) {
  // A lossless 1x1 codestream whose size fields are then rewritten to 100000 x 100000.
  std::vector<uint8_t> px(1, 0), jp2;
  ASSERT_TRUE(PdfiumEncodeJpx(px.data(), 1, 1, 1, 1, true, 0, &jp2));
  size_t siz = 0;
  for (size_t i = 0; i + 1 < jp2.size(); ++i) {
    if (jp2[i] == 0xFF && jp2[i + 1] == 0x51) {
      siz = i;
      break;
    }
  }
  ASSERT_NE(siz, 0u);
  // SIZ: marker, Lsiz(2), Rsiz(2), Xsiz(4), Ysiz(4), XOsiz, YOsiz, XTsiz(4), YTsiz(4) ...
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) jp2[at + i] = uint8_t(v >> (24 - 8 * i));
  };
  put32(siz + 6, 100000);
  put32(siz + 10, 100000);
  put32(siz + 22, 100000);
  put32(siz + 26, 100000);
  CPdfiumDecodedImage img;
  EXPECT_FALSE(PdfiumDecodeJpx(jp2.data(), jp2.size(), {}, &img));
  EXPECT_TRUE(img.pixels.empty());
}

TEST(JpxDecoder, TruncatedOrForeignDataNeverCrashes) {
  const int w = 40, h = 30;
  std::vector<uint8_t> px = GradientPattern(w, h, 3, w * 3), jp2;
  ASSERT_TRUE(PdfiumEncodeJpx(px.data(), w, h, 3, w * 3, false, 60, &jp2));
  for (size_t cut : {size_t(0), size_t(5), size_t(12), size_t(40), jp2.size() / 3, jp2.size() / 2,
                     jp2.size() - 3}) {
    CPdfiumDecodedImage img;
    if (PdfiumDecodeJpx(jp2.data(), cut, {}, &img)) {
      EXPECT_EQ(img.width, w);
      EXPECT_EQ(img.pixels.size(), img.stride * img.height);
    }
  }
  const uint8_t junk[] = "not a JPEG 2000 file at all";
  CPdfiumDecodedImage img;
  EXPECT_FALSE(PdfiumDecodeJpx(junk, sizeof junk, {}, &img));
  CPdfiumJpxInfo info;
  EXPECT_FALSE(PdfiumReadJpxHeader(junk, sizeof junk, &info));
}

}  // namespace
