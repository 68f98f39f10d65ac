/*
 * Feeds encoded bytes to the decoding sources and compares what comes out, first one small case
 * per decoder and then large, damaged and oversized Flate data. Each decoder wraps an upstream
 * source and is itself read like any other source, so errors have to travel from the upstream
 * through the decoder to the reader. The failure tests rely on ReadAllFromSource giving no buffer
 * at all when the source reports an error or passes the size guard.
 */
#include "pdf/writer/decode_source.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/pdf/writer/source_fixtures.h"

namespace {

using writer_test::Bytes;
using writer_test::ReadAll;
using writer_test::Text;

// compressBound gives the worst-case size, so compress2 cannot run out of room. It overwrites size
// with the length used, and the buffer is trimmed to that.
std::vector<uint8_t> Compressed(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(compressBound(static_cast<uLong>(data.size())));
  uLongf size = static_cast<uLongf>(out.size());
  EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
  out.resize(size);
  return out;
}

TEST(DecodeSource, StandardDecoders) {
  using Maker = std::function<DataSourceHandle(const DataSourceHandle&)>;
  struct Case {
    const char* what;
    Maker make;
    std::vector<uint8_t> encoded;
    // Built from a C string, so an expected result with a zero byte in it would be cut short
    // there.
    std::string decoded;
  };
  // Worked values: a lone last hex digit 7 is padded to 0x70, 'p'. Run length 2 copies three
  // bytes, and 0xFE repeats the next byte 257 - 254 = 3 times. The PNG row 1 1 1 is added to the
  // row above, 1 2 3, giving 2 3 4. In the TIFF row, 5 + 0xFF wraps to 4.
  const Case cases[] = {
      {"hex", [](const DataSourceHandle& s) { return MakeAsciiHexDecodeSource(s); }, {'4', '8', ' ', '6', '9', '>'}, "Hi"},
      {"hex odd digit", [](const DataSourceHandle& s) { return MakeAsciiHexDecodeSource(s); }, {'4', '8', '7', '>'}, "Hp"},
      {"a85", [](const DataSourceHandle& s) { return MakeAscii85DecodeSource(s); }, {'8', '7', 'c', 'U', 'R', 'D', ']', 'j', '7', 'B', 'E', 'b', 'o', '7', '~', '>'},
       "Hello world"},
      {"runlength", [](const DataSourceHandle& s) { return MakeRunLengthDecodeSource(s); }, {2, 'a', 'b', 'c', 0xFE, 'z', 0x80}, "abczzz"},
      {"lzw", [](const DataSourceHandle& s) { return MakeLzwDecodeSource(s, 1); },
       {0x80, 0x0B, 0x60, 0x50, 0x22, 0x0C, 0x0C, 0x85, 0x01}, "\x2D\x2D\x2D\x2D\x2D\x41\x2D\x2D\x2D\x42"},
      {"png up", [](const DataSourceHandle& s) { return MakePredictorDecodeSource(s, 12, 3, 1, 8); },
       {2, 1, 2, 3, 2, 1, 1, 1}, "\x01\x02\x03\x02\x03\x04"},
      {"tiff", [](const DataSourceHandle& s) { return MakePredictorDecodeSource(s, 2, 3, 1, 8); },
       {1, 1, 1, 5, 0xFF, 1}, "\x01\x02\x03\x05\x04\x05"},
      {"flate", [](const DataSourceHandle& s) { return MakeInflateSource(s); }, Compressed({'f', 'l', 'a', 't', 'e'}), "flate"},
  };
  for (const Case& c : cases) {
    DataSourceHandle source = c.make(Bytes(c.encoded));
    ASSERT_TRUE(source) << c.what;
    EXPECT_EQ(ReadAll(source), c.decoded) << c.what;
    // Without an upstream a decoder is not created, so a missing source shows up at once and not
    // at the first read.
    EXPECT_FALSE(c.make(DataSourceHandle{})) << c.what;
  }
  EXPECT_FALSE(MakePredictorDecodeSource(Text("x"), 12, 0, 1, 8));  // no columns
}

// Large output comes out in pieces, one output chunk per request at most.
TEST(DecodeSource, LargeOutputInPieces) {
  const std::vector<uint8_t> input = writer_test::Pattern(3 << 20);
  std::vector<uint8_t> out;
  // Request sizes from one byte to 100000 on a single source check that nothing is lost or
  // repeated where output chunks and requests end at different places.
  ASSERT_TRUE(writer_test::ReadInPieces(MakeInflateSource(Bytes(Compressed(input))), {1, 100, 5000, 100000}, &out));
  EXPECT_EQ(out, input);
}

// Truncated or corrupted Flate data fail the read: everything that decoded
// is delivered first, then the source reports an error, never a clean end.
TEST(DecodeSource, TruncatedAndDamagedFlateFail) {
  const std::vector<uint8_t> input = writer_test::Pattern(200000);
  const std::vector<uint8_t> whole = Compressed(input);
  // The cuts fall inside the two-byte zlib header, right after it, in the middle, and one byte
  // before the end. In the last case only the checksum is incomplete, and that still has to count
  // as a failure.
  for (size_t cut : {size_t{1}, size_t{2}, whole.size() / 2, whole.size() - 1}) {
    DataSourceHandle source = MakeInflateSource(Bytes({whole.begin(), whole.begin() + cut}));
    EXPECT_FALSE(ReadAllFromSource(source, 0)) << cut;
    EXPECT_TRUE(SourceHasError(source)) << cut;
  }
  std::vector<uint8_t> damaged = whole;
  // The change lies away from the header and the trailing checksum, so it is found either as an
  // invalid code or as a checksum mismatch.
  damaged[whole.size() / 3] ^= 0x55;
  damaged[whole.size() / 3 + 1] ^= 0xAA;
  EXPECT_FALSE(ReadAllFromSource(MakeInflateSource(Bytes(damaged)), 0));
  EXPECT_FALSE(ReadAllFromSource(MakeInflateSource(Text("not flate at all")), 0));
  // A last Ascii85 group of n digits stands for n - 1 bytes, so a single digit stands for none and
  // is invalid.
  EXPECT_FALSE(ReadAllFromSource(MakeAscii85DecodeSource(Text("87cUR8~>")), 0));  // a one-digit last group
}

// An upstream failing mid-stream is an error of the decoder too.
TEST(DecodeSource, DamagedUpstreamIsAnError) {
  // Hex text carries no checksum that could reveal missing data, so the upstream's own failure is
  // the signal the decoder has to pass on.
  DataSourceHandle source = MakeAsciiHexDecodeSource(std::make_shared<writer_test::PatternSource>(100, 10, true, '4'));
  EXPECT_FALSE(ReadAllFromSource(source, 0));
}

// A small Flate stream that inflates beyond the whole-read guard is
// refused instead of filling memory.
TEST(DecodeSource, HostileInflateBombIsRefused) {
  // 120 MiB lies above the 100 MiB guard, and the hint of 0 adds no allowance of its own.
  const std::vector<uint8_t> zeros((size_t{120} << 20), 0);
  const std::vector<uint8_t> bomb = Compressed(zeros);
  // Confirms that the input itself is small, so the refusal can only come from the inflated size.
  ASSERT_LT(bomb.size(), size_t{1} << 20);
  EXPECT_FALSE(ReadAllFromSource(MakeInflateSource(Bytes(bomb)), 0));
}

}  // namespace
