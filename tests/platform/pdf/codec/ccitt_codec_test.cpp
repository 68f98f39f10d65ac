#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstring>
#include <string>

#include "platform/pdf/codec/ccitt_decoder.h"
#include "platform/pdf/codec/ccitt_encoder.h"
#include "tests/platform/pdf/codec/image_oracle.h"
#include "tests/platform/pdf/codec/test_images.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::BilevelPattern;

size_t RowBytes(int width) { return (size_t(width) + 7) / 8; }

std::vector<uint8_t> Inverted(std::vector<uint8_t> bits, int width) {
  const size_t stride = RowBytes(width);
  for (size_t i = 0; i < bits.size(); ++i) {
    bits[i] = ~bits[i];
    if (width % 8 && i % stride == stride - 1) bits[i] &= uint8_t(0xFF << (8 - width % 8));
  }
  return bits;
}

// Rows of alternating white and black runs whose lengths step through every
// make-up code of both colours (64 to 2560, and beyond), plus an all-white
// and an all-black row. Bits are 1 for black.
constexpr int kLadderWidth = 6000;
std::vector<uint8_t> RunLadder(int height) {
  const size_t stride = RowBytes(kLadderWidth);
  std::vector<uint8_t> bits(stride * height, 0);
  auto paint = [&](int y, int from, int to) {
    for (int p = from; p < std::min(to, kLadderWidth); ++p) bits[y * stride + p / 8] |= uint8_t(0x80 >> (p % 8));
  };
  for (int y = 0; y < height - 2; ++y) {
    const int k = y % 41;
    const int white = 64 * k + (y * 7) % 64, black = 64 * (40 - k) + (y * 13) % 64 + 1;
    for (int x = 0; x < kLadderWidth; x += white + black) paint(y, x + white, x + white + black);
  }
  paint(height - 1, 0, kLadderWidth);  // the row before it stays white
  return bits;
}

// Fax data written by libtiff, an encoder independent of this library: the
// raw strip of a one-strip TIFF. Input bits are 1 for black.
std::vector<uint8_t> LibtiffFax(const std::vector<uint8_t>& black_bits, int width, int height,
                                uint16_t compression, uint32_t group3_options) {
  TIFFSetWarningHandler(nullptr);
  const std::string path = vantrel::testing::ScratchDir() + "/fax.tif";
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return {};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
  if (compression == COMPRESSION_CCITTFAX3) TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, group3_options);
  std::vector<uint8_t> row(RowBytes(width));
  for (int y = 0; y < height; ++y) {
    std::memcpy(row.data(), &black_bits[y * row.size()], row.size());
    TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
  }
  TIFFClose(tif);
  tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return {};
  uint64_t* counts = nullptr;
  TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts);
  std::vector<uint8_t> raw(counts ? counts[0] : 0);
  TIFFReadRawStrip(tif, 0, raw.data(), tmsize_t(raw.size()));
  TIFFClose(tif);
  return raw;
}

// Decodes Group 4 data with libtiff; returns black-is-1 rows.
std::vector<uint8_t> LibtiffDecodeG4(const std::vector<uint8_t>& g4, int width, int height) {
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  const std::string path = vantrel::testing::ScratchDir() + "/g4.tif";
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return {};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(1));
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
  TIFFWriteRawStrip(tif, 0, const_cast<uint8_t*>(g4.data()), tmsize_t(g4.size()));
  TIFFClose(tif);
  tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return {};
  std::vector<uint8_t> rows(RowBytes(width) * height);
  const tmsize_t got = TIFFReadEncodedStrip(tif, 0, rows.data(), tmsize_t(rows.size()));
  TIFFClose(tif);
  if (got != tmsize_t(rows.size())) return {};
  return rows;
}

struct FaxCase {
  const char* name;
  uint16_t compression;
  uint32_t group3_options;
  int k;
  bool end_of_line;
  bool byte_align;
};

class CcittFromLibtiff : public ::testing::TestWithParam<FaxCase> {};

