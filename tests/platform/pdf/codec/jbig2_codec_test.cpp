#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/pdf/codec/jbig2_decoder.h"
#include "platform/pdf/codec/jbig2_encoder.h"
#include "platform/pdf/codec/jbig2_segment.h"
#include "tests/platform/pdf/codec/image_oracle.h"
#include "tests/platform/pdf/codec/test_images.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

size_t WordStride(uint32_t width) { return 4 * ((size_t(width) + 31) / 32); }

// Runs the encoder on rows in byte order (swap on), freeing its buffer.
std::vector<uint8_t> Encode(std::vector<uint8_t> rows, uint32_t width, int height) {
  uint8_t* buffer = nullptr;
  int32_t length = -1;
  uint8_t** result = EncodeJbig2Image(&buffer, width, height, reinterpret_cast<uint32_t*>(rows.data()),
                                      int32_t(WordStride(width)), true, &length);
  EXPECT_EQ(result, &buffer);
  if (!buffer) return {};
  std::vector<uint8_t> out(buffer, buffer + length);
  std::free(buffer);
  return out;
}

// Decodes with the jbig2dec program; returns its rows (1 = black) in `stride`-byte rows.
std::vector<uint8_t> DecodeWithTool(const std::vector<uint8_t>& stream, int width, int height,
                                    size_t stride) {
  const std::string path = vantrel::testing::ScratchDir() + "/page.jb2";
  vantrel::testing::WriteFileBytes(path, stream.data(), stream.size());
  const vantrel::testing::ToolResult r =
      vantrel::testing::RunTool({"jbig2dec", "-q", "-e", "-t", "pbm", "-o", "-", path});
  const std::string header = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
  if (r.output.compare(0, header.size(), header) != 0) return {};
  const size_t pbm_row = (size_t(width) + 7) / 8;
  std::vector<uint8_t> rows(stride * height, 0);
  if (r.output.size() < header.size() + pbm_row * height) return {};
  for (int y = 0; y < height; ++y) {
    std::memcpy(&rows[y * stride], r.output.data() + header.size() + y * pbm_row, pbm_row);
  }
  return rows;
}

// Rows of `stride` bytes from the decoder's output (0 = black) as 1 = black.
std::vector<uint8_t> BlackIs1(const CPdfiumDecodedImage& img, size_t stride) {
  std::vector<uint8_t> rows(stride * img.height, 0);
  for (int y = 0; y < img.height; ++y) {
    for (size_t i = 0; i < img.stride; ++i) {
      uint8_t b = ~img.pixels[y * img.stride + i];
      if (i == img.stride - 1 && img.width % 8) b &= uint8_t(0xFF << (8 - img.width % 8));
      rows[y * stride + i] = b;
    }
  }
  return rows;
}

// The process's peak resident memory so far.
long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long>(usage.ru_maxrss);
}

// The big-endian field at `at`, which must lie wholly within `d`.
uint32_t Get32(const std::vector<uint8_t>& d, size_t at) {
  if (at + 4 > d.size()) throw std::out_of_range("field past the stream's end");
  return ReadJbig2Uint32(d.data() + at);
}

TEST(Jbig2Encoder, OnePixelImageHasTheFixedLayout) {
  std::vector<uint8_t> rows = {0x80, 0, 0, 0};
  const std::vector<uint8_t> out = Encode(rows, 1, 1);
  ASSERT_GT(out.size(), 67u);
  const uint8_t head[] = {0, 0, 0, 0, 48, 0, 1, 0, 0, 0, 19,  // page information segment
                          0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 72, 0, 0, 0, 72, 1, 0, 0,
                          0, 0, 0, 1, 38, 0, 1};              // generic region segment
  EXPECT_EQ(std::memcmp(out.data(), head, sizeof head), 0);
  EXPECT_EQ(Get32(out, 37), 26 + (out.size() - 67));
  EXPECT_EQ(Get32(out, 41), 1u);  // region width
  EXPECT_EQ(Get32(out, 45), 1u);  // region height
  EXPECT_EQ(Get32(out, 49), 0u);
  EXPECT_EQ(Get32(out, 53), 0u);
  const uint8_t flags_and_at[] = {0, 0, 3, 0xFF, 0xFD, 0xFF, 2, 0xFE, 0xFE, 0xFE};
  EXPECT_EQ(std::memcmp(out.data() + 57, flags_and_at, sizeof flags_and_at), 0);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJbig2(out.data(), out.size(), nullptr, &img));
  EXPECT_EQ(img.width, 1);
  EXPECT_EQ(img.height, 1);
  EXPECT_EQ(img.pixels[0] & 0x80, 0);  // black
}

