/*
 * Checks the compressing source by inflating its output, once with zlib directly and once with the
 * project's own inflating source. Data flow from an upstream through the compressor to a reader,
 * and the sizes of the pieces on either side must not affect the result. Refused arguments and a
 * failing upstream have to surface as an empty handle or a read error, not as a shorter valid
 * stream.
 */
#include "pdf/writer/deflate_source.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "pdf/writer/decode_source.h"
#include "tests/pdf/writer/source_fixtures.h"

namespace {

using writer_test::Bytes;
using writer_test::PatternSource;
using writer_test::ReadInPieces;

std::vector<uint8_t> Inflated(const std::vector<uint8_t>& compressed, size_t expected) {
  // One byte more than expected leaves room for a surplus byte, which then shows as a size
  // difference in the comparison.
  std::vector<uint8_t> out(expected + 1);
  uLongf size = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())), Z_OK);
  out.resize(size);
  return out;
}

// No input still gives a complete zlib stream of eight bytes, which inflates to nothing.
TEST(DeflateSource, EmptyInputGivesTheEmptyZlibStream) {
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadInPieces(MakeDeflateSource(Bytes({}), -1), {64}, &out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

// zlib itself decompresses what the source yields, whatever the level, the
// upstream's piece sizes and the reader's piece sizes.
TEST(DeflateSource, OutputInflatesToTheInput) {
  struct Case {
    int level;
    size_t size;
    size_t upstreamChunk;
    std::vector<size_t> pieces;
  };
  // Level 0 stores data uncompressed in blocks of at most 65535 bytes, so 70000 bytes need more
  // than one block. The case with five bytes and chunks of one refills the input for each byte.
  const Case cases[] = {
      {-1, 100000, 4096, {4096}}, {0, 70000, 1000, {1, 7, 300}}, {9, 300000, 50000, {65536}},
      {1, 5, 1, {1}},             {6, 1 << 20, 4096, {10000}},
  };
  for (const Case& c : cases) {
    DataSourceHandle source = MakeDeflateSource(std::make_shared<PatternSource>(c.size, c.upstreamChunk), c.level);
    ASSERT_TRUE(source) << c.level;
    EXPECT_FALSE(IsSourceSeekable(source));
    std::vector<uint8_t> compressed;
    ASSERT_TRUE(ReadInPieces(source, c.pieces, &compressed)) << c.level;
    EXPECT_EQ(Inflated(compressed, c.size), writer_test::Pattern(c.size)) << c.level << " " << c.size;
  }
}

// zlib accepts levels -1 to 9, so 10 and -2 are the nearest values outside the range.
TEST(DeflateSource, RefusesWhatZlibRefuses) {
  EXPECT_FALSE(MakeDeflateSource(Bytes({1, 2}), 10));
  EXPECT_FALSE(MakeDeflateSource(Bytes({1, 2}), -2));
  EXPECT_FALSE(MakeDeflateSource(DataSourceHandle{}, 6));
  DataSourceHandle out;
  EXPECT_TRUE(MakeDeflateSource(out, Bytes({1, 2}), 9));
  // out still holds the source from the call before. A refused call clears it, so a caller that
  // ignores the result does not go on with the old source.
  EXPECT_FALSE(MakeDeflateSource(out, Bytes({1, 2}), 11));
  EXPECT_FALSE(out);
}

// An upstream that fails mid-stream fails the compressed stream instead of
// ending it early with a valid-looking tail.
TEST(DeflateSource, DamagedUpstreamIsAnError) {
  DataSourceHandle source = MakeDeflateSource(std::make_shared<PatternSource>(20000, 3000, true), -1);
  EXPECT_FALSE(ReadAllFromSource(source, 0));
  EXPECT_TRUE(SourceHasError(source));
}

TEST(DeflateSource, InflateSourceRoundTrip) {
  const std::vector<uint8_t> input = writer_test::Pattern(250000);
  // The inflating source reads straight from the compressing one, so the two have to work step by
  // step together.
  DataSourceHandle back = MakeInflateSource(MakeDeflateSource(Bytes(input), 6));
  std::vector<uint8_t> out;
  ASSERT_TRUE(ReadInPieces(back, {3, 4096, 70000}, &out));
  EXPECT_EQ(out, input);
}

}  // namespace
