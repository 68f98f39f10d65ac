#include <gtest/gtest.h>

#include <random>

#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/codec/filter_chain.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "tests/platform/pdf/codec/filter_test_support.h"

namespace {

using filter_test::Bytes;
using filter_test::HexText;
using filter_test::Hex;
using filter_test::RunFilter;


PdfiumDecodeResult Decode(const std::vector<uint8_t>& data, const std::vector<PdfiumFilterSpec>& filters,
                          uint64_t limit = pdfium_limits::kMaxDecodedStreamSize) {
  return PdfiumDecodeFilters(data.data(), data.size(), filters, limit);
}

TEST(DecodeFilters, AcceptsFullNamesAndAbbreviations) {
  struct Case {
    const char* name;
    const char* abbreviation;
    std::vector<uint8_t> input;
  } cases[] = {
      {"ASCIIHexDecode", "AHx", Bytes("68656c6c6f>")},
      {"ASCII85Decode", "A85", Bytes("BOu!rDZ~>")},
      {"RunLengthDecode", "RL", Hex("0468656c6c6f80")},
      {"FlateDecode", "Fl", Hex("789ccb48cdc9c90700062c0215")},
      {"LZWDecode", "LZW", Hex("801a0ca6c361be02")},
  };
  for (const Case& c : cases) {
    for (const char* name : {c.name, c.abbreviation}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(PdfiumCanonicalFilterName(name), c.name);
      auto result = Decode(c.input, {{name, {}}});
      EXPECT_EQ(result.status, PdfiumDecodeStatus::kOk);
      EXPECT_EQ(result.data, Bytes("hello"));
      EXPECT_EQ(result.decodedFilters, 1u);
    }
  }
}

TEST(DecodeFilters, AppliesFiltersInOrder) {
  const auto text = Bytes("BT /F1 12 Tf 72 712 Td (A chained stream) Tj ET\n");
  std::vector<uint8_t> flate;
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &flate));
  auto result = Decode(HexText(flate), {{"AHx", {}}, {"Fl", {}}});
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kOk);
  EXPECT_EQ(result.data, text);
  EXPECT_EQ(result.decodedFilters, 2u);
  // Hex of hex of Flate, with Crypt passing its (already decrypted) input on.
  result = Decode(HexText(HexText(flate)), {{"Crypt", {}}, {"ASCIIHexDecode", {}}, {"AHx", {}}, {"FlateDecode", {}}});
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kOk);
  EXPECT_EQ(result.data, text);
}

TEST(DecodeFilters, NoFiltersCopiesTheData) {
  const auto data = Bytes("plain");
  auto result = Decode(data, {});
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kOk);
  EXPECT_EQ(result.data, data);
}

TEST(DecodeFilters, StopsBeforeImageFilters) {
  const auto jpeg = Hex("ffd8ffe000104a464946");
  std::vector<uint8_t> flate;
  ASSERT_TRUE(PdfiumFlateEncode(jpeg.data(), jpeg.size(), &flate));
  struct Case {
    const char* name;
    const char* full;
  } cases[] = {{"DCTDecode", "DCTDecode"}, {"DCT", "DCTDecode"},           {"JPXDecode", "JPXDecode"},
               {"JBIG2Decode", "JBIG2Decode"}, {"CCITTFaxDecode", "CCITTFaxDecode"}, {"CCF", "CCITTFaxDecode"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PdfiumClassifyFilter(c.name), PdfiumFilterKind::kImage);
    // Alone: the raw data come back for the image decoder.
    auto alone = Decode(jpeg, {{c.name, {}}});
    EXPECT_EQ(alone.status, PdfiumDecodeStatus::kImageFilter);
    EXPECT_EQ(alone.imageFilter, c.full);
    EXPECT_EQ(alone.decodedFilters, 0u);
    EXPECT_EQ(alone.data, jpeg);
    // After Flate: the generic filters run first; names after the image filter are not examined.
    auto chained = Decode(flate, {{"FlateDecode", {}}, {c.name, {}}, {"NoSuchFilter", {}}});
    EXPECT_EQ(chained.status, PdfiumDecodeStatus::kImageFilter);
    EXPECT_EQ(chained.decodedFilters, 1u);
    EXPECT_FALSE(chained.damaged);
    EXPECT_EQ(chained.data, jpeg);
  }
}

TEST(DecodeFilters, RefusesUnknownFiltersAndLongChains) {
  const auto data = Bytes("41>");
  for (const char* name : {"NoSuchFilter", "flatedecode", "", "AHX"}) {
    auto result = Decode(data, {{"AHx", {}}, {name, {}}});
    EXPECT_EQ(result.status, PdfiumDecodeStatus::kUnsupportedFilter) << name;
    EXPECT_TRUE(result.data.empty());
  }
  // Eight filters are allowed, nine are not.
  std::vector<uint8_t> nested = Bytes("A");
  for (int i = 0; i < 8; ++i) nested = HexText(nested);
  EXPECT_EQ(Decode(nested, std::vector<PdfiumFilterSpec>(8, {"AHx", {}})).data, Bytes("A"));
  auto tooMany = Decode(HexText(nested), std::vector<PdfiumFilterSpec>(9, {"AHx", {}}));
  EXPECT_EQ(tooMany.status, PdfiumDecodeStatus::kTooManyFilters);
  EXPECT_TRUE(tooMany.data.empty());
}

