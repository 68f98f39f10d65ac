// Cell value classification and number formats, on the texts the table
// of cases gives.

#include <gtest/gtest.h>

#include <cstdlib>

#include "layout/export/cell_value_classifier.h"
#include "layout/export/sheet_cell_exporter.h"

namespace {

// The defaults describe a text that isn't recognised, so a rejected row needs only its text and
// false.
struct Case {
  const wchar_t* text;
  bool recognised;
  uint32_t kind = kCellValueText;
  int32_t decimals = 0;
  int32_t sign = 0;
  uint8_t thousands = 0;
};

// Makes a test text printable in failure messages. Characters outside ASCII, such as the yen sign,
// become a question mark, so the result is for reading only.
std::string Narrow(const wchar_t* text) {
  std::string out;
  for (const wchar_t* p = text; *p; ++p) out += *p < 128 ? static_cast<char>(*p) : '?';
  return out;
}

TEST(CellValues, ClassifiedAsTheirWrittenForm) {
  // For fractions the decimals field holds the digits of the format's denominator: "3/4" gives 1
  // and "3/16" gives 2. A bare trailing point, as in "12.", gives -1. The neighbouring rows mark
  // the limits: "  $5" is accepted but " 5" is not, and "1,234,567.25" is a number while
  // "$1,234,567" stays text.
  const Case cases[] = {
      {L"0", true, kCellValueNumber, 0, 0, 0},
      {L"00", false},
      {L"-0", false},
      {L"0,", false},
      {L"0.50", true, kCellValueNumber, 2, 0, 0},
      {L"-0.5", true, kCellValueNumber, 1, 0, 0},
      {L"1,234.5", true, kCellValueNumber, 1, 0, 1},
      {L"1,234,567.25", true, kCellValueNumber, 2, 0, 1},
      {L"1,23", false},
      {L"1234,567", false},
      {L"12.", true, kCellValueNumber, -1, 0, 0},
      {L"3/4", true, kCellValueFraction, 1, 0, 0},
      {L"-12/5", true, kCellValueFraction, 1, 0, 0},
      {L"3/16", true, kCellValueFraction, 2, 0, 0},
      {L"3/0", false},
      {L"3/04", false},
      {L"1 1/2", true, kCellValueFraction, 1, 0, 0},
      {L"-2  3/4", true, kCellValueFraction, 1, 0, 0},
      {L"1 /2", false},
      {L"1 1", false},
      {L"$1,234.50", true, kCellValueCurrency, 2, 1, 1},
      {L"- $ 12", true, kCellValueCurrency, 0, 1, 0},
      {L"$-12", true, kCellValueCurrency, 0, 1, 0},
      {L"$ -12", true, kCellValueCurrency, 0, 1, 0},
      {L"$ - 12", false},
      {L"\u00A51,000", true, kCellValueCurrency, 0, 0, 1},
      {L"\uFF045", true, kCellValueCurrency, 0, 1, 0},
      {L"  $5", true, kCellValueCurrency, 0, 1, 0},
      {L"$1,234,567", false},
      {L"$0.5", false},
      {L"1.5E+10", true, kCellValueScientific, 1, 0, 0},
      {L"1.E+5", true, kCellValueScientific, 0, 0, 0},
      {L"15E+10", false},
      {L"1.5E10", false},
      {L"1.5E-03", true, kCellValueScientific, 1, 0, 0},
      {L"1.50E-07", true, kCellValueScientific, 2, 0, 0},
      {L"1.5E-", false},
      {L" 5", false},
      {L"", false},
      {L"12 %", false},
      {L"62.3%", true, kCellValuePercent, 1, 0, 0},
      {L"-1,250%", true, kCellValuePercent, 0, 0, 1},
      {L"0%", true, kCellValuePercent, 0, 0, 0},
      {L"%", false},
      {L"5%%", false},
      {L"2024-01-05", false},
  };
  for (const Case& c : cases) {
    CellValueInfo info;
    // 99 is a value no row expects, so it shows whether the classifier wrote the sign or left it
    // alone.
    info.currencySign = 99;
    const bool recognised = ClassifyCellValue(c.text, &info);
    EXPECT_EQ(recognised, c.recognised) << Narrow(c.text);
    if (!recognised) {
      EXPECT_EQ(info.kind, kCellValueText) << Narrow(c.text);
      // A rejected text must leave the caller's sign untouched, even if it starts with a currency
      // sign, like "$0.5".
      EXPECT_EQ(info.currencySign, 99) << Narrow(c.text);
      continue;
    }
    EXPECT_EQ(info.kind, c.kind) << Narrow(c.text);
    EXPECT_EQ(info.decimals, c.decimals) << Narrow(c.text);
    EXPECT_EQ(info.thousands, c.thousands) << Narrow(c.text);
    // Kinds other than currency leave the sign as the caller put it.
    EXPECT_EQ(info.currencySign, c.kind == kCellValueCurrency ? c.sign : 99) << Narrow(c.text);
  }
  // A lower-case exponent letter is scientific with a negative count of
  // decimals.
  CellValueInfo lower;
  ASSERT_TRUE(ClassifyCellValue(L"1.5e+10", &lower));
  EXPECT_EQ(lower.kind, kCellValueScientific);
  EXPECT_LT(lower.decimals, 0);
}

TEST(CellValues, NumberFormatCodes) {
  struct Format {
    CellValueInfo info;
    const wchar_t* code;
  } formats[] = {
      {{kCellValueNumber, 2, 0, 1}, L"#,##0.00_ "},
      {{kCellValueNumber, -1, 0, 0}, L"0_ "},
      {{kCellValueFraction, 1, 0, 0}, L"# ?/?"},
      {{kCellValueFraction, 2, 0, 0}, L"# ?\?/?\?"},
      {{kCellValuePercent, 1, 0, 0}, L"0.0%"},
      {{kCellValuePercent, 0, 0, 1}, L"#,##0%"},
      {{kCellValueCurrency, 2, 1, 1}, L"\\$#,##0.00;\\-\\$#,##0.00"},
      {{kCellValueCurrency, 0, 0, 1}, L"\"\u00A5\"#,##0;\"\u00A5\"\\-#,##0"},
      {{kCellValueCurrency, 0, -1, 0}, L""},
      {{kCellValueScientific, 1, 0, 0}, L"0.0E+00"},
      {{kCellValueScientific, -3, 0, 0}, L"0E+00"},
      {{kCellValueText, 0, 0, 0}, L""},
  };
  for (const Format& f : formats) EXPECT_EQ(BuildCellNumberFormat(f.info), f.code) << Narrow(f.code);
}

// The value a sheet cell holds for each written form: the number the page
// shows, not the text with its signs taken out.
TEST(CellValues, ValuesOfTheWrittenForms) {
  // The sign applies to the whole mixed number: "-2 1/2" is -(2 + 0.5) = -2.5, not -1.5.
  // Percentages are divided by 100, so "-1,250%" is held as -12.5.
  const struct {
    const wchar_t* text;
    double value;
  } cases[] = {
      {L"3/4", 0.75},         {L"1 1/4", 1.25},       {L"-2 1/2", -2.5},  {L"-12/5", -2.4},
      {L"62.3%", 0.623},      {L"39.8%", 0.398},      {L"-1,250%", -12.5},    {L"0%", 0.0},       {L"1.50E-07", 1.5e-7},
      {L"-1,000.5", -1000.5}, {L"1,234,567.25", 1234567.25},
  };
  for (const auto& c : cases) {
    CellValueInfo info;
    // The classification comes first because NumericCellText needs its result along with the text.
    ASSERT_TRUE(ClassifyCellValue(c.text, &info)) << Narrow(c.text);
    const std::wstring number = NumericCellText(c.text, info);
    ASSERT_FALSE(number.empty()) << Narrow(c.text);
    std::string narrow(number.begin(), number.end());
    // The comparison is exact, so the number written must read back as the very same double as the
    // literal in the table; a rounded text would fail.
    EXPECT_EQ(std::strtod(narrow.c_str(), nullptr), c.value) << Narrow(c.text) << " gives " << narrow;
  }
}

}  // namespace
