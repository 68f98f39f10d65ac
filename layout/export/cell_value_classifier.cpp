#include "layout/export/cell_value_classifier.h"

#include <algorithm>

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsNonZeroDigit(wchar_t c) { return c >= L'1' && c <= L'9'; }
bool IsAsciiSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}
bool IsCurrencySign(wchar_t c) { return c == L'$' || c == 0xFF04 || c == 0xA5; }

// A cursor over the text; every matcher consumes from `pos`.
struct Cursor {
  std::wstring_view text;
  size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  wchar_t Peek() const { return AtEnd() ? 0 : text[pos]; }
  bool Take(wchar_t c) {
    if (AtEnd() || text[pos] != c) return false;
    ++pos;
    return true;
  }
  size_t TakeDigits() {
    const size_t start = pos;
    while (!AtEnd() && IsDigit(text[pos])) ++pos;
    return pos - start;
  }
  void SkipSpaces() {
    while (!AtEnd() && IsAsciiSpace(text[pos])) ++pos;
  }
};

// "\.?[0-9]*" up to the end of the text.
bool RestIsDecimals(Cursor c) {
  c.Take(L'.');
  c.TakeDigits();
  return c.AtEnd();
}

// [1-9][0-9]{0,2} then groups: `maxGroups` groups of ",[0-9]{3}" at most
// (-1 any number), then "\.?[0-9]*" to the end.
bool GroupedAmount(Cursor c, int maxGroups) {
  if (!IsNonZeroDigit(c.Peek())) return false;
  const size_t lead = c.TakeDigits();
  if (lead > 3) return false;
  int groups = 0;
  while (c.Peek() == L',') {
    if (maxGroups >= 0 && groups == maxGroups) return false;
    ++c.pos;
    for (int i = 0; i < 3; ++i) {
      if (!IsDigit(c.Peek())) return false;
      ++c.pos;
    }
    ++groups;
    // After a group either another group, or the decimal tail (which
    // holds no comma) to the end.
    if (c.Peek() != L',') return RestIsDecimals(c);
  }
  return RestIsDecimals(c);
}

// [1-9][0-9]*\.?[0-9]* to the end.
bool PlainAmount(Cursor c) {
  if (!IsNonZeroDigit(c.Peek())) return false;
  c.TakeDigits();
  return RestIsDecimals(c);
}

int32_t Position(size_t pos) { return pos == std::wstring_view::npos ? -1 : static_cast<int32_t>(pos); }

// Decimal places of numbers and currency amounts: from the first "." to
// the last digit.
int32_t DecimalsOf(std::wstring_view text) {
  const size_t dot = text.find(L'.');
  if (dot == std::wstring_view::npos) return 0;
  for (size_t i = text.size(); i-- > 0;) {
    if (IsDigit(text[i])) return Position(i) - Position(dot);
  }
  return 0;
}

// Decimal places of scientific values: between the first "." and the first
// capital "E" (negative for a lower-case exponent letter).
int32_t ScientificDecimalsOf(std::wstring_view text) {
  const size_t dot = text.find(L'.');
  if (dot == std::wstring_view::npos) return 0;
  return Position(text.find(L'E')) - Position(dot) - 1;
}

int32_t CurrencySignOf(std::wstring_view text) {
  for (wchar_t c : text) {
    if (c == L'$' || c == 0xFF04) return 1;
  }
  for (wchar_t c : text) {
    if (c == 0xA5 || c == 0xFFE5) return 0;
  }
  return -1;
}

bool HasComma(std::wstring_view text) { return text.find(L',') != std::wstring_view::npos; }

}  // namespace

bool IsNumber(std::wstring_view text) {
  Cursor c{text};
  c.Take(L'-');
  if (c.Peek() == L'0') {
    ++c.pos;
    if (!c.Take(L'.')) return false;
    c.TakeDigits();
    return c.AtEnd();
  }
  return PlainAmount(c) || GroupedAmount(c, -1);
}

