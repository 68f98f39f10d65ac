// Number texts of the XML writers: the same text a classic-locale stream
// prepared with SetFixedPrecision6 writes, whatever the process locale.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "writers/ooxml/number_text.h"

namespace {

// The reference text. The classic locale is set on the stream itself, so a changed global locale
// cannot alter what the tests expect.
std::string StreamText(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  SetFixedPrecision6(out);
  out << value;
  return out.str();
}

TEST(NumberText, FixedSixDecimals) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.500000"},     {-0.25, "-0.250000"}, {12, "12.000000"},  {72, "72.000000"},
      {-3.5, "-3.500000"},   {0.5, "0.500000"},    {1e-7, "0.000000"}, {0.0000015, "0.000002"},
      {1e20, "100000000000000000000.000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleToString(c.value), c.text) << c.value;
  EXPECT_EQ(FloatToString(1.0f), "1.000000");
  // Floats of this size lie 8 apart, so 123456789 is stored as 123456792 before it is converted.
  EXPECT_EQ(FloatToString(123456789.0f), "123456792.000000");
  EXPECT_EQ(FloatToString(0.0000001f), "0.000000");
}

TEST(NumberText, MatchesAPreparedStreamOnRandomValues) {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 40);
  for (int i = 0; i < 20000; ++i) {
    // Scales by 2^-12 up to 2^40, from values near zero to about 1.1e12 in size.
    double value = std::ldexp(mantissa(rng), exponent(rng));
    ASSERT_EQ(DoubleToString(value), StreamText(value)) << value;
    float f = static_cast<float>(value);
    ASSERT_EQ(FloatToString(f), StreamText(static_cast<double>(f))) << f;
  }
  // The largest double has 309 digits before the point: with sign, point and decimals its negative
  // takes 317 characters. The smallest one prints as zero, and -0.0 keeps its minus sign.
  for (double special : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), -0.0}) {
    EXPECT_EQ(DoubleToString(special), StreamText(special));
  }
}

// A value converted again right after itself, or after a value equal to it
// but written differently (0 and -0), keeps its own text, on each thread.
TEST(NumberText, RepeatedAndAlternatingValuesKeepTheirOwnText) {
  // 0.0 == -0.0 holds, yet the texts are "0.000000" and "-0.000000"; a remembered result looked up
  // with == would give the wrong one.
  const double sequence[] = {0.0, 0.0, -0.0, -0.0, 0.0, 12.5, 12.5, 9.96264, 9.96264, -0.0, 1e-7, 0.0, 12.5};
  // Odd rounds add 1 to the values, so the threads below convert different numbers at the same
  // time.
  auto check = [&](int round) {
    for (int i = 0; i < 200; ++i) {
      for (double value : sequence) {
        const double shifted = round % 2 ? value + 1.0 : value;
        ASSERT_EQ(DoubleToString(shifted), StreamText(shifted)) << shifted;
        ASSERT_EQ(FloatToString(static_cast<float>(shifted)), StreamText(static_cast<float>(shifted))) << shifted;
      }
    }
  };
  check(0);
  std::vector<std::thread> threads;
  for (int round = 0; round < 4; ++round) threads.emplace_back(check, round);
  for (std::thread& thread : threads) thread.join();
}

TEST(NumberText, IgnoresTheProcessLocale) {
  // A locale with a decimal comma, when the machine has one.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the pointer.
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
  EXPECT_EQ(DoubleToString(2.5), "2.500000");
  EXPECT_EQ(Int64ToString(-1234567), "-1234567");
  // The locale belongs to the whole process, so it is put back for the tests that follow. The
  // checks above are EXPECTs, which let a failure still reach this line.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberText, Integers) {
  EXPECT_EQ(ULongToString(0), "0");
  EXPECT_EQ(ULongToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
  // The magnitude of this value does not fit in int64_t, so negating it as a signed number would
  // overflow.
  EXPECT_EQ(Int64ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(UIntToString(4294967295u), "4294967295");
}

TEST(NumberText, ByteToHexIsTwoUpperCaseDigits) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {9, "09"}, {10, "0A"}, {171, "AB"}, {255, "FF"}, {0x1FF, "FF"}};
  // 171 is 10 * 16 + 11, hence "AB". From 0x1FF only the low eight bits count.
  for (const Case& c : cases) EXPECT_EQ(ByteToHex(c.value), c.text) << c.value;
}

TEST(NumberText, SetFixedPrecision6KeepsOtherFlags) {
  std::ostringstream out;
  out.setf(std::ios_base::showpos);
  SetFixedPrecision6(out);
  out << 1.0f << ' ' << 42;
  EXPECT_EQ(out.str(), "+1.000000 +42");
}

}  // namespace