struct Shape {
  uint32_t width;
  int height;
  int kind;  // 0 pattern, 1 all white, 2 all black
};

class Jbig2RoundTrip : public ::testing::TestWithParam<Shape> {};

TEST_P(Jbig2RoundTrip, DecodesToTheInputWithJbig2decAndThisLibrary) {
  const Shape s = GetParam();
  const size_t stride = WordStride(s.width);
  std::vector<uint8_t> rows = vantrel::testing::BilevelPattern(int(s.width), s.height, stride, s.width);
  if (s.kind != 0) std::fill(rows.begin(), rows.end(), s.kind == 2 ? 0xFF : 0x00);
  if (s.kind == 2 && s.width % 8) {
    for (int y = 0; y < s.height; ++y) {
      for (size_t i = (s.width + 7) / 8 - 1; i < stride; ++i) rows[y * stride + i] = 0;
      rows[y * stride + (s.width + 7) / 8 - 1] = uint8_t(0xFF << (8 - s.width % 8));
    }
  }
  const std::vector<uint8_t> stream = Encode(rows, s.width, s.height);
  ASSERT_GT(stream.size(), 67u);
  EXPECT_TRUE(DecodeWithTool(stream, int(s.width), s.height, stride) == rows);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJbig2(stream.data(), stream.size(), nullptr, &img));
  EXPECT_FALSE(img.damaged);
  EXPECT_EQ(img.width, int(s.width));
  EXPECT_EQ(img.height, s.height);
  EXPECT_EQ(img.bits_per_component, 1);
  EXPECT_TRUE(BlackIs1(img, stride) == rows);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Jbig2RoundTrip,
                         ::testing::Values(Shape{1, 1, 0}, Shape{7, 3, 0}, Shape{32, 32, 0},
                                           Shape{33, 20, 0}, Shape{1000, 300, 0}, Shape{2550, 40, 0},
                                           Shape{200, 50, 1}, Shape{77, 50, 2}));

TEST(Jbig2Encoder, PopplerShowsTheEncodedImageInTheFiltersPolarity) {
  // In a PDF JBIG2Decode image, a set JBIG2 pixel comes out of the filter as
  // 0: black in DeviceGray. pdfimages (poppler's own JBIG2 decoder) agrees
  // with this library's decoder pixel for pixel.
  const uint32_t width = 190;
  const int height = 70;
  const size_t stride = WordStride(width);
  const std::vector<uint8_t> rows = vantrel::testing::BilevelPattern(int(width), height, stride, 11);
  const std::vector<uint8_t> stream = Encode(rows, width, height);
  const std::string pdf = vantrel::testing::WriteImagePdf(
      "jbig2.pdf", "/Width 190 /Height 70 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /JBIG2Decode",
      stream);
  const vantrel::testing::Picture ref = vantrel::testing::PdfimagesPicture(pdf, 0);
  ASSERT_EQ(ref.width, int(width));
  ASSERT_EQ(ref.height, height);
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJbig2(stream.data(), stream.size(), nullptr, &img));
  int mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const bool set = (rows[y * stride + x / 8] >> (7 - x % 8)) & 1;
      const bool bit = (img.pixels[y * img.stride + x / 8] >> (7 - x % 8)) & 1;
      mismatches += ref.pixels[size_t(y) * width + x] != (set ? 0 : 255);
      mismatches += bit == set;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(Jbig2Encoder, ClearsPaddingBitsOfTheLastWord) {
  // Width 33: the second word keeps only its top bit.
  std::vector<uint32_t> words = {0xFFFFFFFFu, 0xFFFFFFFFu, 0x12345678u, 0xC0000001u};
  uint8_t* buffer = nullptr;
  int32_t length = 0;
  EncodeJbig2Generic(&buffer, 33, 2, words.data(), 8, &length);
  ASSERT_NE(buffer, nullptr);
  std::free(buffer);
  EXPECT_EQ(words[1], 0x80000000u);
  EXPECT_EQ(words[3], 0x80000000u);
  EXPECT_EQ(words[0], 0xFFFFFFFFu);
  EXPECT_EQ(words[2], 0x12345678u);
}

