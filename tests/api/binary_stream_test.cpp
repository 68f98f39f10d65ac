#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numeric>

#include "api/byte_vector_stream.h"
#include "api/std_file_stream.h"
#include "api/sub_stream.h"
#include "tests/support/test_paths.h"

namespace {

TEST(ByteVectorStream, SizeAndEndOfAZeroFilledStream) {
  CByteVectorStream stream(4096u);
  EXPECT_EQ(stream.GetKind(), 2u);
  EXPECT_TRUE(stream.IsOpen());
  EXPECT_EQ(stream.GetSize(), 4096);
  EXPECT_FALSE(stream.IsEnd());
  EXPECT_TRUE(ReadWrittenBytes(stream).empty());
  CByteVectorStream empty(0u);
  EXPECT_TRUE(empty.IsEnd());
}

TEST(ByteVectorStream, GrowsInWholeStepsBeyondTheEnd) {
  const struct {
    uint32_t initial;
    int64_t position;
    int64_t count;
    int64_t grownSize;
  } cases[] = {
      {4096, 4090, 10, 8192},  {0, 0, 10000, 12288}, {0, 0, 1, 4096},
      {0, 0, 4096, 8192},      {4096, 0, 4095, 4096}, {4096, 0, 4096, 8192},
  };
  for (const auto& c : cases) {
    CByteVectorStream stream(c.initial);
    if (c.position) {
      ASSERT_EQ(stream.Seek(c.position, kBinarySeekStart), c.position);
    }
    std::vector<uint8_t> data(static_cast<size_t>(c.count));
    std::iota(data.begin(), data.end(), uint8_t{1});
    EXPECT_EQ(stream.Write(data.data(), c.count), c.count);
    EXPECT_EQ(stream.GetSize(), c.grownSize) << c.initial << "+" << c.position << "+" << c.count;
    EXPECT_EQ(stream.Tell(), c.position + c.count);
  }
}

TEST(ByteVectorStream, WrittenBytesAreExactlyTheBytesWritten) {
  CByteVectorStream stream(0u);
  std::vector<uint8_t> data(10000);
  std::iota(data.begin(), data.end(), uint8_t{7});
  stream.Write(data.data(), 6000);
  stream.Write(data.data() + 6000, 4000);
  EXPECT_EQ(stream.GetSize(), 12288);
  EXPECT_EQ(ReadWrittenBytes(stream), data);
  EXPECT_EQ(stream.Write(nullptr, 5), 0);
  EXPECT_EQ(stream.Write(data.data(), 0), 0);
  EXPECT_EQ(stream.Write(data.data(), INT64_MAX), 0);  // the end cannot be represented
  EXPECT_EQ(stream.Tell(), 10000);
}

TEST(ByteVectorStream, SeekRules) {
  CByteVectorStream stream(std::vector<uint8_t>(100, 1));
  const struct {
    int64_t start;
    int64_t offset;
    int32_t origin;
    int64_t answer;
    int64_t position;
  } cases[] = {
      {50, 0, kBinarySeekEnd, 0, 50},        // exactly the size: refused
      {50, -8, kBinarySeekCurrent, 42, 42},  // back 8 bytes
      {50, -10, kBinarySeekEnd, 90, 90},
      {50, 99, kBinarySeekStart, 99, 99},
      {50, 100, kBinarySeekStart, 0, 50},    // at the size: refused
      {50, -1, kBinarySeekStart, 0, 50},     // below 0: refused
      {50, 5, 7, 0, 50},                     // unknown origin
      {50, INT64_MAX, kBinarySeekCurrent, 0, 50},
      {50, INT64_MIN, kBinarySeekCurrent, 0, 50},
  };
  for (const auto& c : cases) {
    stream.Seek(c.start, kBinarySeekStart);
    EXPECT_EQ(stream.Seek(c.offset, c.origin), c.answer) << c.offset << "," << c.origin;
    EXPECT_EQ(stream.Tell(), c.position);
  }
}

TEST(ByteVectorStream, ReadClampsAndANullBufferOnlyCounts) {
  CByteVectorStream stream(std::vector<uint8_t>{1, 2, 3, 4, 5});
  stream.Seek(2, kBinarySeekStart);
  EXPECT_EQ(stream.Read(nullptr, 10), 3);
  EXPECT_EQ(stream.Tell(), 2);
  uint8_t buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, 10), 3);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_EQ(buffer[2], 5);
  EXPECT_TRUE(stream.IsEnd());
  EXPECT_EQ(stream.Read(buffer, 1), 0);
  EXPECT_EQ(stream.Read(buffer, -4), -4);  // the count is answered as computed
}

std::shared_ptr<CByteVectorStream> Numbers(size_t count) {
  std::vector<uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return std::make_shared<CByteVectorStream>(bytes);
}

