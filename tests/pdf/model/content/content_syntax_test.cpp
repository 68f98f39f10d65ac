// The number formats, names and strings of the content writers.

#include <gtest/gtest.h>

#include <string>

#include "pdf/model/content/content_syntax.h"

namespace {

// Below 1 the digits are cut (0.123456 gives 0.1234), while 12.34567 is rounded to six significant
// digits. 123456789 prints as 123456792, the nearest float. Tiny values become 0, as PDF has no
// exponent form.
TEST(ContentSyntax, ShortNumbersKeepAtMostFourDecimals) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0, "0"},          {1.5f, "1.5"},         {0.123456f, "0.1234"}, {12.34567f, "12.3457"},
      {250000.4f, "250000"}, {-3.25f, "-3.25"}, {0.333333f, "0.3333"}, {0.05f, "0.05"},
      {1e-9f, "0"},      {100, "100"},          {123456789.0f, "123456792"},
  };
  for (const auto& c : cases) {
    std::string out;
    WriteShortNumber(&out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(ContentSyntax, PlatformNumbersAndMatrices) {
  std::string out;
  WriteMatrix(&out, CPdfiumMatrix(1, 0, 0.5f, 1, 123456.7f, 12345.67f));
  // Six significant digits each, and no blank after the last number.
  EXPECT_EQ(out, "1 0 0.5 1 123457 12345.7");
}

TEST(ContentSyntax, NamesAndStringsAreEscaped) {
  std::string name;
  WriteEscapedName(&name, std::string_view("A b#(\xE9)", 7));
  // The # is itself escaped, so a reader cannot take it for the start of a code.
  EXPECT_EQ(name, "A#20b#23#28#E9#29");
  std::string cut;
  WriteEscapedName(&cut, std::string_view("ab\0cd", 5));
  // A name ends at its first zero byte.
  EXPECT_EQ(cut, "ab");
  std::string text;
  WriteLiteralString(&text, "a(b)\\c\nd\re");
  EXPECT_EQ(text, "(a\\(b\\)\\\\c\\nd\\re)");
}

}  // namespace