TEST_P(CcittFromLibtiff, DecodesExactly) {
  const FaxCase& c = GetParam();
  for (int width : {1, 203, 1728, 6001, kLadderWidth}) {
    const int height = width == kLadderWidth ? 84 : 40;
    const std::vector<uint8_t> black =
        width == kLadderWidth ? RunLadder(height) : BilevelPattern(width, height, RowBytes(width), width);
    const std::vector<uint8_t> fax = LibtiffFax(black, width, height, c.compression, c.group3_options);
    ASSERT_FALSE(fax.empty());
    CPdfiumCcittParams params;
    params.k = c.k;
    params.end_of_line = c.end_of_line;
    params.encoded_byte_align = c.byte_align;
    params.columns = width;
    params.black_is_1 = true;
    CPdfiumDecodedImage img;
    ASSERT_TRUE(PdfiumDecodeCcitt(fax.data(), fax.size(), params, &img)) << width;
    EXPECT_FALSE(img.damaged) << width;
    EXPECT_EQ(img.width, width);
    EXPECT_EQ(img.height, height) << width;
    EXPECT_EQ(img.stride, RowBytes(width));
    EXPECT_TRUE(img.pixels == black) << width;

    // Default polarity: a 0 bit is black.
    params.black_is_1 = false;
    params.rows = height;
    ASSERT_TRUE(PdfiumDecodeCcitt(fax.data(), fax.size(), params, &img));
    EXPECT_TRUE(img.pixels == Inverted(black, width)) << width;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CcittFromLibtiff,
    ::testing::Values(FaxCase{"G4", COMPRESSION_CCITTFAX4, 0, -1, false, false},
                      FaxCase{"G3_1D_EOL", COMPRESSION_CCITTFAX3, 0, 0, true, false},
                      FaxCase{"G3_1D_EOL_aligned", COMPRESSION_CCITTFAX3, GROUP3OPT_FILLBITS, 0, true, true},
                      FaxCase{"G3_2D_EOL", COMPRESSION_CCITTFAX3, GROUP3OPT_2DENCODING, 1, true, false},
                      FaxCase{"G3_2D_EOL_aligned", COMPRESSION_CCITTFAX3,
                              GROUP3OPT_2DENCODING | GROUP3OPT_FILLBITS, 4, true, true},
                      FaxCase{"MH_byte_aligned_rows", COMPRESSION_CCITTRLE, 0, 0, false, true}),
    [](const ::testing::TestParamInfo<FaxCase>& info) { return std::string(info.param.name); });

TEST(CcittDecoder, ScanAgreesWithPdfimages) {
  const std::string pdf = vantrel::testing::CorpusPath("scan-ccitt-g4.pdf");
  const vantrel::testing::ListedImage listed = vantrel::testing::FindListedImage(pdf, "ccitt");
  ASSERT_GT(listed.object, 0);
  const std::vector<uint8_t> data = vantrel::testing::EncodedImageData(pdf, listed.object);
  const std::string dict = vantrel::testing::ObjectText(pdf, listed.object);
  CPdfiumCcittParams params;
  params.k = vantrel::testing::DictInt(dict, "K", 0);
  params.columns = vantrel::testing::DictInt(dict, "Columns", 1728);
  params.rows = vantrel::testing::DictInt(dict, "Rows", 0);
  params.black_is_1 = vantrel::testing::DictBool(dict, "BlackIs1");
  ASSERT_EQ(params.k, -1);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeCcitt(data.data(), data.size(), params, &img));
  EXPECT_FALSE(img.damaged);

  const vantrel::testing::Picture ref = vantrel::testing::PdfimagesPicture(pdf, listed.num);
  ASSERT_EQ(img.width, ref.width);
  ASSERT_EQ(img.height, ref.height);
  ASSERT_EQ(ref.channels, 1);
  int mismatches = 0;
  for (int y = 0; y < ref.height; ++y) {
    for (int x = 0; x < ref.width; ++x) {
      const bool bit = (img.pixels[y * img.stride + x / 8] >> (7 - x % 8)) & 1;
      mismatches += (bit ? 255 : 0) != ref.pixels[size_t(y) * ref.width + x];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CcittEncoder, G4RoundTripsAndLibtiffAgrees) {
  for (int width : {1, 7, 64, 999, 2600, kLadderWidth}) {
    const int height = width == kLadderWidth ? 84 : 33;
    const std::vector<uint8_t> black = width == kLadderWidth
                                           ? RunLadder(height)
                                           : BilevelPattern(width, height, RowBytes(width), width + 5);
    const std::vector<uint8_t> white_is_1 = Inverted(black, width);
    std::vector<uint8_t> g4;
    ASSERT_TRUE(PdfiumEncodeCcittG4(white_is_1.data(), width, height, int(RowBytes(width)), &g4));
    CPdfiumCcittParams params;
    params.k = -1;
    params.columns = width;
    CPdfiumDecodedImage img;
    ASSERT_TRUE(PdfiumDecodeCcitt(g4.data(), g4.size(), params, &img)) << width;
    EXPECT_FALSE(img.damaged);
    EXPECT_EQ(img.height, height);
    EXPECT_TRUE(img.pixels == white_is_1) << width;
    EXPECT_TRUE(LibtiffDecodeG4(g4, width, height) == black) << width;
  }
}

TEST(CcittEncoder, PopplerReadsTheG4StreamAsTheInput) {
  const int width = 333, height = 41;
  const std::vector<uint8_t> white_is_1 =
      Inverted(BilevelPattern(width, height, RowBytes(width), 21), width);
  std::vector<uint8_t> g4;
  ASSERT_TRUE(PdfiumEncodeCcittG4(white_is_1.data(), width, height, int(RowBytes(width)), &g4));
  const std::string pdf = vantrel::testing::WriteImagePdf(
      "g4.pdf",
      "/Width 333 /Height 41 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode "
      "/DecodeParms << /K -1 /Columns 333 /Rows 41 >>",
      g4);
  const vantrel::testing::Picture ref = vantrel::testing::PdfimagesPicture(pdf, 0);
  ASSERT_EQ(ref.width, width);
  ASSERT_EQ(ref.height, height);
  int mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool white = (white_is_1[y * RowBytes(width) + x / 8] >> (7 - x % 8)) & 1;
      mismatches += ref.pixels[size_t(y) * width + x] != (white ? 255 : 0);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CcittEncoder, HonoursStrideAndRefusesBadArguments) {
  const int width = 20, height = 5, stride = 7;
  std::vector<uint8_t> bits(stride * height, 0xFF);
  bits[stride * 2] = 0x0F;  // a black run in row 2
  std::vector<uint8_t> g4;
  ASSERT_TRUE(PdfiumEncodeCcittG4(bits.data(), width, height, stride, &g4));
  CPdfiumCcittParams params;
  params.k = -1;
  params.columns = width;
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeCcitt(g4.data(), g4.size(), params, &img));
  EXPECT_EQ(img.pixels[img.stride * 2], 0x0F);
  EXPECT_EQ(img.pixels[img.stride * 1], 0xFF);

  EXPECT_FALSE(PdfiumEncodeCcittG4(nullptr, 8, 1, 1, &g4));
  EXPECT_FALSE(PdfiumEncodeCcittG4(bits.data(), 0, 1, 1, &g4));
  EXPECT_FALSE(PdfiumEncodeCcittG4(bits.data(), 20, 1, 2, &g4));
  EXPECT_FALSE(PdfiumEncodeCcittG4(bits.data(), 100000, 100000, 12500, &g4));
  EXPECT_TRUE(g4.empty());
}

TEST(CcittDecoder, DamagedRowRepeatsThePreviousOneAndG3Resynchronises) {
  const int width = 300, height = 30;
  const std::vector<uint8_t> black = BilevelPattern(width, height, RowBytes(width), 3);
  std::vector<uint8_t> fax = LibtiffFax(black, width, height, COMPRESSION_CCITTFAX3, 0);
  ASSERT_FALSE(fax.empty());
  // Break a code in the middle of the data: one row (or two) is lost, the EOLs bring the rest back.
  fax[fax.size() / 2] ^= 0xFF;
  CPdfiumCcittParams params;
  params.k = 0;
  params.end_of_line = true;
  params.columns = width;
  params.rows = height;
  params.black_is_1 = true;
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeCcitt(fax.data(), fax.size(), params, &img));
  EXPECT_TRUE(img.damaged);
  ASSERT_EQ(img.height, height);
  const size_t stride = RowBytes(width);
  int bad_rows = 0;
  for (int y = 0; y < height; ++y) {
    const bool same = std::memcmp(&img.pixels[y * stride], &black[y * stride], stride) == 0;
    if (!same) {
      ++bad_rows;
      // A row that could not be decoded is a copy of the row above.
      ASSERT_GT(y, 0);
      EXPECT_EQ(std::memcmp(&img.pixels[y * stride], &img.pixels[(y - 1) * stride], stride), 0) << y;
    }
  }
  EXPECT_GE(bad_rows, 1);
  EXPECT_LE(bad_rows, 3);
  EXPECT_EQ(std::memcmp(&img.pixels[(height - 1) * stride], &black[(height - 1) * stride], stride), 0);
}