TEST(DecodeFilters, ReportsDamageAndKeepsTheData) {
  const auto text = Bytes("some text that will be cut off somewhere in the middle of its stream");
  std::vector<uint8_t> flate;
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &flate, 0));  // stored: bytes survive a cut
  flate.resize(flate.size() - 30);
  auto result = Decode(HexText(flate), {{"AHx", {}}, {"Fl", {}}});
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kDamaged);
  ASSERT_FALSE(result.data.empty());
  EXPECT_TRUE(std::equal(result.data.begin(), result.data.end(), text.begin()));
  // Damage before an image filter is reported beside the stop.
  auto image = Decode(HexText(flate), {{"AHx", {}}, {"Fl", {}}, {"DCT", {}}});
  EXPECT_EQ(image.status, PdfiumDecodeStatus::kImageFilter);
  EXPECT_TRUE(image.damaged);
}

TEST(DecodeFilters, StopsAtTheGivenLimit) {
  const auto data = HexText(std::vector<uint8_t>(100, 0x41));
  auto result = Decode(data, {{"AHx", {}}}, 40);
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kLimitExceeded);
  EXPECT_EQ(result.data, std::vector<uint8_t>(40, 0x41));
  EXPECT_EQ(Decode(data, {{"AHx", {}}}, 100).status, PdfiumDecodeStatus::kOk);
  EXPECT_EQ(Decode(data, {}, 99).status, PdfiumDecodeStatus::kLimitExceeded);
}

// PNG rows of one pixel (Columns left at its default of 1) carry a tag
// byte for every three samples: the Flate stage gives out a third more
// than the limit on the decoded samples, which must not cut them short.
TEST(DecodeFilters, TheLimitHoldsTheSamplesNotTheRowsBeforeThePredictor) {
  std::vector<uint8_t> samples;
  for (int i = 0; i < 64 * 48 * 3; ++i) samples.push_back(static_cast<uint8_t>((i * 13) % 256));
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncodeWithPredictor(samples.data(), samples.size(), 15, 3, 8, 1, &encoded));
  PdfiumDecodeParams params;
  params.predictor = 15;
  params.colors = 3;
  auto result = Decode(encoded, {{"FlateDecode", params}}, samples.size());
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kOk);
  EXPECT_EQ(result.data, samples);
  result = Decode(encoded, {{"FlateDecode", params}}, samples.size() - 3);
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kLimitExceeded);
  EXPECT_EQ(result.data.size(), samples.size() - 3);
}

TEST(FilterChain, GivesTheSameBytesWhateverThePieceSize) {
  std::vector<uint8_t> text;
  for (int i = 0; i < 5000; ++i) text.push_back(static_cast<uint8_t>((i * 7) % 251));
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncodeWithPredictor(text.data(), text.size(), 15, 3, 8, 50, &encoded));
  const auto input = HexText(encoded);
  PdfiumDecodeParams params{15, 3, 8, 50, 1};
  for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, SIZE_MAX}) {
    CPdfiumFilterChain chain;
    chain.Append(PdfiumCreateDecodeFilter({"AHx", {}}));
    chain.Append(PdfiumCreateDecodeFilter({"Fl", params}));
    auto result = RunFilter(chain, input, piece);
    EXPECT_EQ(result.error, PdfiumFilterError::kNone) << piece;
    EXPECT_EQ(result.data, text) << piece;
  }
}

TEST(FilterChain, EndsWhenAnInnerStageEnds) {
  // RunLength's end marker arrives before the hex text ends: the chain ends there.
  CPdfiumFilterChain chain;
  chain.Append(PdfiumCreateDecodeFilter({"AHx", {}}));
  chain.Append(PdfiumCreateDecodeFilter({"RL", {}}));
  std::vector<uint8_t> out;
  const auto input = Bytes("0141428002434");
  chain.FilterIn(input.data(), input.size(), out);
  EXPECT_TRUE(chain.IsEOF());
  EXPECT_EQ(out, Bytes("AB"));
  EXPECT_EQ(chain.GetError(), PdfiumFilterError::kNone);
}

TEST(DecodeFilters, SurvivesRandomInput) {
  // Seeded noise through every generic filter, with and without predictors:
  // a result within the limit, never a crash or an overrun (run under the
  // sanitizers in CI).
  std::mt19937 rng(2024);
  const char* names[] = {"AHx", "A85", "RL", "Fl", "LZW"};
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> data(rng() % 3000);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    if (round % 4 == 0 && data.size() > 2) {
      data[0] = 0x78;  // a plausible zlib header so Flate gets past it
      data[1] = 0x9c;
    }
    PdfiumDecodeParams params;
    params.predictor = std::vector<int>{1, 2, 10, 12, 15}[rng() % 5];
    params.colors = 1 + static_cast<int>(rng() % 4);
    params.bitsPerComponent = std::vector<int>{1, 2, 4, 8, 16}[rng() % 5];
    params.columns = 1 + static_cast<int>(rng() % 50);
    params.earlyChange = static_cast<int>(rng() % 2);
    std::vector<PdfiumFilterSpec> filters;
    for (size_t n = 1 + rng() % 3; n > 0; --n) filters.push_back({names[rng() % 5], params});
    const uint64_t limit = 1 + rng() % 100000;
    auto result = Decode(data, filters, limit);
    EXPECT_LE(result.data.size(), limit);
    EXPECT_NE(result.status, PdfiumDecodeStatus::kUnsupportedFilter);
  }
}

}  // namespace
