// A JBIG2Globals fixture: a symbol dictionary in the globals stream and a
// text region in the page stream that places its symbols, both coded here
// with the library's MQ coder following T.88 6.4, 6.5 and Annex A.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/pdf/codec/jbig2_arith_encoder.h"
#include "platform/pdf/codec/jbig2_decoder.h"
#include "platform/pdf/codec/jbig2_segment.h"
#include "tests/platform/pdf/codec/image_oracle.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using Context = CJbig2ArithEncoder::Context;

// A symbol: `rows` strings of '#' (set) and '.' pixels.
struct Symbol {
  std::vector<std::string> rows;
  int Width() const { return int(rows[0].size()); }
  int Height() const { return int(rows.size()); }
  int At(int x, int y) const {
    return x >= 0 && y >= 0 && x < Width() && y < Height() && rows[y][x] == '#';
  }
};

const Symbol kSymbols[] = {
    {{"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {{"#####.", "#....#", "#####.", "#....#", "#....#", "#....#", "#####."}},
};

// Integer coding of Annex A.2 (IADH, IADW, IAEX, IADT, IAFS, IADS...).
class IntegerCoder {
 public:
  void Encode(CJbig2ArithEncoder* coder, int value) { Code(coder, value, false); }
  void EncodeOob(CJbig2ArithEncoder* coder) { Code(coder, 0, true); }

 private:
  void Bit(CJbig2ArithEncoder* coder, int d) {
    coder->Encode(&contexts_[prev_], d);
    prev_ = prev_ < 256 ? (prev_ << 1 | d) : (((prev_ << 1 | d) & 511) | 256);
  }
  void Code(CJbig2ArithEncoder* coder, int value, bool oob) {
    prev_ = 1;
    const unsigned v = oob ? 0u : unsigned(value < 0 ? -value : value);
    Bit(coder, oob || value < 0);
    static const struct { unsigned limit; int prefix_ones; int tail; unsigned offset; } kRanges[] = {
        {4, 0, 2, 0}, {20, 1, 4, 4}, {84, 2, 6, 20}, {340, 3, 8, 84}, {4436, 4, 12, 340}};
    int tail = 32;
    unsigned offset = 4436;
    int ones = 5;
    for (const auto& r : kRanges) {
      if (v < r.limit) {
        tail = r.tail, offset = r.offset, ones = r.prefix_ones;
        break;
      }
    }
    for (int i = 0; i < ones; ++i) Bit(coder, 1);
    if (ones < 5) Bit(coder, 0);
    for (int i = tail - 1; i >= 0; --i) Bit(coder, ((v - offset) >> i) & 1);
  }
  Context contexts_[512];
  int prev_ = 1;
};

// Symbol bitmaps are generic regions (template 0, nominal AT pixels)
// sharing one set of contexts across the dictionary.
void CodeSymbolBitmap(CJbig2ArithEncoder* coder, std::vector<Context>* gb, const Symbol& s) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const int cx = s.At(x - 1, y) | s.At(x - 2, y) << 1 | s.At(x - 3, y) << 2 | s.At(x - 4, y) << 3 |
                     s.At(x + 3, y - 1) << 4 | s.At(x + 2, y - 1) << 5 | s.At(x + 1, y - 1) << 6 |
                     s.At(x, y - 1) << 7 | s.At(x - 1, y - 1) << 8 | s.At(x - 2, y - 1) << 9 |
                     s.At(x - 3, y - 1) << 10 | s.At(x + 2, y - 2) << 11 | s.At(x + 1, y - 2) << 12 |
                     s.At(x, y - 2) << 13 | s.At(x - 1, y - 2) << 14 | s.At(x - 2, y - 2) << 15;
      coder->Encode(&(*gb)[cx], s.At(x, y));
    }
  }
}

void Append32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out->push_back(uint8_t(v >> (8 * i)));
}

