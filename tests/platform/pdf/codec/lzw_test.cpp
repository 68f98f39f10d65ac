#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/pdf/codec/lzw_filter.h"
#include "tests/platform/pdf/codec/filter_test_support.h"

namespace {

using filter_test::Bytes;
using filter_test::DecodeBothWays;
using filter_test::Hex;

// A plain LZW encoder written from the format's description: a code is
// written with enough bits for the largest code the table may hold next,
// one code sooner with early change; the table restarts before it fills.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& data, int early) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int accBits = 0;
  auto put = [&](unsigned code, int width) {
    acc = (acc << width) | code;
    accBits += width;
    while (accBits >= 8) {
      accBits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> accBits));
    }
    acc &= (1u << accBits) - 1;
  };
  auto widthFor = [&](unsigned largest) { return largest < 512 ? 9 : largest < 1024 ? 10 : largest < 2048 ? 11 : 12; };
  std::map<std::string, unsigned> table;
  unsigned next = 258;
  put(256, 9);
  std::string w;
  for (uint8_t byte : data) {
    std::string wc = w + static_cast<char>(byte);
    if (wc.size() == 1 || table.count(wc)) {
      w = wc;
      continue;
    }
    const int width = widthFor(next - 1 + early);
    put(w.size() == 1 ? static_cast<uint8_t>(w[0]) : table[w], width);
    if (next < 4000) {
      table[wc] = next++;
    } else {
      put(256, width);
      table.clear();
      next = 258;
    }
    w = std::string(1, static_cast<char>(byte));
  }
  if (!w.empty()) put(w.size() == 1 ? static_cast<uint8_t>(w[0]) : table[w], widthFor(next - 1 + early));
  put(257, widthFor(next + early - (w.empty() ? 1 : 0)));
  if (accBits > 0) put(0, 8 - accBits);
  return out;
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