TEST(CcittDecoder, TruncatedG4KeepsTheRowsItHas) {
  const int width = 500, height = 60;
  const std::vector<uint8_t> black = BilevelPattern(width, height, RowBytes(width), 9);
  std::vector<uint8_t> g4;
  ASSERT_TRUE(PdfiumEncodeCcittG4(Inverted(black, width).data(), width, height, int(RowBytes(width)), &g4));
  CPdfiumCcittParams params;
  params.k = -1;
  params.columns = width;
  params.rows = height;
  params.black_is_1 = true;
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeCcitt(g4.data(), g4.size() / 2, params, &img));
  EXPECT_TRUE(img.damaged);
  EXPECT_EQ(img.height, height);  // the missing rows are white
  EXPECT_EQ(std::memcmp(img.pixels.data(), black.data(), RowBytes(width) * 10), 0);
  const std::vector<uint8_t> white(RowBytes(width), 0);
  EXPECT_EQ(std::memcmp(&img.pixels[(height - 1) * RowBytes(width)], white.data(), white.size()), 0);

  // Every cut point and random bytes end cleanly.
  for (size_t cut = 0; cut <= g4.size(); cut += 3) {
    CPdfiumDecodedImage part;
    if (PdfiumDecodeCcitt(g4.data(), cut, params, &part)) {
      EXPECT_EQ(part.pixels.size(), part.stride * part.height);
    }
  }
  uint32_t state = 12345;
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> junk(64 + round);
    for (uint8_t& b : junk) b = uint8_t((state = state * 1103515245 + 12345) >> 16);
    for (int k : {-1, 0, 2}) {
      CPdfiumCcittParams p;
      p.k = k;
      p.columns = 97;
      p.end_of_line = round % 2;
      CPdfiumDecodedImage part;
      if (PdfiumDecodeCcitt(junk.data(), junk.size(), p, &part)) {
        EXPECT_EQ(part.pixels.size(), part.stride * part.height);
      }
    }
  }
}

TEST(CcittDecoder, RefusesBadParameters) {
  const uint8_t data[] = {0x26, 0xA0, 0x00, 0x10, 0x01};
  struct Bad { int columns, rows; } cases[] = {{0, 0}, {-5, 0}, {1 << 21, 0}, {100, -1}, {100, 1000001},
                                               {1 << 20, 100000}};
  for (const Bad& b : cases) {
    CPdfiumCcittParams p;
    p.columns = b.columns;
    p.rows = b.rows;
    CPdfiumDecodedImage img;
    EXPECT_FALSE(PdfiumDecodeCcitt(data, sizeof data, p, &img)) << b.columns << "x" << b.rows;
    EXPECT_TRUE(img.pixels.empty());
  }
  CPdfiumCcittParams p;
  CPdfiumDecodedImage img;
  EXPECT_FALSE(PdfiumDecodeCcitt(data, 0, p, &img));
}

}  // namespace
