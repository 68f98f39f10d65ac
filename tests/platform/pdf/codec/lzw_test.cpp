#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/pdf/codec/lzw_filter.h"
#include "tests/platform/pdf/codec/filter_test_support.h"
#include "tests/support/lzw_encode.h"

namespace {

using filter_test::Bytes;
using filter_test::DecodeBothWays;
using filter_test::Hex;

std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& data, int early) {
  const std::string code = vantrel::testing::LzwEncode(data.size(), [&](size_t i) { return data[i]; }, early);
  return std::vector<uint8_t>(code.begin(), code.end());
}

std::vector<uint8_t> Sample(size_t size, unsigned alphabet) {
  std::mt19937 rng(11);
  std::vector<uint8_t> data(size);
  for (auto& b : data) b = static_cast<uint8_t>('a' + rng() % alphabet);
  return data;
}

TEST(LzwFilter, DecodesTheStandardsExample) {
  // "-----A---B" with early change, as the PDF reference encodes it.
  auto result = DecodeBothWays([] { return std::make_unique<CPdfiumLzwFilter>(1); }, Hex("800B6050220C0C8501"));
  EXPECT_EQ(result.error, PdfiumFilterError::kNone);
  EXPECT_TRUE(result.eof);
  EXPECT_EQ(result.data, Bytes("-----A---B"));
}

TEST(LzwFilter, HonoursEarlyChangeAcrossEveryCodeWidth) {
  // Enough codes to pass 9, 10, 11 and 12 bits and several table restarts.
  const auto data = Sample(120000, 20);
  for (int early : {0, 1}) {
    SCOPED_TRACE(early);
    const auto encoded = LzwEncode(data, early);
    auto result = DecodeBothWays([early] { return std::make_unique<CPdfiumLzwFilter>(early); }, encoded);
    EXPECT_EQ(result.error, PdfiumFilterError::kNone);
    EXPECT_EQ(result.data, data);
    // Read with the other setting, the codes lose step once widths change.
    auto wrong = DecodeBothWays([early] { return std::make_unique<CPdfiumLzwFilter>(1 - early); }, encoded);
    EXPECT_NE(wrong.data, data);
  }
}

TEST(LzwFilter, DecodesTheCodeBeingDefined) {
  // "aaaa": 97, then 258 before it is in the table (the KwKwK case).
  const std::vector<uint8_t> data(7, 'a');
  auto result = DecodeBothWays([] { return std::make_unique<CPdfiumLzwFilter>(1); }, LzwEncode(data, 1));
  EXPECT_EQ(result.error, PdfiumFilterError::kNone);
  EXPECT_EQ(result.data, data);
}

TEST(LzwFilter, UnknownCodeStopsAsDamaged) {
  // Clear, 'A', then code 300 (not yet defined), then 'B'.
  std::vector<uint8_t> codes;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned code : {256u, 65u, 300u, 66u, 257u}) {
    acc = (acc << 9) | code;
    bits += 9;
    while (bits >= 8) codes.push_back(static_cast<uint8_t>(acc >> (bits -= 8)));
  }
  codes.push_back(static_cast<uint8_t>(acc << (8 - bits)));
  auto result = DecodeBothWays([] { return std::make_unique<CPdfiumLzwFilter>(1); }, codes);
  EXPECT_EQ(result.error, PdfiumFilterError::kDamaged);
  EXPECT_EQ(result.data, Bytes("A"));
}

TEST(LzwFilter, MissingEndCodeIsNotAnError) {
  auto encoded = LzwEncode(Bytes("TOBEORNOTTOBEORTOBEORNOT"), 1);
  encoded.pop_back();  // the last byte holds only bits of the end code
  auto result = DecodeBothWays([] { return std::make_unique<CPdfiumLzwFilter>(1); }, encoded);
  EXPECT_EQ(result.error, PdfiumFilterError::kNone);
  EXPECT_EQ(result.data, Bytes("TOBEORNOTTOBEORTOBEORNOT"));
}

}  // namespace