bool IsFraction(std::wstring_view text) {
  Cursor c{text};
  c.Take(L'-');
  if (c.TakeDigits() == 0) return false;
  // A mixed fraction: a whole number, spaces, then the fraction.
  if (IsAsciiSpace(c.Peek())) {
    c.SkipSpaces();
    if (c.TakeDigits() == 0) return false;
  }
  if (!c.Take(L'/')) return false;
  if (!IsNonZeroDigit(c.Peek())) return false;
  c.TakeDigits();
  return c.AtEnd();
}

bool IsCurrency(std::wstring_view text) {
  Cursor c{text};
  c.SkipSpaces();
  if (c.Take(L'-')) {
    c.SkipSpaces();
    if (!IsCurrencySign(c.Peek())) return false;
    ++c.pos;
    c.SkipSpaces();
  } else {
    if (!IsCurrencySign(c.Peek())) return false;
    ++c.pos;
    c.SkipSpaces();
    c.Take(L'-');
  }
  return PlainAmount(c) || GroupedAmount(c, 1);
}

bool IsScientific(std::wstring_view text) {
  Cursor c{text};
  c.Take(L'-');
  if (!IsNonZeroDigit(c.Peek())) return false;
  c.TakeDigits();
  if (!c.Take(L'.')) return false;
  c.TakeDigits();
  if (!c.Take(L'E') && !c.Take(L'e')) return false;
  if (!c.Take(L'-') && !c.Take(L'+')) return false;
  // Exponents are written with leading zeros ("1.50E-07").
  if (c.TakeDigits() == 0) return false;
  return c.AtEnd();
}

bool IsPercent(std::wstring_view text) {
  if (text.size() < 2 || text.back() != L'%') return false;
  return IsNumber(text.substr(0, text.size() - 1)) || text.substr(0, text.size() - 1) == L"0";
}

bool ClassifyCellValue(std::wstring_view text, CellValueInfo* info) {
  if (text == L"0") {
    info->kind = kCellValueNumber;
    info->decimals = 0;
    return true;
  }
  if (IsNumber(text)) {
    info->kind = kCellValueNumber;
    info->decimals = DecimalsOf(text);
    info->thousands = HasComma(text);
    return true;
  }
  if (IsFraction(text)) {
    info->kind = kCellValueFraction;
    info->decimals = static_cast<int32_t>(text.size() - text.find(L'/') - 1);
    return true;
  }
  if (IsPercent(text)) {
    const std::wstring_view number = text.substr(0, text.size() - 1);
    info->kind = kCellValuePercent;
    info->decimals = DecimalsOf(number);
    info->thousands = HasComma(number);
    return true;
  }
  if (IsCurrency(text)) {
    info->kind = kCellValueCurrency;
    info->currencySign = CurrencySignOf(text);
    info->decimals = DecimalsOf(text);
    info->thousands = HasComma(text);
    return true;
  }
  if (IsScientific(text)) {
    info->kind = kCellValueScientific;
    info->decimals = ScientificDecimalsOf(text);
    return true;
  }
  return false;
}

std::wstring BuildCellNumberFormat(const CellValueInfo& info) {
  const std::wstring a = info.thousands ? L"#,##" : L"";
  const std::wstring b = info.decimals > 0 ? L"." + std::wstring(static_cast<size_t>(info.decimals), L'0') : L"";
  switch (info.kind) {
    case kCellValueNumber:
      return a + L"0" + b + L"_ ";
    case kCellValueFraction: {
      // As many digits for the denominator as the text showed, so that the
      // sheet shows the fraction the page shows.
      const std::wstring d(static_cast<size_t>(std::clamp(info.decimals, 1, 3)), L'?');
      return L"# " + d + L"/" + d;
    }
    case kCellValuePercent:
      return a + L"0" + b + L"%";
    case kCellValueCurrency:
      if (info.currencySign == 1) return L"\\$" + a + L"0" + b + L";\\-\\$" + a + L"0" + b;
      // The yen sign quoted as a literal; the XML printer escapes the
      // quotes where the format lands in an attribute.
      if (info.currencySign == 0) return L"\"\u00A5\"" + a + L"0" + b + L";\"\u00A5\"\\-" + a + L"0" + b;
      return {};
    case kCellValueScientific:
      return L"0" + b + L"E+00";
    default:
      return {};
  }
}
