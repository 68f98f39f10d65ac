/*
 * Exercises the zlib helpers between memory, buffers and sources, by round trips and by calls that
 * must fail. Compressed output is judged mainly by inflating it again and comparing it with the
 * input. The failure tests start from a handle that already holds something, so they can tell a
 * handle left alone from one that was cleared.
 */
#include "pdf/writer/compression_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/pdf/writer/source_fixtures.h"

namespace {

using writer_test::ToVector;

ByteBufferHandle Buffer(const std::vector<uint8_t>& bytes) {
  return CByteBuffer::CreateFrom(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// Bytes that do not compress: a fixed pseudo-random sequence.
std::vector<uint8_t> Noise(size_t size) {
  // The fixed seed gives the same bytes on every run, and unsigned overflow simply wraps modulo
  // 2^32. The top byte is used because the low bits of such a generator repeat after short
  // periods. The first state is 3554416254, which gives the byte 211.
  std::vector<uint8_t> bytes(size);
  uint32_t state = 12345;
  for (uint8_t& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<uint8_t>(state >> 24);
  }
  return bytes;
}

TEST(CompressionHelpers, BufferRoundTrips) {
  // The empty input matters too: it must still deflate to a valid stream that inflates to nothing.
  for (const std::vector<uint8_t>& input : {writer_test::Pattern(100000), Noise(5000), std::vector<uint8_t>{}}) {
    ByteBufferHandle deflated;
    ASSERT_TRUE(DeflateBufferToBuffer(deflated, Buffer(input), 9));
    ByteBufferHandle inflated;
    ASSERT_TRUE(InflateBufferToBuffer(inflated, deflated));
    EXPECT_EQ(ToVector(inflated), input);

    ByteBufferHandle oneShot;
    ASSERT_TRUE(DeflateBufferOneShot(oneShot, Buffer(input), 9));
    EXPECT_EQ(ToVector(oneShot), ToVector(deflated));  // the same zlib stream

    // The inflating source is stacked on the deflating one, so reading it at the end of the loop
    // body takes the input through both directions.
    DataSourceHandle deflating;
    ASSERT_TRUE(DeflateBufferToSource(deflating, Buffer(input), 9));
    DataSourceHandle inflating;
    ASSERT_TRUE(InflateSourceToSource(inflating, deflating));
    ByteBufferHandle back;
    ASSERT_TRUE(InflateSourceToBuffer(back, MakeBufferSource(deflated)));
    EXPECT_EQ(ToVector(back), input);
    EXPECT_EQ(ToVector(ReadAllFromSource(inflating, 0)), input);
  }
}

// Data that grow by more than 128 bytes under compression fail the
// one-shot form only; the streaming helpers have no such limit.
TEST(CompressionHelpers, OneShotNeedsRoomForTheOutput) {
  // Incompressible data still gain a few header bytes per block, so the growth rises with the
  // size: 5000 bytes of noise fit the one-shot form above, 1048576 do not.
  const ByteBufferHandle noise = Buffer(Noise(1 << 20));
  ByteBufferHandle out = CByteBuffer::CreateFrom("keep", 4);
  EXPECT_FALSE(DeflateBufferOneShot(out, noise, 9));
  EXPECT_EQ(ToVector(out), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  ASSERT_TRUE(DeflateBufferToBuffer(out, noise, 9));
  EXPECT_GT(CByteBuffer::GetSize(out), (1u << 20) + 128u);
  EXPECT_FALSE(DeflateBufferOneShot(out, noise, 42));
}

TEST(CompressionHelpers, MissingInputOrLevelLeavesTheOutHandle) {
  ByteBufferHandle out = CByteBuffer::CreateFrom("keep", 4);
  const ByteBufferHandle kept = out;
  EXPECT_FALSE(DeflateBufferToBuffer(out, ByteBufferHandle{}, 6));
  EXPECT_FALSE(DeflateSourceToBuffer(out, DataSourceHandle{}, 6));
  EXPECT_FALSE(InflateBufferToBuffer(out, ByteBufferHandle{}));
  // 10 is just past zlib's highest level, 9; the -7 below lies under its lowest, -1 for the
  // default.
  EXPECT_FALSE(DeflateBufferToBuffer(out, Buffer({1, 2, 3}), 10));
  EXPECT_FALSE(DeflateBufferOneShot(out, ByteBufferHandle{}, 6));
  EXPECT_EQ(out, kept);

  DataSourceHandle source = writer_test::Text("x");
  EXPECT_FALSE(DeflateSourceToSource(source, DataSourceHandle{}, 6));
  EXPECT_FALSE(source);  // replaced in every case
  EXPECT_FALSE(InflateBufferToSource(source, ByteBufferHandle{}));
  EXPECT_FALSE(DeflateBufferToSource(source, Buffer({1}), -7));
}

// Damaged compressed input fails the helpers and leaves no partial buffer.
TEST(CompressionHelpers, DamagedInflateInputFails) {
  ByteBufferHandle deflated;
  ASSERT_TRUE(DeflateBufferToBuffer(deflated, Buffer(writer_test::Pattern(50000)), 6));
  std::vector<uint8_t> truncated = ToVector(deflated);
  // The first half keeps the zlib header, so inflating starts normally and fails only when the
  // input runs out. By then the old "keep" handle is gone, unlike after a call with missing input.
  truncated.resize(truncated.size() / 2);
  ByteBufferHandle out = CByteBuffer::CreateFrom("keep", 4);
  EXPECT_FALSE(InflateBufferToBuffer(out, Buffer(truncated)));
  EXPECT_FALSE(out);
}

TEST(CompressionHelpers, DeflateMemoryReportsTheSize) {
  const std::vector<uint8_t> input(1000, 'a');
  std::vector<uint8_t> room(100);
  // length is the room available on entry and the bytes written on return, so it must be set again
  // before each call.
  size_t length = room.size();
  ASSERT_TRUE(DeflateMemory(room.data(), &length, input.data(), input.size(), -1));
  EXPECT_LT(length, 100u);
  ByteBufferHandle inflated;
  ASSERT_TRUE(InflateBufferToBuffer(inflated, Buffer({room.begin(), room.begin() + length})));
  EXPECT_EQ(ToVector(inflated), input);
  // No zlib stream fits in 4 bytes: its header and checksum alone take 2 + 4 = 6.
  length = 4;
  EXPECT_FALSE(DeflateMemory(room.data(), &length, input.data(), input.size(), -1));
}

}  // namespace
