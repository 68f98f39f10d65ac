#pragma once

// List-number formats: the codes 1 to 60 stand for the first sixty values of
// WordprocessingML's ST_NumberFormat (ECMA-376 Part 1), numbered from 1 in
// the standard's order. The text layout stages tag the list numbering they
// recognise with these codes and the writers turn them into the format
// names of their file formats.

#include <cstdint>
#include <string_view>

enum ListNumberFormat : uint32_t {
  kListNumberFormatDecimal = 1,
  kListNumberFormatUpperRoman = 2,
  kListNumberFormatLowerRoman = 3,
  kListNumberFormatUpperLetter = 4,
  kListNumberFormatLowerLetter = 5,
  kListNumberFormatOrdinal = 6,
  kListNumberFormatCardinalText = 7,
  kListNumberFormatOrdinalText = 8,
  kListNumberFormatHex = 9,
  kListNumberFormatChicago = 10,
  kListNumberFormatIdeographDigital = 11,
  kListNumberFormatJapaneseCounting = 12,
  kListNumberFormatAiueo = 13,
  kListNumberFormatIroha = 14,
  kListNumberFormatDecimalFullWidth = 15,
  kListNumberFormatDecimalHalfWidth = 16,
  kListNumberFormatJapaneseLegal = 17,
  kListNumberFormatJapaneseDigitalTenThousand = 18,
  kListNumberFormatDecimalEnclosedCircle = 19,
  kListNumberFormatDecimalFullWidth2 = 20,
  kListNumberFormatAiueoFullWidth = 21,
  kListNumberFormatIrohaFullWidth = 22,
  kListNumberFormatDecimalZero = 23,
  kListNumberFormatBullet = 24,
  kListNumberFormatGanada = 25,
  kListNumberFormatChosung = 26,
  kListNumberFormatDecimalEnclosedFullstop = 27,
  kListNumberFormatDecimalEnclosedParen = 28,
  kListNumberFormatDecimalEnclosedCircleChinese = 29,
  kListNumberFormatIdeographEnclosedCircle = 30,
  kListNumberFormatIdeographTraditional = 31,
  kListNumberFormatIdeographZodiac = 32,
  kListNumberFormatIdeographZodiacTraditional = 33,
  kListNumberFormatTaiwaneseCounting = 34,
  kListNumberFormatIdeographLegalTraditional = 35,
  kListNumberFormatTaiwaneseCountingThousand = 36,
  kListNumberFormatTaiwaneseDigital = 37,
  kListNumberFormatChineseCounting = 38,
  kListNumberFormatChineseLegalSimplified = 39,
  kListNumberFormatChineseCountingThousand = 40,
  kListNumberFormatKoreanDigital = 41,
  kListNumberFormatKoreanCounting = 42,
  kListNumberFormatKoreanLegal = 43,
  kListNumberFormatKoreanDigital2 = 44,
  kListNumberFormatVietnameseCounting = 45,
  kListNumberFormatRussianLower = 46,
  kListNumberFormatRussianUpper = 47,
  kListNumberFormatNone = 48,
  kListNumberFormatNumberInDash = 49,
  kListNumberFormatHebrew1 = 50,
  kListNumberFormatHebrew2 = 51,
  kListNumberFormatArabicAlpha = 52,
  kListNumberFormatArabicAbjad = 53,
  kListNumberFormatHindiVowels = 54,
  kListNumberFormatHindiConsonants = 55,
  kListNumberFormatHindiNumbers = 56,
  kListNumberFormatHindiCounting = 57,
  kListNumberFormatThaiLetters = 58,
  kListNumberFormatThaiNumbers = 59,
  kListNumberFormatThaiCounting = 60,
};

// The number of list-number formats; the codes run from 1 to this value.
inline constexpr uint32_t kListNumberFormatCount = 60;

// The ST_NumberFormat name of a code ("decimal" for 1, "thaiCounting" for
// 60); the empty text for 0 and for codes above 60.
std::string_view ListNumberFormatName(uint32_t code);