void AppendSegment(std::vector<uint8_t>* out, CJbig2Segment seg, const std::vector<uint8_t>& data) {
  seg.data_length = uint32_t(data.size());
  std::vector<uint8_t> header(Jbig2SegmentHeaderSize(seg));
  WriteJbig2SegmentHeader(seg, header.data());
  out->insert(out->end(), header.begin(), header.end());
  out->insert(out->end(), data.begin(), data.end());
}

const int8_t kAt[8] = {3, -1, -3, -1, 2, -2, -2, -2};

// Globals: segment 0, a symbol dictionary of both symbols (one height class), all exported.
std::vector<uint8_t> GlobalsStream() {
  std::vector<uint8_t> data = {0x00, 0x00};  // arithmetic, template 0, no refinement
  data.insert(data.end(), kAt, kAt + 8);
  Append32(&data, 2);  // exported
  Append32(&data, 2);  // new
  CJbig2ArithEncoder coder;
  IntegerCoder iadh, iadw, iaex;
  std::vector<Context> gb(1 << 16);
  iadh.Encode(&coder, 7);  // height class of 7 rows
  int width = 0;
  for (const Symbol& s : kSymbols) {
    iadw.Encode(&coder, s.Width() - width);
    width = s.Width();
    CodeSymbolBitmap(&coder, &gb, s);
  }
  iadw.EncodeOob(&coder);
  iaex.Encode(&coder, 0);  // no symbols left unexported ...
  iaex.Encode(&coder, 2);  // ... then both exported
  coder.Finish();
  data.insert(data.end(), coder.Output().begin(), coder.Output().end());
  std::vector<uint8_t> out;
  AppendSegment(&out, CJbig2Segment{0, 0, 0, 0, {}, 0, 0}, data);
  return out;
}

struct Placement {
  int symbol, x, y;  // top-left corner
};
const int kPageWidth = 40, kPageHeight = 20;
const Placement kStrips[2][3] = {{{0, 1, 2}, {1, 8, 2}, {0, 20, 2}}, {{1, 3, 11}, {0, 15, 11}, {-1, 0, 0}}};

// Page: segment 1 page information, segment 2 an immediate text region
// referring to the dictionary in the globals.
std::vector<uint8_t> PageStream() {
  std::vector<uint8_t> out, info;
  Append32(&info, kPageWidth);
  Append32(&info, kPageHeight);
  Append32(&info, 72);
  Append32(&info, 72);
  info.insert(info.end(), {1, 0, 0});
  AppendSegment(&out, CJbig2Segment{1, 48, 0, 0, {}, 1, 0}, info);

  std::vector<uint8_t> data;
  Append32(&data, kPageWidth);
  Append32(&data, kPageHeight);
  Append32(&data, 0);
  Append32(&data, 0);
  data.push_back(0);  // combination operator OR
  // Text region flags: arithmetic, one strip, reference corner top left (1 << 4).
  data.insert(data.end(), {0x00, 0x10});
  Append32(&data, 5);  // instances
  CJbig2ArithEncoder coder;
  IntegerCoder iadt, iafs, iads;
  std::vector<Context> iaid(2);
  auto code_id = [&](int id) { coder.Encode(&iaid[1], id); };  // one bit: two symbols
  iadt.Encode(&coder, 0);  // STRIPT starts at 0
  int stript = 0, firsts = 0;
  for (const auto& strip : kStrips) {
    iadt.Encode(&coder, strip[0].y - stript);
    stript = strip[0].y;
    int curs = 0;
    for (int i = 0; i < 3 && strip[i].symbol >= 0; ++i) {
      if (i == 0) {
        iafs.Encode(&coder, strip[i].x - firsts);
        firsts = strip[i].x;
      } else {
        iads.Encode(&coder, strip[i].x - curs);
      }
      code_id(strip[i].symbol);
      curs = strip[i].x + kSymbols[strip[i].symbol].Width() - 1;
    }
    iads.EncodeOob(&coder);
  }
  coder.Finish();
  data.insert(data.end(), coder.Output().begin(), coder.Output().end());
  AppendSegment(&out, CJbig2Segment{2, 6, 0, 0, {0}, 1, 0}, data);
  return out;
}

