#include <gtest/gtest.h>

#include <climits>

#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/codec/png_predictor_filter.h"
#include "platform/pdf/codec/tiff_predictor_filter.h"
#include "tests/platform/pdf/codec/filter_test_support.h"

namespace {

using filter_test::DecodeBothWays;
using filter_test::Hex;

PdfiumPredictorRows Rows(int colors, int bits, int columns) {
  PdfiumPredictorRows rows;
  EXPECT_TRUE(PdfiumComputePredictorRows(colors, bits, columns, 1 << 20, &rows));
  return rows;
}

struct PredictorCase {
  const char* name;
  int colors, bits, columns;
  const char* input;
  const char* expected;
  PdfiumFilterError error = PdfiumFilterError::kNone;
};

TEST(PngPredictorFilter, UndoesEveryRowType) {
  const PredictorCase cases[] = {
      // One row of each type in turn, each predicted from the decoded row above.
      {"all five types", 1, 8, 3,
       "00 102030  01 010203  02 010101  03 101010  04 010101",
       "102030 010306 020407 111a20 121b21"},
      {"sub with 3-byte pixels", 3, 8, 2, "01 102030 010101", "102030 112131"},
      {"up on the first row sees zeros", 1, 8, 2, "02 0506", "0506"},
      {"average across 16-bit samples", 1, 16, 2, "03 0010 0020", "0010 0028"},
      {"paeth on 1-bit rows of 10 pixels", 1, 1, 10, "00 f0c0 04 0101", "f0c0 f1c1"},
      {"partial last row decoded as far as it goes", 1, 8, 4, "02 01010101 01 05", "01010101 05"},
      {"unknown type passed on unchanged", 1, 8, 2, "07 0102 02 0101", "0102 0203", PdfiumFilterError::kDamaged},
  };
  for (const PredictorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfiumPredictorRows rows = Rows(c.colors, c.bits, c.columns);
    auto result = DecodeBothWays([&] { return std::make_unique<CPdfiumPngPredictorFilter>(rows); }, Hex(c.input));
    EXPECT_EQ(result.data, Hex(c.expected));
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(TiffPredictorFilter, UndoesDifferencesAtEveryComponentWidth) {
  const PredictorCase cases[] = {
      {"8-bit RGB", 3, 8, 3, "102030 010203 010101", "102030 112233 122334"},
      {"16-bit gray wraps at 65536", 1, 16, 3, "0100 00ff ffff", "0100 01ff 01fe"},
      {"4-bit gray", 1, 4, 4, "12 f1", "13 23"},
      {"1-bit gray", 1, 1, 8, "90", "e0"},
      {"2-bit, two components", 2, 2, 3, "65 f0", "6b 60"},
      {"two rows start afresh", 1, 8, 2, "0101 0202", "0102 0204"},
      {"partial last row", 1, 8, 4, "01010101 0501", "01020304 0506"},
  };
  for (const PredictorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PdfiumPredictorRows rows = Rows(c.colors, c.bits, c.columns);
    auto result = DecodeBothWays([&] { return std::make_unique<CPdfiumTiffPredictorFilter>(rows); }, Hex(c.input));
    EXPECT_EQ(result.data, Hex(c.expected));
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(PredictorRows, ComputesRowShapes) {
  PdfiumPredictorRows rows;
  ASSERT_TRUE(PdfiumComputePredictorRows(3, 8, 10, 1000, &rows));
  EXPECT_EQ(rows.rowBytes, 30u);
  EXPECT_EQ(rows.pixelBytes, 3u);
  ASSERT_TRUE(PdfiumComputePredictorRows(1, 1, 9, 1000, &rows));
  EXPECT_EQ(rows.rowBytes, 2u);
  EXPECT_EQ(rows.pixelBytes, 1u);
  ASSERT_TRUE(PdfiumComputePredictorRows(4, 16, 1, 1000, &rows));
  EXPECT_EQ(rows.rowBytes, 8u);
  EXPECT_EQ(rows.pixelBytes, 8u);
}

TEST(PredictorRows, RefusesParametersOutOfRangeInTheChain) {
  struct Case {
    int predictor, colors, bits, columns;
  } cases[] = {
      {12, 0, 8, 4}, {12, 33, 8, 4}, {12, 1, 3, 4}, {12, 1, 32, 4}, {12, 1, 8, 0}, {12, 1, 8, -5},
      {2, 32, 16, INT_MAX},  // a row of 2^37 bytes
      {15, 32, 16, INT_MAX},
  };
  const auto data = Hex("789c030000000001");
  for (const Case& c : cases) {
    PdfiumDecodeParams params{c.predictor, c.colors, c.bits, c.columns, 1};
    auto result = PdfiumDecodeFilters(data.data(), data.size(), {{"FlateDecode", params}});
    EXPECT_EQ(result.status, PdfiumDecodeStatus::kBadParameters) << c.colors << " " << c.bits << " " << c.columns;
    EXPECT_TRUE(result.data.empty());
  }
}

}  // namespace

namespace {

TEST(PredictorFilter, StandsAloneForEachPredictorValue) {
  using filter_test::RunFilter;
  const auto input = Hex("02 0102 02 0101");  // two PNG Up rows of two bytes
  PdfiumDecodeParams png{12, 1, 8, 2, 1};
  auto pngFilter = PdfiumCreatePredictorFilter(png);
  ASSERT_NE(pngFilter, nullptr);
  EXPECT_EQ(RunFilter(*pngFilter, input).data, Hex("0102 0203"));
  PdfiumDecodeParams tiff{2, 1, 8, 3, 1};
  auto tiffFilter = PdfiumCreatePredictorFilter(tiff);
  ASSERT_NE(tiffFilter, nullptr);
  EXPECT_EQ(RunFilter(*tiffFilter, Hex("010101")).data, Hex("010203"));
  PdfiumDecodeParams none{1, 1, 8, 1, 1};
  auto passThrough = PdfiumCreatePredictorFilter(none);
  ASSERT_NE(passThrough, nullptr);
  EXPECT_EQ(RunFilter(*passThrough, input).data, input);
  PdfiumDecodeParams bad{12, 1, 5, 2, 1};
  EXPECT_EQ(PdfiumCreatePredictorFilter(bad), nullptr);
}

}  // namespace
