#include "api/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/byte_vector_stream.h"

namespace {

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

// Streaming in 2049-byte chunks gives the same text as one whole encoding,
// for sizes on both sides of a chunk boundary.
TEST(Base64Stream, EqualsWholeEncodingAcrossChunks) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{2048}, size_t{2049}, size_t{2050}, size_t{4099}}) {
    std::vector<uint8_t> bytes = Pattern(size);
    CByteVectorStream reader(bytes);
    CByteVectorStream writer(uint32_t{0});
    ASSERT_TRUE(Base64Encode(&reader, &writer));
    std::vector<uint8_t> text = writer.WrittenBytes();
    std::string expected = Base64EncodeString(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(std::string(text.begin(), text.end()), expected) << size;
  }
}

TEST(Base64Stream, MissingStreamDoesNothing) {
  CByteVectorStream stream(uint32_t{0});
  EXPECT_TRUE(Base64Encode(nullptr, &stream));
  EXPECT_TRUE(Base64Encode(&stream, nullptr));
  EXPECT_TRUE(stream.WrittenBytes().empty());
}

}  // namespace
