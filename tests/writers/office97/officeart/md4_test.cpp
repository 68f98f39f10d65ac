/*
 * Checks the MD4 code against known pairs of message and digest, then checks that feeding the same
 * bytes in pieces changes nothing. Both tests go through Digest, which takes a fresh context
 * through init, updates and final, and returns the 16 bytes as spaced upper-case hex so that
 * results compare as text.
 */
#include "writers/office97/officeart/md4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/office97/officeart/record_bytes.h"

using namespace office97_test;

namespace {

// `cuts` holds offsets from the start of `data`, in rising order and not past its end, since a
// smaller one would wrap the unsigned length. For 200 bytes, {1, 2, 3, 100, 199} gives updates of
// 1, 1, 1, 97, 99 and 1 bytes.
std::string Digest(const std::vector<uint8_t>& data, const std::vector<size_t>& cuts = {}) {
  officeart::Md4Context context;
  officeart::Md4Init(context);
  size_t from = 0;
  for (size_t cut : cuts) {
    officeart::Md4Update(context, data.data() + from, cut - from);
    from = cut;
  }
  officeart::Md4Update(context, data.data() + from, data.size() - from);
  uint8_t digest[16];
  officeart::Md4Final(context, digest);
  return ToHex(std::vector<uint8_t>(digest, digest + 16));
}

std::vector<uint8_t> Text(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

TEST(Md4, TheTestSuiteOfTheRfc) {
  struct Case {
    const char* message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "31 D6 CF E0 D1 6A E9 31 B7 3C 59 D7 E0 C0 89 C0"},
      {"a", "BD E5 2C B3 1D E3 3E 46 24 5E 05 FB DB D6 FB 24"},
      {"abc", "A4 48 01 7A AF 21 D8 52 5F C1 0A E8 7A A6 72 9D"},
      {"message digest", "D9 13 0A 81 64 54 9F E8 18 87 48 06 E1 C7 01 4B"},
      {"abcdefghijklmnopqrstuvwxyz", "D7 9E 1C 30 8A A5 BB CD EE A8 ED 63 DF 41 2D A9"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "04 3F 85 82 F2 41 DB 35 1C E6 27 E1 53 E7 F0 E4"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "E3 3B 4D DC 9C 38 F2 19 9C 3E 7B 16 4F CC 05 36"},
  };
  for (const Case& c : cases) EXPECT_EQ(Digest(Text(c.message)), c.digest) << c.message;
}

TEST(Md4, SplitUpdatesGiveTheDigestOfOneCall) {
  // Around the padding boundaries (55 bytes fit one final block, 56 to 63
  // need two) and across block edges.
  for (size_t size : {55u, 56u, 63u, 64u, 65u, 200u}) {
    std::vector<uint8_t> data(size);
    // 7 is odd, so no value repeats within 256 bytes and a lost or swapped byte changes the input.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::string whole = Digest(data);
    // Cuts at 0 and at `size` put an empty update first or last.
    for (size_t cut = 0; cut <= size; ++cut) ASSERT_EQ(Digest(data, {cut}), whole) << size << " " << cut;
    EXPECT_EQ(Digest(data, {1, 2, 3, size / 2, size - 1}), whole);
  }
}
