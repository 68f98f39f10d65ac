/*
 * Converts between integers and CJK counting notation using symbol tables given at construction.
 * Format splits the number into groups of four decimal digits, lets FormatGroup spell each
 * non-zero one, and builds the text from its end by inserting at the front. Parse goes the other
 * way with a pending digit, a section below the large units and a running total.
 */
#include "layout/text/cjk_counting_numbering.h"

#include <utility>

CCjkCountingNumbering::CCjkCountingNumbering(std::vector<std::wstring> digitSymbols, std::vector<std::wstring> units,
                                             std::vector<std::wstring> bigUnits)
    : digits(std::move(digitSymbols)), smallUnits(std::move(units)), largeUnits(std::move(bigUnits)) {
  static constexpr uint32_t kSmallValues[] = {10, 100, 1000};
  static constexpr uint32_t kLargeValues[] = {10000, 100000000};
  // Index 0 stands for the ones place, which has no unit, so symbol i pairs with value i - 1.
  for (size_t i = 1; i <= 3 && i < smallUnits.size(); ++i) {
    if (!smallUnits[i].empty()) {
      unitTable.push_back({static_cast<uint32_t>(smallUnits[i][0]), kSmallValues[i - 1], false});
    }
  }
  for (size_t i = 1; i <= 2 && i < largeUnits.size(); ++i) {
    if (!largeUnits[i].empty()) {
      unitTable.push_back({static_cast<uint32_t>(largeUnits[i][0]), kLargeValues[i - 1], true});
    }
  }
  for (const std::wstring& symbol : digits) allowed += symbol;
  for (const std::wstring& symbol : smallUnits) allowed += symbol;
  for (const std::wstring& symbol : largeUnits) allowed += symbol;
}

std::wstring CCjkCountingNumbering::ZeroChar() const {
  return digits.empty() || digits[0].empty() ? std::wstring() : digits[0].substr(0, 1);
}

std::wstring CCjkCountingNumbering::FormatGroup(uint32_t group) const {
  std::wstring text;
  // Starting as true drops zeros at the group's end: 120 gets no zero symbol. In 1005 the first
  // zero after the 5 writes one symbol and the second none, giving 一千零五.
  bool zeroPending = true;
  for (uint32_t k = 0; group != 0; ++k, group /= 10) {
    const uint32_t digit = group % 10;
    if (digit != 0) {
      std::wstring part = digits[digit];
      if (k >= 1 && k < smallUnits.size()) part += smallUnits[k];
      text.insert(0, part);
      zeroPending = false;
    } else if (!zeroPending) {
      text.insert(0, ZeroChar());
      zeroPending = true;
    }
  }
  return text;
}

std::wstring CCjkCountingNumbering::Format(uint32_t n) const {
  if (digits.size() < 10) return std::wstring();
  if (n == 0) return digits[0];
  // Below 2^31 there are at most three groups, so g stays within the two large units.
  if (n >= 0x80000000u) return std::wstring();
  std::wstring text;
  uint32_t previous = 0;
  for (uint32_t g = 0, rest = n; rest != 0; ++g, rest /= 10000) {
    const uint32_t group = rest % 10000;
    // A lower group under 1000 lacks its thousands digit, which the zero symbol marks: 10005
    // becomes 一万零五, while 12000 has the lower group 2000 and becomes 一万二千.
    if (g >= 1 && previous != 0 && previous < 1000) text.insert(0, ZeroChar());
    if (group != 0) {
      std::wstring part = FormatGroup(group);
      if (g >= 1 && g < largeUnits.size()) part += largeUnits[g];
      text.insert(0, part);
    }
    previous = group;
  }
  return text;
}

uint32_t CCjkCountingNumbering::Parse(const std::wstring& text) const {
  uint32_t total = 0;
  uint32_t section = 0;
  uint32_t digit = 0;
  bool large = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    size_t d = 0;
    while (d < digits.size() && !(digits[d].size() == 1 && digits[d][0] == c)) ++d;
    if (d < digits.size()) {
      // A closing digit has no unit after it to add it in, so it is added here: 二十三 has section 20
      // when it reaches the 3 and returns 23.
      if (i + 1 == text.size()) return total + section + static_cast<uint32_t>(d);
      digit = static_cast<uint32_t>(d);
      continue;
    }
    uint32_t multiplier = 1;
    for (const Unit& unit : unitTable) {
      if (unit.character == static_cast<uint32_t>(c)) {
        multiplier = unit.multiplier;
        large = unit.large;
        break;
      }
    }
    if (large) {
      // The large unit multiplies all that was gathered since the previous one. In 一万二千 it makes
      // the total 10000 x (0 + 1), then the thousand puts 2000 in the section, for 12000 in all.
      total += multiplier * (section + digit);
      section = 0;
    } else {
      section += multiplier * digit;
    }
    digit = 0;
  }
  return total + section;
}

// An empty text passes, and the order of the symbols is not checked.
bool CCjkCountingNumbering::IsValid(const std::wstring& text) const {
  for (wchar_t c : text) {
    if (allowed.find(c) == std::wstring::npos) return false;
  }
  return true;
}
