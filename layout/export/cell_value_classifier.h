#pragma once

// Cell value classification: whether a cell's whole text is a plain number
// (optional minus, thousands separators, decimals), a fraction, a dollar
// or yen amount, or a number in scientific notation, and what its number
// format needs (decimal places, thousands separators, currency sign). The
// forms are tested by hand-written matchers on code points that follow
// these patterns exactly (whole-text matches, "\s" the ASCII white space,
// the exponent letter in either case):
//   number:     -?[1-9][0-9]*\.?[0-9]* | -?0\.[0-9]* |
//               -?[1-9][0-9]{0,2}(,[0-9]{3})*\.?[0-9]*
//   fraction:   -?[0-9]+/[1-9][0-9]*
//   currency:   \s*([＄$¥]\s*-?|-?\s*[＄$¥]\s*)([1-9][0-9]*|[1-9][0-9]{0,2},[0-9]{3})\.?[0-9]*
//   scientific: -?[1-9][0-9]*\.[0-9]*E[-+][1-9][0-9]*
// They run in linear time and constant stack on any text.

#include <cstdint>
#include <string>
#include <string_view>

enum CellValueKind : uint32_t {
  kCellValueText = 1,
  kCellValueNumber = 2,
  kCellValueCurrency = 5,
  kCellValueFraction = 7,
  kCellValueScientific = 8,
  kCellValuePercent = 9,
};

struct CellValueInfo {
  uint32_t kind = kCellValueText;
  // Decimal places; 0 or less means none. For fractions, the digits of
  // the denominator.
  int32_t decimals = 0;
  // 1 dollar sign, 0 yen sign, -1 neither.
  int32_t currencySign = 0;
  // The text holds a comma.
  uint8_t thousands = 0;
};

bool IsNumber(std::wstring_view text);
bool IsFraction(std::wstring_view text);
bool IsCurrency(std::wstring_view text);
bool IsScientific(std::wstring_view text);
bool IsPercent(std::wstring_view text);

// Classifies a whole cell text: "0" and numbers (kind 2, decimals,
// thousands), fractions (7), currency amounts (5, sign, decimals,
// thousands), scientific values (8, decimals), tested in this order. True
// when a kind was recognised; `info` is then written for that kind's
// fields only, else left untouched.
bool ClassifyCellValue(std::wstring_view text, CellValueInfo* info);

// The number format code of a classified value: A + "0" + B + "_ " for
// numbers, "0" for fractions, "0" + B + "E+00" for scientific values, the
// dollar or yen codes for currency amounts (empty without a known sign),
// where A is "#,##" with thousands separators and B "." and the decimal
// zeros.
std::wstring BuildCellNumberFormat(const CellValueInfo& info);