TEST(Jbig2Encoder, SwapReversesWordBytesAndLeavesThemSo) {
  std::vector<uint8_t> bytes = {0x80, 0x00, 0x00, 0x01, 0xF0, 0x0F, 0xAA, 0x55};
  std::vector<uint32_t> words(2);
  std::memcpy(words.data(), bytes.data(), 8);
  std::vector<uint32_t> native = words;
  uint8_t* a = nullptr;
  uint8_t* b = nullptr;
  int32_t la = 0, lb = 0;
  EncodeJbig2Image(&a, 32, 2, words.data(), 4, true, &la);
  EXPECT_EQ(words[0], 0x80000001u);  // bytes reversed into the native value
  EXPECT_EQ(words[1], 0xF00FAA55u);
  EncodeJbig2Image(&b, 32, 2, native.data(), 4, false, &lb);
  EXPECT_EQ(native[0], 0x01000080u);  // taken as it is on this little-endian machine
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Different pictures, different data.
  EXPECT_FALSE(la == lb && std::memcmp(a, b, la) == 0);
  std::free(a);
  std::free(b);
}

TEST(Jbig2Encoder, RefusesRowsItCannotRead) {
  std::vector<uint32_t> words(64, 0);
  struct Bad { uint32_t width; int32_t height; int32_t stride; bool rows; } cases[] = {
      {0, 1, 4, true}, {8, 0, 4, true}, {8, -3, 4, true}, {33, 2, 4, true},
      {8, 1, 4, false}, {(1u << 20) + 1, 1, 1 << 20, true}};
  for (const Bad& c : cases) {
    uint8_t* buffer = reinterpret_cast<uint8_t*>(1);
    int32_t length = 5;
    EncodeJbig2Image(&buffer, c.width, c.height, c.rows ? words.data() : nullptr, c.stride, true, &length);
    EXPECT_EQ(buffer, nullptr) << c.width;
    EXPECT_EQ(length, 0);
  }
}

