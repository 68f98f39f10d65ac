/*
 * Drives the static CByteBuffer functions through handles and checks size, capacity, contents and
 * unused bits. The expected capacities rest on one growth rule, from c to 3c/2 rounded down and at
 * least 2, which byte appends, formatted appends and reserving share, so a change to that rule
 * moves the numbers in several tests at once. Bit fields and whole bytes go into the same data, so
 * their order matters and mixed sequences are tested too. A request that cannot be met has to
 * return false and leave the buffer as it was.
 */
#include "pdf/writer/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pdf/writer/writer_limits.h"

namespace {

// Copies only the used bytes, so spare capacity behind the size never enters a comparison.
std::vector<uint8_t> Bytes(const ByteBufferHandle& buffer) {
  const uint8_t* data = CByteBuffer::GetData(buffer);
  return {data, data + CByteBuffer::GetSize(buffer)};
}

// A buffer of the given capacity whose first size bytes are filled.
ByteBufferHandle Filled(uint32_t capacity, uint32_t size) {
  // The size must not exceed the capacity: the fill would then grow the buffer and the capacity
  // check below would fail. A size of 0 is a valid append that changes nothing.
  ByteBufferHandle buffer = CByteBuffer::Create(capacity);
  std::vector<uint8_t> bytes(size, 'x');
  EXPECT_TRUE(CByteBuffer::Append(buffer, bytes.data(), size));
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), capacity);
  return buffer;
}

// Capacity and size describe the buffer before the step, append is the number of bytes added. The
// expected capacity is the first growth step that holds size + append, not that sum itself.
struct GrowthCase {
  uint32_t capacity;
  uint32_t size;
  uint32_t append;
  uint32_t expectedCapacity;
};

TEST(ByteBuffer, AppendGrowsByHalfTheCapacity) {
  const GrowthCase cases[] = {
      {0, 0, 1, 2},     // from nothing, at least 2
      {10, 10, 1, 15},  // one step
      {10, 10, 20, 33}, // 10, 15, 22, 33
      {10, 5, 5, 10},   // fits exactly
      {3, 3, 1, 4},     // 3 * 3 / 2 rounds down
  };
  // For the third case 10 + 20 needs 30 bytes: 22 is still short, so the steps go on to 33 and
  // three bytes stay spare.
  for (const GrowthCase& c : cases) {
    ByteBufferHandle buffer = Filled(c.capacity, c.size);
    std::vector<uint8_t> more(c.append, 'y');
    ASSERT_TRUE(CByteBuffer::Append(buffer, more.data(), c.append));
    EXPECT_EQ(CByteBuffer::GetCapacity(buffer), c.expectedCapacity) << c.capacity << "+" << c.append;
    EXPECT_EQ(CByteBuffer::GetSize(buffer), c.size + c.append);
    // The last byte shows that the new bytes landed behind the old ones and not over them.
    EXPECT_EQ(Bytes(buffer).back(), c.append ? 'y' : 'x');
  }
}

TEST(ByteBuffer, AppendByteFromCapacityZeroMakesTwo) {
  ByteBufferHandle buffer = CByteBuffer::Create(0);
  // Half of 0 adds nothing, so without the minimum of 2 a buffer of capacity 0 could never grow.
  ASSERT_TRUE(CByteBuffer::AppendByte(buffer, 7));
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 2u);
  EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>{7});
}

TEST(ByteBuffer, AppendFormatMeasuresAndKeepsRoomForTheTerminator) {
  // Capacity 5 holds 5 digits but not their NUL: one step to 7.
  ByteBufferHandle small = CByteBuffer::Create(5);
  ASSERT_TRUE(CByteBuffer::AppendFormat(small, "%d", 12345));
  EXPECT_EQ(CByteBuffer::GetCapacity(small), 7u);
  EXPECT_EQ(Bytes(small), (std::vector<uint8_t>{'1', '2', '3', '4', '5'}));

  ByteBufferHandle roomy = CByteBuffer::Create(100);
  // Five letters, a slash and four hex digits make 10 bytes; the terminator needs room but is not
  // counted in the size.
  ASSERT_TRUE(CByteBuffer::AppendFormat(roomy, "%s/%04x", "abcde", 0xbeef));
  EXPECT_EQ(CByteBuffer::GetCapacity(roomy), 100u);
  EXPECT_EQ(CByteBuffer::GetSize(roomy), 10u);
  // An empty result is a success that adds no bytes, so the ten from before must still be there.
  ASSERT_TRUE(CByteBuffer::AppendFormat(roomy, "%s", ""));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(roomy)), 10), "abcde/beef");
}

