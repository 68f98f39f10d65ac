#pragma once

// Number texts of measurement labels: fixed notation with a chosen decimal
// separator and digit grouping by threes, and trailing zeros trimmed.

#include <sstream>
#include <string>

// Writes `value` to `out` in fixed notation with `precision` decimals,
// `decimalSeparator` as the decimal point and groups of three digits
// (the default thousands separator of the classic locale's punctuation).
void FormatNumberText(std::wostream& out, int precision, wchar_t decimalSeparator, double value);

// The text of `buffer`; with `trim`, a text holding "." loses its trailing
// "0" characters ("12.000" becomes "12.").
std::wstring TrimNumberText(const std::wstringbuf& buffer, bool trim);
