// The list-number formats: writing and reading numbers, and which
// characters each format accepts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layout/model/list_number_format.h"
#include "layout/text/cjk_counting_numbering.h"
#include "layout/text/decimal_numbering.h"
#include "layout/text/digit_symbol_numbering.h"
#include "layout/text/enclosed_numbering.h"
#include "layout/text/letter_numbering.h"
#include "layout/text/numbering_catalogue.h"
#include "layout/text/numbering_symbol_sets.h"
#include "layout/text/roman_numbering.h"
#include "layout/text/symbol_numbering.h"

namespace {

// Returns a reference into the catalogue, so the catalogue must be a named object that outlives
// it. An unknown code records a failure and falls back to the first member, which lets the test go
// on without a null reference.
const CListNumbering& Member(const NumberingCatalogue& catalogue, ListNumberFormat code) {
  for (const auto& member : catalogue.Members()) {
    if (member->format == static_cast<uint32_t>(code)) return *member;
  }
  ADD_FAILURE() << "no member " << static_cast<uint32_t>(code);
  return *catalogue.Members().front();
}

TEST(NumberingFormats, DecimalReadsTheLeadingSignedInteger) {
  CDecimalNumbering decimal;
  EXPECT_EQ(decimal.Format(0), L"0");
  EXPECT_EQ(decimal.Format(4294967295u), L"4294967295");
  // Leading blanks and a sign are read, and reading stops at the first other character. A negative
  // number wraps to unsigned, -2 to 4294967294. Zero stands for unreadable or too large as well as
  // for 0 itself, so numbers from 2147483648 up can be written but not read back.
  const struct {
    const wchar_t* text;
    uint32_t value;
  } cases[] = {
      {L"12", 12},
      {L"  7.", 7},
      {L"+3)", 3},
      {L"-2", static_cast<uint32_t>(-2)},
      {L"2147483647", 2147483647u},
      {L"2147483648", 0},  // past the signed 32-bit range
      {L"99999999999999999999", 0},
      {L"", 0},
      {L"a1", 0},
      {L"-", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(decimal.Parse(c.text), c.value) << c.text;
  // Validity concerns the characters alone, so a text without any passes.
  EXPECT_TRUE(decimal.IsValid(L""));
  EXPECT_TRUE(decimal.IsValid(L"0123"));
  EXPECT_FALSE(decimal.IsValid(L"1a"));
}

TEST(NumberingFormats, LettersRepeatPastZ) {
  CLetterNumbering lower(false);
  const struct {
    uint32_t n;
    const wchar_t* text;
  } cases[] = {{1, L"a"}, {26, L"z"}, {27, L"aa"}, {52, L"zz"}, {53, L"aaa"}, {0, L""}};
  for (const auto& c : cases) {
    EXPECT_EQ(lower.Format(c.n), c.text) << c.n;
    // Zero has no letter form and is written as empty text, so there is nothing to read back.
    if (c.n) {
      EXPECT_EQ(lower.Parse(c.text), c.n) << c.n;
    }
  }
  // Only the first character and the length count.
  EXPECT_EQ(lower.Parse(L"ab"), lower.Parse(L"aa"));
  // "{" directly follows "z" in the character table, which tests the upper end of the range.
  EXPECT_FALSE(lower.IsValid(L"{"));
  EXPECT_FALSE(lower.IsValid(L"A"));
  EXPECT_EQ(CLetterNumbering(true).Format(3), L"C");
}

TEST(NumberingFormats, RomanNumerals) {
  CRomanNumbering upper(true);
  CRomanNumbering lower(false);
  // U+2181 is 5000 and U+2182 is 10000. They extend the subtractive pattern, so 4000 is M before
  // 5000, and 25000 is 10000 + 10000 + 5000. The lower-case writer uses the same two characters.
  const struct {
    uint32_t n;
    const wchar_t* text;
  } formats[] = {
      {4, L"IV"},
      {9, L"IX"},
      {14, L"XIV"},
      {1994, L"MCMXCIV"},
      {3999, L"MMMCMXCIX"},
      {4000, L"M\u2181"},
      {9000, L"M\u2182"},
      {25000, L"\u2182\u2182\u2181"},
      {0, L""},
  };
  for (const auto& c : formats) EXPECT_EQ(upper.Format(c.n), c.text) << c.n;
  EXPECT_EQ(lower.Format(1994), L"mcmxciv");
  EXPECT_EQ(lower.Format(4000), L"m\u2181");

  const struct {
    const wchar_t* text;
    uint32_t upperValue;
    uint32_t lowerValue;
  } parses[] = {
      {L"IIII", 4, 4}, {L"IIIII", 0, 0},         {L"VV", 0, 0},
      {L"iv", 0, 4},   {L"MCMXCIV", 1994, 1994}, {L"\u2182\u2182\u2182\u2182\u2181MMMMCMXCIX", 49999, 49999},
      {L"", 0, 0},     {L"IXZ", 0, 0},
  };
  for (const auto& c : parses) {
    EXPECT_EQ(upper.Parse(c.text), c.upperValue) << c.text;
    EXPECT_EQ(lower.Parse(c.text), c.lowerValue) << c.text;
  }
  EXPECT_EQ(upper.Parse(std::wstring(50, L'M')), 0u);  // 50000 is above the limit
  // Checks the character set only; the order here would not make a proper numeral.
  EXPECT_TRUE(upper.IsValid(L"MDCLXVI\u2181\u2182"));
  EXPECT_FALSE(upper.IsValid(L"iv"));
  EXPECT_TRUE(lower.IsValid(L"iv"));
}

TEST(NumberingFormats, EnclosedNumbersAndSymbolSets) {
  // Ten characters from U+2460 on, so 3 is 0x2460 + 2 = U+2462. Numbers past the tenth are written
  // and read as decimal digits, and U+246A is the first character refused.
  CEnclosedNumbering circled(0x2460, 10);
  EXPECT_EQ(circled.Format(3), L"\u2462");
  EXPECT_EQ(circled.Format(11), L"11");
  EXPECT_EQ(circled.Parse(L"\u2462"), 3u);
  EXPECT_EQ(circled.Parse(L""), 1u);
  EXPECT_EQ(circled.Parse(L"12"), 12u);
  EXPECT_FALSE(circled.IsValid(L"\u246A"));
  EXPECT_TRUE(circled.IsValid(L"\u2460\u2469"));

  const NumberingCatalogue catalogue = BuildNumberingCatalogue();
  const CListNumbering& fullWidth = Member(catalogue, ListNumberFormat::kAiueoFullWidth);
  EXPECT_EQ(fullWidth.Parse(L"ィ"), 2u);  // small kana belong to the run
  EXPECT_EQ(fullWidth.Parse(L"イ"), 3u);
  // The small kana take up places of their own, so the 45th character here differs from the
  // half-width one below.
  EXPECT_EQ(fullWidth.Format(45), L"ノ");
  const CListNumbering& halfWidth = Member(catalogue, ListNumberFormat::kAiueo);
  EXPECT_EQ(halfWidth.Format(45), L"ﾝ");
  const CListNumbering& ideographs = Member(catalogue, ListNumberFormat::kIdeographEnclosedCircle);
  EXPECT_EQ(ideographs.Parse(L"㈠"), 1u);
  // This member reads the parenthesized ideograph and refuses the circled one.
  EXPECT_FALSE(ideographs.IsValid(L"㊀"));

  const CListNumbering& stems = Member(catalogue, ListNumberFormat::kIdeographTraditional);
  // The set has ten signs, so 11 falls back to decimal digits.
  EXPECT_EQ(stems.Format(11), L"11");
  EXPECT_EQ(stems.Format(3), L"丙");
  EXPECT_EQ(stems.Parse(L"丙"), 3u);
  EXPECT_EQ(Member(catalogue, ListNumberFormat::kIdeographZodiac).Format(12), L"亥");

  const CListNumbering& digits = Member(catalogue, ListNumberFormat::kJapaneseDigitalTenThousand);
  // Written digit by digit without unit characters, unlike the counting formats below.
  EXPECT_EQ(digits.Format(105), L"一〇五");
  EXPECT_EQ(digits.Format(0), L"");
  EXPECT_EQ(digits.Parse(L"一〇五"), 105u);
  EXPECT_EQ(digits.Parse(L"二三x四"), 23u);  // stops at the first character that is no digit
}

TEST(NumberingFormats, CjkCounting) {
  const NumberingCatalogue catalogue = BuildNumberingCatalogue();
  const CListNumbering& chinese = Member(catalogue, ListNumberFormat::kChineseCountingThousand);
  // A small unit multiplies the digit before it, and a large one everything gathered so far: (2 *
  // 10) * 10000 = 200000.
  const struct {
    const wchar_t* text;
    uint32_t value;
  } parses[] = {
      {L"二十三", 23}, {L"一千零五", 1005}, {L"一万二千", 12000},
      {L"十二", 2},  // a unit multiplies the pending digit, and none is pending at the start
      {L"十", 0},      {L"二十万", 200000}, {L"", 0},
  };
  for (const auto& c : parses) EXPECT_EQ(chinese.Parse(c.text), c.value) << c.text;
  // Ten is written with its leading one, which gives the reader a digit to multiply. A run of
  // empty places between digits becomes a single zero sign, as in 1005, and trailing ones are not
  // written.
  const struct {
    uint32_t n;
    const wchar_t* text;
  } formats[] = {
      {0, L"〇"},          {10, L"一十"},        {105, L"一百〇五"},
      {1005, L"一千〇五"}, {12000, L"一万二千"}, {100000050, L"一亿〇五十"},
      {2147483648u, L""},
  };
  for (const auto& c : formats) EXPECT_EQ(chinese.Format(c.n), c.text) << c.n;

  // The character list and unit table belong to the concrete class, hence the cast. The assertion
  // below stops the test before a null pointer is used.
  const auto* legal =
      dynamic_cast<const CCjkCountingNumbering*>(&Member(catalogue, ListNumberFormat::kChineseLegalSimplified));
  ASSERT_NE(legal, nullptr);
  EXPECT_EQ(legal->allowed, L"零壹贰叁肆伍陆柒捌玖拾佰仟萬亿");
  ASSERT_EQ(legal->unitTable.size(), 5u);
  EXPECT_EQ(legal->unitTable[4].character, 0x4EBFu);
  EXPECT_EQ(legal->unitTable[4].multiplier, 100000000u);
  EXPECT_TRUE(legal->unitTable[4].large);
  EXPECT_FALSE(legal->IsValid(L"一"));
  EXPECT_EQ(Member(catalogue, ListNumberFormat::kKoreanCounting).Parse(L"삼십일"), 31u);
}

TEST(NumberingFormats, CatalogueHoldsTwentyFormatsOnce) {
  const NumberingCatalogue catalogue = BuildNumberingCatalogue();
  // In catalogue order, which is part of what is tested: moving a member fails here. No code
  // occurs twice, so a lookup by code has one answer.
  const uint32_t codes[] = {1, 5, 4, 3, 2, 29, 27, 28, 30, 31, 32, 39, 40, 36, 35, 13, 21, 18, 17, 42};
  ASSERT_EQ(catalogue.Members().size(), std::size(codes));
  for (size_t i = 0; i < std::size(codes); ++i) {
    EXPECT_EQ(catalogue.Members()[i]->format, codes[i]) << i;
    EXPECT_FALSE(catalogue.Members()[i]->description.empty()) << i;
  }
  EXPECT_EQ(catalogue.Members()[6]->description, L"⒈, ⒉, ⒊,…");
  EXPECT_EQ(catalogue.Members()[12]->description, L"一, 二, 三(简)...");
}

}  // namespace