// The page the fixture describes, a 1 bit per black pixel.
std::vector<uint8_t> ExpectedBlackRows(size_t stride) {
  std::vector<uint8_t> rows(stride * kPageHeight, 0);
  for (const auto& strip : kStrips) {
    for (const Placement& p : strip) {
      if (p.symbol < 0) continue;
      const Symbol& s = kSymbols[p.symbol];
      for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
          if (s.At(x, y)) rows[(p.y + y) * stride + (p.x + x) / 8] |= uint8_t(0x80 >> ((p.x + x) % 8));
        }
      }
    }
  }
  return rows;
}

TEST(Jbig2Globals, TextRegionFindsItsSymbolsInTheGlobals) {
  const std::vector<uint8_t> globals_data = GlobalsStream();
  const std::vector<uint8_t> page = PageStream();
  const size_t stride = (kPageWidth + 7) / 8;
  const std::vector<uint8_t> expected = ExpectedBlackRows(stride);

  // The reference decoder agrees that the fixture means this page.
  const std::string dir = vantrel::testing::ScratchDir();
  vantrel::testing::WriteFileBytes(dir + "/globals.jb2", globals_data.data(), globals_data.size());
  vantrel::testing::WriteFileBytes(dir + "/page.jb2", page.data(), page.size());
  const vantrel::testing::ToolResult tool = vantrel::testing::RunTool(
      {"jbig2dec", "-q", "-e", "-t", "pbm", "-o", "-", dir + "/globals.jb2", dir + "/page.jb2"});
  const std::string pbm_header = "P4\n40 20\n";
  ASSERT_EQ(tool.output.compare(0, pbm_header.size(), pbm_header), 0) << tool.output;
  EXPECT_EQ(tool.output.substr(pbm_header.size()), std::string(expected.begin(), expected.end()));

  // So does poppler, reading them as a PDF image with JBIG2Globals.
  const std::string pdf = vantrel::testing::WriteImagePdf(
      "globals.pdf",
      "/Width 40 /Height 20 /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /JBIG2Decode "
      "/DecodeParms << /JBIG2Globals 6 0 R >>",
      page, globals_data);
  const vantrel::testing::Picture shown = vantrel::testing::PdfimagesPicture(pdf, 0);
  ASSERT_EQ(shown.width, kPageWidth);
  ASSERT_EQ(shown.height, kPageHeight);
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      const bool black = (expected[y * stride + x / 8] >> (7 - x % 8)) & 1;
      EXPECT_EQ(shown.pixels[y * kPageWidth + x], black ? 0 : 255) << x << "," << y;
    }
  }

  std::shared_ptr<CPdfiumJbig2Globals> globals =
      CPdfiumJbig2Globals::Create(globals_data.data(), globals_data.size());
  ASSERT_NE(globals, nullptr);
  // One globals object serves several images.
  for (int round = 0; round < 2; ++round) {
    CPdfiumDecodedImage img;
    ASSERT_TRUE(PdfiumDecodeJbig2(page.data(), page.size(), globals.get(), &img));
    ASSERT_EQ(img.width, kPageWidth);
    ASSERT_EQ(img.height, kPageHeight);
    std::vector<uint8_t> black(img.pixels.size());
    for (size_t i = 0; i < black.size(); ++i) black[i] = ~img.pixels[i];
    EXPECT_EQ(black, expected);
  }

  // Without the globals the symbols are missing: the text stays off the page.
  CPdfiumDecodedImage bare;
  if (PdfiumDecodeJbig2(page.data(), page.size(), nullptr, &bare)) {
    EXPECT_TRUE(bare.damaged);
    EXPECT_EQ(std::count(bare.pixels.begin(), bare.pixels.end(), 0xFF), long(bare.pixels.size()));
  }
  EXPECT_EQ(CPdfiumJbig2Globals::Create(nullptr, 0), nullptr);
}

}  // namespace