TEST(SubStream, WindowStartsAtTheInnerPositionAndStopsAtItsEnd) {
  auto inner = Numbers(100);
  inner->Seek(30, kBinarySeekStart);
  CSubStream window(inner, kSubStreamWhole, 10);
  EXPECT_EQ(window.GetSize(), 10);
  EXPECT_EQ(window.Tell(), 0);
  uint8_t buffer[32] = {};
  EXPECT_EQ(window.Read(buffer, 32), 10);
  EXPECT_EQ(buffer[0], 30);
  EXPECT_EQ(buffer[9], 39);
  EXPECT_TRUE(window.IsEnd());
  EXPECT_EQ(window.Read(buffer, 1), 0);
}

TEST(SubStream, SeeksAreClampedIntoTheWindow) {
  auto inner = Numbers(100);
  CSubStream window(inner, 20, 30);
  EXPECT_EQ(inner->Tell(), 20);
  const struct {
    int64_t offset;
    int32_t origin;
    int64_t tell;
  } cases[] = {
      {5, kBinarySeekStart, 5},     {-5, kBinarySeekStart, 0},    {99, kBinarySeekStart, 30},
      {-3, kBinarySeekEnd, 27},     {4, kBinarySeekEnd, 30},      {-100, kBinarySeekCurrent, 0},
      {12, kBinarySeekCurrent, 12}, {3, 9, 15},                   {INT64_MAX, kBinarySeekCurrent, 30},
      {INT64_MIN, kBinarySeekCurrent, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window.Seek(c.offset, c.origin), c.tell) << c.offset << "," << c.origin;
    EXPECT_EQ(inner->Tell(), 20 + c.tell) << "inner position";
  }
}

TEST(SubStream, WholeLengthReachesTheInnerEndAndTheEndIsSixtyFourBit) {
  auto inner = Numbers(50);
  CSubStream window(inner, 10, kSubStreamWhole);
  EXPECT_EQ(window.GetSize(), 40);
  // A start and length near the 32-bit limit must not wrap around.
  auto small = Numbers(16);
  CSubStream far(small, 0, 0xFFFFFFF0u);
  EXPECT_EQ(far.GetSize(), 0xFFFFFFF0);
  uint8_t buffer[32];
  EXPECT_EQ(far.Read(buffer, 32), 16);
}

TEST(SubStream, ReadsFromItsOwnPositionWhenTheInnerStreamMoved) {
  auto inner = Numbers(100);
  CSubStream window(inner, 40, 10);
  uint8_t byte = 0;
  window.Read(&byte, 1);
  EXPECT_EQ(byte, 40);
  inner->Seek(0, kBinarySeekStart);
  window.Read(&byte, 1);
  EXPECT_EQ(byte, 41);
}

TEST(SubStream, DestructionLeavesTheInnerStreamAfterAGivenWindow) {
  auto inner = Numbers(100);
  { CSubStream window(inner, 10, 20); }
  EXPECT_EQ(inner->Tell(), 30);
  inner->Seek(5, kBinarySeekStart);
  { CSubStream window(inner, kSubStreamWhole, kSubStreamWhole); }
  EXPECT_EQ(inner->Tell(), 5);
}

TEST(StdFileStream, ReadsWritesAndSeeksAFile) {
  std::string path = vantrel::testing::ScratchDir() + "/data.bin";
  {
    CStdFileStream out(path, std::ios::out | std::ios::binary | std::ios::trunc);
    EXPECT_EQ(out.Write("hello world", 11), 11);
    EXPECT_TRUE(out.Flush());
  }
  CStdFileStream in(std::wstring(path.begin(), path.end()), std::ios::in | std::ios::binary);
  EXPECT_EQ(in.GetKind(), 2u);
  EXPECT_EQ(in.GetSize(), 11);
  EXPECT_EQ(in.Tell(), 0);  // GetSize left the position alone
  char buffer[32] = {};
  EXPECT_EQ(in.Seek(6, kBinarySeekStart), 6);
  EXPECT_EQ(in.Read(buffer, 32), 5);
  EXPECT_STREQ(buffer, "world");
  EXPECT_TRUE(in.IsEnd());
  EXPECT_EQ(in.Seek(-5, kBinarySeekEnd), 6);
  EXPECT_EQ(in.Seek(-2, kBinarySeekCurrent), 4);
}

TEST(StdFileStream, AMissingFileReadsNothingAndDoesNotThrow) {
  CStdFileStream stream(std::string("/nonexistent/folder/file.bin"), std::ios::in | std::ios::binary);
  EXPECT_TRUE(stream.IsOpen());
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, 4), 0);
  EXPECT_EQ(stream.Write("abcd", 4), 0);
  EXPECT_FALSE(stream.Flush());
  CStdFileStream invalid(std::wstring(1, static_cast<wchar_t>(0xD800)), std::ios::in);
  EXPECT_EQ(invalid.Read(buffer, 4), 0);
}

}  // namespace