TEST(Jbig2Segment, HeaderFieldsAndSizes) {
  struct Case {
    CJbig2Segment seg;
    std::vector<uint8_t> bytes;
  };
  CJbig2Segment plain{7, 38, 0, 0, {}, 1, 0x01020304};
  CJbig2Segment big_page{7, 48, 1, 1, {}, 300, 19};
  CJbig2Segment refs{300, 6, 0, 2, {5, 0x1234}, 2, 10};
  CJbig2Segment many{9, 0, 0, 1, {1, 2, 3, 4, 5}, 1, 0};
  const Case cases[] = {
      {plain, {0, 0, 0, 7, 38, 0x00, 1, 1, 2, 3, 4}},
      {big_page, {0, 0, 0, 7, 48 | 0x40 | 0x80, 0x01, 0, 0, 1, 44, 0, 0, 0, 19}},
      {refs, {0, 0, 1, 44, 6, 0x40 | 2, 0x00, 0x05, 0x12, 0x34, 2, 0, 0, 0, 10}},
      {many, {0, 0, 0, 9, 0, 0xE0, 0, 0, 5, 0x01, 1, 2, 3, 4, 5, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Jbig2SegmentHeaderSize(c.seg), c.bytes.size()) << c.seg.number;
    std::vector<uint8_t> out(c.bytes.size(), 0xEE);
    WriteJbig2SegmentHeader(c.seg, out.data());
    EXPECT_EQ(out, c.bytes) << c.seg.number;
  }
}

TEST(Jbig2Segment, ReadsBackWhatItWrites) {
  const CJbig2Segment segments[] = {{7, 38, 0, 0, {}, 1, 0x01020304},
                                    {70000, 48, 1, 1, {1, 0x12345}, 300, 19},
                                    {9, 0, 0, 1, {1, 2, 3, 4, 5, 6}, 1, 0}};
  for (const CJbig2Segment& seg : segments) {
    std::vector<uint8_t> bytes(Jbig2SegmentHeaderSize(seg));
    WriteJbig2SegmentHeader(seg, bytes.data());
    CJbig2Segment back;
    ASSERT_EQ(ReadJbig2SegmentHeader(bytes.data(), bytes.size(), &back), bytes.size());
    EXPECT_EQ(back.number, seg.number);
    EXPECT_EQ(back.type, seg.type);
    EXPECT_EQ(back.deferred_non_retain, seg.deferred_non_retain);
    EXPECT_EQ(back.referred_to, seg.referred_to);
    EXPECT_EQ(back.page, seg.page);
    EXPECT_EQ(back.data_length, seg.data_length);
    EXPECT_EQ(ReadJbig2SegmentHeader(bytes.data(), bytes.size() - 1, &back), 0u);
  }
}

// A page of `side` x `side` pixels declared in front of a one-pixel image:
// 1.25 GB of bitmap at 100000, over the bitmap cap; 612 MB at 70000, within
// the cap alone but not with the copy the decode hands out beside the
// decoder's own page. Each is refused before its bitmap exists.
TEST(Jbig2Decoder, RefusesPagesTooLargeBeforeTheirBitmapExists) {
  for (uint32_t side : {100000u, 70000u}) {
    std::vector<uint8_t> rows(4, 0);
    std::vector<uint8_t> stream = Encode(rows, 1, 1);
    ASSERT_FALSE(stream.empty());
    // The page information's width and height.
    PutJbig2Uint32(stream.data() + 11, side);
    PutJbig2Uint32(stream.data() + 15, side);
    const long before = PeakKiB();
    CPdfiumDecodedImage img;
    EXPECT_FALSE(PdfiumDecodeJbig2(stream.data(), stream.size(), nullptr, &img)) << side;
    EXPECT_TRUE(img.pixels.empty());
    EXPECT_LT(PeakKiB() - before, 64L << 10) << "KiB of peak memory the decode added at " << side;
  }
}

// A symbol dictionary of a few bytes that declares 4096 new symbols (its
// data length cut to the bytes present): decoded from nothing, each symbol
// grows to about a million pixels. The decode stops at its allocation
// budget instead of filling the allocator's cap of a gigabyte, which took
// most of a minute.
TEST(Jbig2Decoder, ASymbolDictionaryFromNothingStopsAtTheDecodeBudget) {
  const std::vector<uint8_t> stream = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x2C, 0x2C, 0x2C,
                                       0x2C, 0x2C, 0x00, 0xF4, 0x00, 0x00, 0x01, 0xAA, 0x72, 0x00,
                                       0x00, 0x10, 0x00, 0x17, 0x61, 0x51, 0x00, 0x00};
  const long before = PeakKiB();
  CPdfiumDecodedImage img;
  PdfiumDecodeJbig2(stream.data(), stream.size(), nullptr, &img);
  EXPECT_LT(PeakKiB() - before, 256L << 10) << "KiB of peak memory the decode added";
}

// A page of 399 x 400 and a text region of 52 x 23 pixels whose 76 bytes of
// data declare 1,883,242,496 symbol instances (of symbols it never finds).
// The arithmetic decoder reads on past the data's end, so every instance
// would be decoded, one warning each. The region is left out, and the page
// decodes as its information says pages start: all black.
TEST(Jbig2Decoder, ATextRegionDeclaringMoreInstancesThanItsDataCodesIsLeftOut) {
  const std::vector<uint8_t> stream = {
      0x00, 0x00, 0x00, 0x00, 0x30, 0x00, 0x01, 0x00, 0x00, 0x00, 0x13, 0x00,
      0x00, 0x01, 0x8F, 0x00, 0x00, 0x01, 0x90, 0x00, 0x00, 0x00, 0xFE, 0xFE,
      0x72, 0xC6, 0xA7, 0x6E, 0xEE, 0x7D, 0xD1, 0x6E, 0x76, 0x1E, 0x86, 0x28,
      0x03, 0x27, 0x00, 0x01, 0x00, 0x00, 0x00, 0x1D, 0x00, 0x00, 0x00, 0x00,
      0x34, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0x16, 0xFF, 0x00, 0x00,
      0x37, 0x00, 0x00, 0x00, 0x70, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
      0x27, 0x00, 0x01, 0x00, 0x00, 0x00, 0x36, 0x19, 0x00, 0x00, 0x17, 0x00,
      0x00, 0x00, 0x17, 0x3A, 0x7D, 0x7D, 0x7D, 0x4C, 0xFD, 0xBE, 0xF4, 0xA7,
      0x45, 0xE9, 0x94, 0x01, 0xFE, 0x1D, 0xE9, 0x7D, 0xCC, 0x43, 0xBA, 0x00,
      0x00, 0x00, 0x00, 0x5A, 0x8D, 0x87, 0x50, 0x3D, 0x03, 0xC6, 0x7F, 0xFF,
      0xAC,
  };
  CPdfiumDecodedImage img;
  ASSERT_TRUE(PdfiumDecodeJbig2(stream.data(), stream.size(), nullptr, &img));
  EXPECT_EQ(img.width, 399);
  EXPECT_EQ(img.height, 400);
  size_t black = 0;
  for (uint8_t byte : BlackIs1(img, img.stride)) black += std::popcount(byte);
  EXPECT_EQ(black, size_t{399} * 400);
}

