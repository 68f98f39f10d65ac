#pragma once

// List-number format codes: the first sixty values of WordprocessingML's
// number-format type (ST_NumberFormat), numbered from 1 in the standard's
// order. The list detection stores them in its numbering formats and the
// writers turn them back into the names the file formats use.

#include <cstdint>
#include <map>
#include <string>

enum class ListNumberFormat : uint32_t {
  kDecimal = 1,
  kUpperRoman = 2,
  kLowerRoman = 3,
  kUpperLetter = 4,
  kLowerLetter = 5,
  kOrdinal = 6,
  kCardinalText = 7,
  kOrdinalText = 8,
  kHex = 9,
  kChicago = 10,
  kIdeographDigital = 11,
  kJapaneseCounting = 12,
  kAiueo = 13,
  kIroha = 14,
  kDecimalFullWidth = 15,
  kDecimalHalfWidth = 16,
  kJapaneseLegal = 17,
  kJapaneseDigitalTenThousand = 18,
  kDecimalEnclosedCircle = 19,
  kDecimalFullWidth2 = 20,
  kAiueoFullWidth = 21,
  kIrohaFullWidth = 22,
  kDecimalZero = 23,
  kBullet = 24,
  kGanada = 25,
  kChosung = 26,
  kDecimalEnclosedFullstop = 27,
  kDecimalEnclosedParen = 28,
  kDecimalEnclosedCircleChinese = 29,
  kIdeographEnclosedCircle = 30,
  kIdeographTraditional = 31,
  kIdeographZodiac = 32,
  kIdeographZodiacTraditional = 33,
  kTaiwaneseCounting = 34,
  kIdeographLegalTraditional = 35,
  kTaiwaneseCountingThousand = 36,
  kTaiwaneseDigital = 37,
  kChineseCounting = 38,
  kChineseLegalSimplified = 39,
  kChineseCountingThousand = 40,
  kKoreanDigital = 41,
  kKoreanCounting = 42,
  kKoreanLegal = 43,
  kKoreanDigital2 = 44,
  kVietnameseCounting = 45,
  kRussianLower = 46,
  kRussianUpper = 47,
  kNone = 48,
  kNumberInDash = 49,
  kHebrew1 = 50,
  kHebrew2 = 51,
  kArabicAlpha = 52,
  kArabicAbjad = 53,
  kHindiVowels = 54,
  kHindiConsonants = 55,
  kHindiNumbers = 56,
  kHindiCounting = 57,
  kThaiLetters = 58,
  kThaiNumbers = 59,
  kThaiCounting = 60,
};

// The format names by code (1 to 60), as the file formats write them
// ("decimal", "upperRoman", ...); built once on first use.
const std::map<uint32_t, std::string>& ListNumberFormatNames();

// The name of one code; empty for a code outside 1 to 60.
std::string ListNumberFormatName(uint32_t code);
