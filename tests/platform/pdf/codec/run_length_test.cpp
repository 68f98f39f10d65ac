#include <gtest/gtest.h>

#include <random>

#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/codec/run_length_encoder.h"
#include "platform/pdf/codec/run_length_filter.h"
#include "tests/platform/pdf/codec/filter_test_support.h"

namespace {

using filter_test::Bytes;
using filter_test::DecodeBothWays;
using filter_test::Hex;

std::unique_ptr<IPdfiumStreamFilter> MakeRunLength() { return std::make_unique<CPdfiumRunLengthFilter>(); }

TEST(RunLengthFilter, DecodesTable) {
  struct Case {
    const char* input;  // hex
    std::vector<uint8_t> expected;
    PdfiumFilterError error;
  } cases[] = {
      {"02 414243 80", Bytes("ABC"), PdfiumFilterError::kNone},
      {"FE 58 80", Bytes("XXX"), PdfiumFilterError::kNone},            // 257 - 254 = 3 copies
      {"81 00 80", std::vector<uint8_t>(128, 0), PdfiumFilterError::kNone},  // longest repeat
      {"00 41 FF 42 01 4344", Bytes("ABBCD"), PdfiumFilterError::kNone},  // no end marker
      {"80 0241 4243", {}, PdfiumFilterError::kNone},                  // data after the end ignored
      {"", {}, PdfiumFilterError::kNone},
      {"04 414243", Bytes("ABC"), PdfiumFilterError::kDamaged},        // literal run cut short
      {"00 41 FD", Bytes("A"), PdfiumFilterError::kDamaged},           // repeat byte missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto result = DecodeBothWays(MakeRunLength, Hex(c.input));
    EXPECT_EQ(result.data, c.expected);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(RunLengthEncoder, EncodesKnownRuns) {
  EXPECT_EQ(PdfiumRunLengthEncode(nullptr, 0), Hex("80"));
  const auto abc = Bytes("ABC");
  EXPECT_EQ(PdfiumRunLengthEncode(abc.data(), abc.size()), Hex("02414243 80"));
  const auto mixed = Bytes("AAAAB");
  EXPECT_EQ(PdfiumRunLengthEncode(mixed.data(), mixed.size()), Hex("FD41 0042 80"));
  // 300 equal bytes split into runs of 128, 128 and 44.
  const std::vector<uint8_t> same(300, 7);
  EXPECT_EQ(PdfiumRunLengthEncode(same.data(), same.size()), Hex("8107 8107 D507 80"));
}

TEST(RunLengthEncoder, RoundTripsThroughDecoder) {
  std::mt19937 rng(42);
  for (size_t size : {1u, 2u, 127u, 128u, 129u, 1000u, 70000u}) {
    std::vector<uint8_t> data(size);
    // Short alphabets make runs of every length; long literals come from the rest.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i % 500 < 250 ? rng() % 3 : rng());
    const auto encoded = PdfiumRunLengthEncode(data.data(), data.size());
    auto result = DecodeBothWays(MakeRunLength, encoded);
    EXPECT_EQ(result.error, PdfiumFilterError::kNone) << size;
    EXPECT_EQ(result.data, data) << size;
  }
}

}  // namespace
