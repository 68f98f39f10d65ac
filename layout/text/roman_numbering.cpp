/*
 * Converts numbers to Roman numerals and back, in upper or lower case as the upper flag says.
 * Format writes the ten-thousands, then one decimal place at a time through AppendPlace; Parse
 * adds and subtracts the values that DigitValue gives, with 0 as its failure result. IsValid
 * checks the characters alone.
 */
#include "layout/text/roman_numbering.h"

#include <algorithm>

namespace {

constexpr wchar_t kFiveThousand = 0x2181;
constexpr wchar_t kTenThousand = 0x2182;

int32_t DigitValue(wchar_t c) {
  switch (c) {
    case L'I':
      return 1;
    case L'V':
      return 5;
    case L'X':
      return 10;
    case L'L':
      return 50;
    case L'C':
      return 100;
    case L'D':
      return 500;
    case L'M':
      return 1000;
    case kFiveThousand:
      return 5000;
    case kTenThousand:
      return 10000;
    default:
      return 0;
  }
}

// One decimal place: "9" as one + ten, "5" and more as five then ones,
// "4" as one + five, else ones.
void AppendPlace(std::wstring* text, uint32_t* n, uint32_t unit, wchar_t one, wchar_t five, wchar_t ten) {
  // The caller must pass *n below ten units; what remains afterwards is below one unit, ready for
  // the next place.
  if (*n >= 9 * unit) {
    text->push_back(one);
    text->push_back(ten);
    *n -= 9 * unit;
  } else if (*n >= 5 * unit) {
    text->push_back(five);
    *n -= 5 * unit;
    while (*n >= unit) {
      text->push_back(one);
      *n -= unit;
    }
  } else if (*n >= 4 * unit) {
    text->push_back(one);
    text->push_back(five);
    *n -= 4 * unit;
  } else {
    while (*n >= unit) {
      text->push_back(one);
      *n -= unit;
    }
  }
}

}  // namespace

std::wstring CRomanNumbering::Format(uint32_t n) const {
  std::wstring text;
  // Whole ten-thousands first; n / 10000 symbols, so at most 429497.
  text.append(n / 10000, kTenThousand);
  n %= 10000;
  // The places must run from high to low. 1994 gives M and leaves 994, then CM leaves 94, XC
  // leaves 4, and IV leaves 0.
  AppendPlace(&text, &n, 1000, L'M', kFiveThousand, kTenThousand);
  AppendPlace(&text, &n, 100, L'C', L'D', L'M');
  AppendPlace(&text, &n, 10, L'X', L'L', L'C');
  AppendPlace(&text, &n, 1, L'I', L'V', L'X');
  if (!upper) {
    for (wchar_t& c : text) {
      // The two symbols above M lie outside A to Z and stay the same in both cases.
      if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
  }
  return text;
}

uint32_t CRomanNumbering::Parse(const std::wstring& text) const {
  std::wstring numeral = text;
  if (!upper) {
    for (wchar_t& c : numeral) {
      if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
  }
  if (numeral.empty()) return 0;
  if (std::count(numeral.begin(), numeral.end(), L'V') > 1 || std::count(numeral.begin(), numeral.end(), L'L') > 1 ||
      std::count(numeral.begin(), numeral.end(), L'D') > 1) {
    return 0;
  }
  // Four equal letters in a row pass, so "IIII" reads as 4 although Format writes "IV".
  if (numeral.find(L"IIIII") != std::wstring::npos || numeral.find(L"XXXXX") != std::wstring::npos ||
      numeral.find(L"CCCCC") != std::wstring::npos) {
    return 0;
  }
  for (wchar_t c : numeral) {
    if (DigitValue(c) == 0) return 0;
  }
  // From the last character back: a value not above the one after it adds,
  // a smaller one subtracts. The total stays within +-10000 x length, which
  // 64 bits hold for any text.
  int64_t total = DigitValue(numeral.back());
  for (size_t k = numeral.size() - 1; k-- > 0;) {
    const int32_t value = DigitValue(numeral[k]);
    if (DigitValue(numeral[k + 1]) <= value) {
      total += value;
    } else {
      total -= value;
    }
  }
  return total >= 1 && total <= 49999 ? static_cast<uint32_t>(total) : 0;
}

// Order and repetition are not looked at: "IIIII" passes here but parses to 0, and so does empty
// text.
bool CRomanNumbering::IsValid(const std::wstring& text) const {
  const wchar_t* letters = upper ? L"MDCLXVI" : L"mdclxvi";
  for (wchar_t c : text) {
    if (c == kFiveThousand || c == kTenThousand) continue;
    if (std::wstring_view(letters).find(c) == std::wstring_view::npos) return false;
  }
  return true;
}