TEST(ByteBuffer, AppendFormatOfLongTextGrowsOnce) {
  ByteBufferHandle buffer = CByteBuffer::Create(2);
  const std::string text(1000, 'q');
  ASSERT_TRUE(CByteBuffer::AppendFormat(buffer, "<%s>", text.c_str()));
  EXPECT_EQ(CByteBuffer::GetSize(buffer), 1002u);
  // Strictly greater, because the terminator needs a 1003rd byte.
  EXPECT_GT(CByteBuffer::GetCapacity(buffer), 1002u);
  EXPECT_EQ(Bytes(buffer).front(), '<');
  EXPECT_EQ(Bytes(buffer).back(), '>');
}

TEST(ByteBuffer, ManyFormattedAppendsGrowGeometrically) {
  ByteBufferHandle buffer = CByteBuffer::Create(16);
  std::string expected;
  uint32_t capacity = CByteBuffer::GetCapacity(buffer);
  int growths = 0;
  // The text ends at 188 890 bytes: 88 890 digits and 20 000 suffixes of five bytes. Starting from
  // 16, the 24th step gives 266 269, the first capacity above that, which is why the limit of 25
  // holds. Growing by a fixed small amount would exceed it by far.
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(CByteBuffer::AppendFormat(buffer, "%d 0 R ", i));
    expected += std::to_string(i) + " 0 R ";
    if (CByteBuffer::GetCapacity(buffer) != capacity) ++growths;
    capacity = CByteBuffer::GetCapacity(buffer);
    // Room for the terminator is kept after every append.
    ASSERT_GT(capacity, CByteBuffer::GetSize(buffer));
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer)),
            expected);
  // 3c/2 steps from 16 to about 170 000 bytes.
  EXPECT_LE(growths, 25);
}

// One AppendBits call with the state it must leave. The free bits are the unused low bits of the
// last byte, 0 when the data ends on a byte boundary.
struct BitsStep {
  uint32_t value;
  uint32_t n;
  std::vector<uint8_t> bytes;  // the whole buffer afterwards
  uint32_t freeBits;
};

TEST(ByteBuffer, AppendBitsMostSignificantFirst) {
  // First sequence: 101 gives A0 with 5 bits free, 11 makes it 10111000 = B8 with 3 free. Of the
  // nine ones, three fill that byte to BF and six open the next as FC, leaving 2.
  const std::vector<std::vector<BitsStep>> sequences = {
      {{5, 3, {0xA0}, 5}, {3, 2, {0xB8}, 3}, {0x1FF, 9, {0xBF, 0xFC}, 2}},
      {{0, 0, {}, 0}},                                            // nothing at all
      {{1, 1, {0x80}, 7}, {0, 0, {0x80}, 7}},                     // n = 0 changes nothing
      {{0xFFFFFFFF, 3, {0xE0}, 5}, {0xFF, 1, {0xF0}, 4}},         // only the low n bits count
      {{0x12345678, 32, {0x12, 0x34, 0x56, 0x78}, 0}},            // a whole word
      {{1, 4, {0x10}, 4}, {0xABCDE, 20, {0x1A, 0xBC, 0xDE}, 0}},  // ends on a byte boundary
  };
  for (const auto& steps : sequences) {
    ByteBufferHandle buffer = CByteBuffer::Create(0);
    for (const BitsStep& step : steps) {
      ASSERT_TRUE(CByteBuffer::AppendBits(buffer, step.value, step.n));
      EXPECT_EQ(Bytes(buffer), step.bytes) << step.value << "/" << step.n;
      EXPECT_EQ(CByteBuffer::GetFreeBits(buffer), step.freeBits) << step.value << "/" << step.n;
    }
  }
}

// A byte append never fills up a started byte. The three bits stay alone in A0 and 11 follows
// whole; after that the single bits on either side of AlignBits each get their own 80.
TEST(ByteBuffer, ByteAppendsAndAlignAfterBitFieldsStartANewByte) {
  ByteBufferHandle buffer = CByteBuffer::Create(0);
  ASSERT_TRUE(CByteBuffer::AppendBits(buffer, 5, 3));
  const uint8_t z = 0x11;
  ASSERT_TRUE(CByteBuffer::Append(buffer, &z, 1));
  EXPECT_EQ(CByteBuffer::GetFreeBits(buffer), 0u);
  ASSERT_TRUE(CByteBuffer::AppendBits(buffer, 1, 1));
  CByteBuffer::AlignBits(buffer);
  ASSERT_TRUE(CByteBuffer::AppendBits(buffer, 1, 1));
  ASSERT_TRUE(CByteBuffer::AppendByte(buffer, 0x22));
  EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0xA0, 0x11, 0x80, 0x80, 0x22}));
}

TEST(ByteBuffer, ClearedBufferTakesBitFieldsInAFreshByte) {
  ByteBufferHandle buffer = CByteBuffer::Create(4);
  ASSERT_TRUE(CByteBuffer::AppendBits(buffer, 1, 1));
  // Clear has to forget the 7 free bits along with the data, or the next field would continue a
  // byte that is gone. Two bits of value 1 in a fresh byte are 01000000 = 40.
  CByteBuffer::Clear(buffer);
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 4u);
  ASSERT_TRUE(CByteBuffer::AppendBits(buffer, 1, 2));
  EXPECT_EQ(Bytes(buffer), std::vector<uint8_t>{0x40});
}

