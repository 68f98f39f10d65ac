#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/pdf/base/pdfium_real_format.h"

TEST(RealFormatTest, SixSignificantDigitsWithoutExponent) {
  struct Row {
    float value;
    const char* text;
  };
  const Row rows[] = {
      {0.0f, "0"},
      {1.0f, "1"},
      {0.5f, "0.5"},
      {-0.5f, "-0.5"},
      {123456.7f, "123457"},
      {12345.67f, "12345.7"},
      {3.14159f, "3.14159"},
      {0.1f, "0.1"},
      {612.0f, "612"},
      {90.1f, "90.1"},
      {-2e-6f, "-0.000002"},
      {1e-7f, "0.0000001"},
      {100000.0f, "100000"},
      {99999.95f, "100000"},
      {1e10f, "10000000000"},
      {-3e12f, "-3000000050000"},  // the float nearest 3e12 is 3000000053248
      {1e-45f, "0"},
      {std::numeric_limits<float>::infinity(), "0"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  for (const Row& row : rows) EXPECT_EQ(PdfiumRealToString(row.value), row.text) << row.value;
}

TEST(RealFormatTest, ExtremesFitTheBuffer) {
  char text[kPdfiumRealTextMax];
  for (float v : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::min(), -1.17e-38f, 1e-40f}) {
    size_t n = PdfiumFormatReal(v, text);
    EXPECT_LE(n, kPdfiumRealTextMax);
    EXPECT_GT(n, 0u);
  }
  EXPECT_EQ(PdfiumRealToString(std::numeric_limits<float>::max()).GetLength(), 39u);
}

TEST(RealFormatTest, LargeValuesReadBackAsTheSameFloat) {
  for (float v : {2147483648.0f, 6006900523008.0f, 1.5e20f, -3.4e38f, 123456789.0f}) {
    CPdfiumByteString text = PdfiumRealToString(v);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text.c_str();
  }
}

TEST(RealFormatTest, ShortestTextKeepsTheValue) {
  struct Row {
    float value;
    const char* text;
  };
  const Row rows[] = {
      {595.2756f, "595.2756"}, {0.123456f, "0.123456"}, {841.8898f, "841.8898"}, {0.1f, "0.1"},
      {123456.7f, "123456.7"}, {612.0f, "612"},         {-2e-6f, "-0.000002"},   {1e10f, "10000000000"},
      {0.0f, "0"},             {-99999999999.0f, "-100000000000"},              {2147483648.0f, "2147483600"},
      {-0.0f, "-0"},           {1.5e-7f, "0.00000015"},                          {1e-45f, "0.000000000000000000000000000000000000000000001"},
      {std::numeric_limits<float>::max(), "340282350000000000000000000000000000000"},
      {std::numeric_limits<float>::infinity(), "0"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  char text[kPdfiumRealTextMax];
  for (const Row& row : rows) {
    EXPECT_EQ(std::string(text, PdfiumFormatRealShortest(row.value, text)), row.text) << row.value;
  }
  for (float v : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::denorm_min(), 3.0e-39f, 1.17549435e-38f}) {
    const size_t n = PdfiumFormatRealShortest(v, text);
    ASSERT_LE(n, kPdfiumRealTextMax);
    EXPECT_EQ(std::strtof(std::string(text, n).c_str(), nullptr), v) << std::string(text, n);
  }
}