// A 300 x 80 page of a bilevel pattern, and its stream.
struct PatternPage {
  uint32_t width = 300;
  int height = 80;
  size_t stride = WordStride(width);
  std::vector<uint8_t> rows = vantrel::testing::BilevelPattern(int(width), height, stride, 4);
  std::vector<uint8_t> stream = Encode(rows, width, height);
};

TEST(Jbig2Decoder, DamagedDataEndsCleanly) {
  const PatternPage page;
  const int height = page.height;
  const size_t stride = page.stride;
  const std::vector<uint8_t>& rows = page.rows;
  const std::vector<uint8_t>& stream = page.stream;
  ASSERT_FALSE(stream.empty());
  CPdfiumDecodedImage img;
  // The region segment is cut short: what arrived is decoded, the page marked damaged.
  ASSERT_TRUE(PdfiumDecodeJbig2(stream.data(), 67 + (stream.size() - 67) / 2, nullptr, &img));
  EXPECT_EQ(img.height, height);
  EXPECT_TRUE(img.damaged);
  EXPECT_TRUE(std::equal(rows.begin(), rows.begin() + stride * 5, BlackIs1(img, stride).begin()));
  for (size_t cut = 0; cut < stream.size(); cut += 5) {
    CPdfiumDecodedImage part;
    if (PdfiumDecodeJbig2(stream.data(), cut, nullptr, &part)) {
      EXPECT_EQ(part.pixels.size(), part.stride * part.height);
    }
  }
  // Flipped header bytes, the region's size and place (41-56) included: a
  // region of billions of pixels is cut to the page or left out.
  for (size_t at = 0; at < 67; ++at) {
    std::vector<uint8_t> bad = stream;
    bad[at] ^= 0xA5;
    CPdfiumDecodedImage part;
    if (PdfiumDecodeJbig2(bad.data(), bad.size(), nullptr, &part)) {
      EXPECT_EQ(part.pixels.size(), part.stride * part.height);
    }
  }
  const uint8_t junk[] = "no JBIG2 here";
  EXPECT_FALSE(PdfiumDecodeJbig2(junk, sizeof junk, nullptr, &img));
}

// A region declared far larger than its page: rows below the page are not
// decoded and leave the visible rows as they were; a region too wide for
// the page is left out, the page white.
TEST(Jbig2Decoder, HostileRegionSizesAreCutToThePage) {
  const PatternPage page;
  const uint32_t width = page.width;
  const int height = page.height;
  const size_t stride = page.stride;
  const std::vector<uint8_t>& stream = page.stream;
  ASSERT_FALSE(stream.empty());
  CPdfiumDecodedImage whole;
  ASSERT_TRUE(PdfiumDecodeJbig2(stream.data(), stream.size(), nullptr, &whole));
  std::vector<uint8_t> tall = stream;
  PutJbig2Uint32(tall.data() + 45, 0x7FFFFFFFu);
  CPdfiumDecodedImage cut;
  ASSERT_TRUE(PdfiumDecodeJbig2(tall.data(), tall.size(), nullptr, &cut));
  EXPECT_EQ(cut.height, height);
  EXPECT_EQ(BlackIs1(cut, stride), BlackIs1(whole, stride));
  std::vector<uint8_t> wide = stream;
  PutJbig2Uint32(wide.data() + 41, 0x07000017u);
  CPdfiumDecodedImage skipped;
  if (PdfiumDecodeJbig2(wide.data(), wide.size(), nullptr, &skipped)) {
    EXPECT_EQ(skipped.width, int(width));
    EXPECT_EQ(BlackIs1(skipped, stride), std::vector<uint8_t>(stride * height, 0));
  }
}

}  // namespace