TEST(ByteBuffer, CapacityOperations) {
  ByteBufferHandle buffer = Filled(8, 5);
  // A capacity below the size cuts the contents: of five bytes three remain.
  ASSERT_TRUE(CByteBuffer::SetCapacity(buffer, 3));
  EXPECT_EQ(CByteBuffer::GetSize(buffer), 3u);
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 3u);

  ASSERT_TRUE(CByteBuffer::Reserve(buffer, 10));  // 3, 4, 6, 9, 13
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 13u);
  EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{'x', 'x', 'x'}));

  // Resize sets the capacity to exactly 6, here down from 13, where Reserve goes by growth steps.
  ASSERT_TRUE(CByteBuffer::Resize(buffer, 6));
  EXPECT_EQ(CByteBuffer::GetSize(buffer), 6u);
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 6u);

  CByteBuffer::SetSize(buffer, 2);
  CByteBuffer::ShrinkToFit(buffer);
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 2u);
  ASSERT_TRUE(CByteBuffer::Grow(buffer));
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 3u);

  // Negative requests are refused before anything changes; taken as unsigned they would be huge
  // sizes.
  EXPECT_FALSE(CByteBuffer::Reserve(buffer, -1));
  EXPECT_FALSE(CByteBuffer::SetCapacity(buffer, -1));
  EXPECT_FALSE(CByteBuffer::Resize(buffer, -5));
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 3u);
}

TEST(ByteBuffer, CreateCopyAndResetMakeIndependentBuffers) {
  const char text[] = "abc";
  ByteBufferHandle original = CByteBuffer::CreateFrom(text, 3);
  ASSERT_TRUE(original);
  EXPECT_EQ(CByteBuffer::GetCapacity(original), 3u);
  ByteBufferHandle copy = CByteBuffer::CreateCopy(original);
  ASSERT_TRUE(CByteBuffer::AppendByte(copy, 'd'));
  EXPECT_EQ(CByteBuffer::GetSize(original), 3u);
  EXPECT_EQ(CByteBuffer::GetSize(copy), 4u);

  // Both handles name one buffer here. ResetFrom gives the handle it is passed a new buffer
  // instead of rewriting the common one, so the original still has its three bytes.
  ByteBufferHandle shared = original;
  ASSERT_TRUE(CByteBuffer::ResetFrom(shared, "xy", 2));
  EXPECT_EQ(Bytes(shared), (std::vector<uint8_t>{'x', 'y'}));
  EXPECT_EQ(CByteBuffer::GetSize(original), 3u);
  ASSERT_TRUE(CByteBuffer::Reset(shared, 16));
  EXPECT_EQ(CByteBuffer::GetSize(shared), 0u);
  EXPECT_EQ(CByteBuffer::GetCapacity(shared), 16u);
  EXPECT_FALSE(CByteBuffer::CreateCopy(ByteBufferHandle{}));
  CByteBuffer::Clear(ByteBufferHandle{});  // nothing for an empty handle
}

// Growth near the 32-bit capacity saturates instead of wrapping; a need
// beyond it fails and leaves the buffer as it was.
TEST(ByteBuffer, HostileSizesSaturateOrFail) {
  const uint64_t cap = writer_limits::kMaxBufferCapacity;
  // Half more than C0000000 is 120000000, which no longer fits 32 bits.
  EXPECT_EQ(CByteBuffer::NextCapacity(0xC0000000u), cap);
  EXPECT_EQ(CByteBuffer::NextCapacity(cap), cap);
  // One step from 80000000 gives C0000000, still too small; the next one saturates and is enough
  // for F0000000.
  EXPECT_EQ(CByteBuffer::CapacityToFit(0x80000000u, 0xF0000000u), cap);
  EXPECT_EQ(CByteBuffer::CapacityToFit(2, cap + 1), 0u);
  // With room for the terminator the need is cap + 1, so 0 reports that no capacity fits.
  EXPECT_EQ(CByteBuffer::CapacityToFit(2, cap, true), 0u);

  ByteBufferHandle buffer = CByteBuffer::CreateFrom("ab", 2);
  const uint8_t byte = 0;
  // Only one byte stands behind the pointer, so the call must fail on the size before it reads any
  // data.
  EXPECT_FALSE(CByteBuffer::Append(buffer, &byte, UINT32_MAX));
  EXPECT_FALSE(CByteBuffer::Append(buffer, nullptr, 1));
  EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{'a', 'b'}));
  EXPECT_EQ(CByteBuffer::GetCapacity(buffer), 2u);
}

}  // namespace
