/*
 * Supplies the character data of the numbering formats that do not use Latin digits or letters.
 * Consecutive code points need only a start and a count, while other sets list their characters in
 * counting order. The public factories pass this data through Enclosed or Counting, or build the
 * format directly, and all of them end in Finish. Each call creates a new format that the caller
 * owns.
 */
#include "layout/text/numbering_symbol_sets.h"

#include <string>
#include <utility>
#include <vector>

#include "layout/model/list_number_format.h"
#include "layout/text/cjk_counting_numbering.h"
#include "layout/text/digit_symbol_numbering.h"
#include "layout/text/enclosed_numbering.h"
#include "layout/text/symbol_numbering.h"

namespace {

using Strings = std::vector<std::wstring>;

// Takes ownership and hands it back, so a factory can build and label its format in one
// expression.
std::unique_ptr<CListNumbering> Finish(std::unique_ptr<CListNumbering> format, const wchar_t* description,
                                       ListNumberFormat code) {
  format->description = description;
  format->format = static_cast<uint32_t>(code);
  return format;
}

// Covers `count` consecutive code points from `first`: 0x2460 with a count of 10 ends at 0x2469,
// which is ⑩.
std::unique_ptr<CListNumbering> Enclosed(uint32_t first, uint32_t count, const wchar_t* description,
                                         ListNumberFormat code) {
  return Finish(std::make_unique<CEnclosedNumbering>(first, count), description, code);
}

// `digits` holds zero to nine, so the index is the value. `units` stands for 1, 10, 100 and 1000,
// and `bigUnits` for 1, ten thousand and a hundred million; the place worth 1 has no character,
// hence the empty first strings. In 二十三 that is digit 2, unit 10, digit 3.
std::unique_ptr<CListNumbering> Counting(Strings digits, Strings units, Strings bigUnits, const wchar_t* description,
                                         ListNumberFormat code) {
  return Finish(std::make_unique<CCjkCountingNumbering>(std::move(digits), std::move(units), std::move(bigUnits)),
                description, code);
}

}  // namespace

std::unique_ptr<CListNumbering> MakeDecimalEnclosedCircleChinese() {
  return Enclosed(0x2460, 10, L"①, ②, ③, ...", ListNumberFormat::kDecimalEnclosedCircleChinese);
}

// Twenty code points from 0x2488 end at 0x249B, which is ⒛.
std::unique_ptr<CListNumbering> MakeDecimalEnclosedFullstop() {
  return Enclosed(0x2488, 20, L"⒈, ⒉, ⒊,…", ListNumberFormat::kDecimalEnclosedFullstop);
}

std::unique_ptr<CListNumbering> MakeDecimalEnclosedParen() {
  return Enclosed(0x2474, 20, L"⑴, ⑵, ⑶, …", ListNumberFormat::kDecimalEnclosedParen);
}

std::unique_ptr<CListNumbering> MakeIdeographEnclosedCircle() {
  return Enclosed(0x3220, 10, L"㊀, ㊁, ㊂, …", ListNumberFormat::kIdeographEnclosedCircle);
}

// The last of the 45 is 0xFF9D; the half-width voicing marks that follow it are left out.
std::unique_ptr<CListNumbering> MakeAiueo() { return Enclosed(0xFF71, 45, L"ｱ, ｲ, ｳ, ...", ListNumberFormat::kAiueo); }

std::unique_ptr<CListNumbering> MakeAiueoFullWidth() {
  return Enclosed(0x30A2, 45, L"ア, イ, ウ, ...", ListNumberFormat::kAiueoFullWidth);
}

// The stems stand in their traditional order, 甲 first and 癸 tenth; the number after the list
// equals its length, as it does for the twelve branches.
std::unique_ptr<CListNumbering> MakeIdeographTraditional() {
  return Finish(std::make_unique<CSymbolNumbering>(
                    Strings{L"甲", L"乙", L"丙", L"丁", L"戊", L"己", L"庚", L"辛", L"壬", L"癸"}, 10),
                L"甲, 乙, 丙, …", ListNumberFormat::kIdeographTraditional);
}

std::unique_ptr<CListNumbering> MakeIdeographZodiac() {
  return Finish(std::make_unique<CSymbolNumbering>(
                    Strings{L"子", L"丑", L"寅", L"卯", L"辰", L"巳", L"午", L"未", L"申", L"酉", L"戌", L"亥"}, 12),
                L"子, 丑, 寅, ...", ListNumberFormat::kIdeographZodiac);
}

// Zero comes first, so that a digit's index is its value. Written digit by digit, 23 is 二三, where
// the counting notations have 二十三.
std::unique_ptr<CListNumbering> MakeJapaneseDigitalTenThousand() {
  return Finish(std::make_unique<CDigitSymbolNumbering>(
                    Strings{L"〇", L"一", L"二", L"三", L"四", L"五", L"六", L"七", L"八", L"九"}),
                L"一, 二, 三, …", ListNumberFormat::kJapaneseDigitalTenThousand);
}

std::unique_ptr<CListNumbering> MakeChineseLegalSimplified() {
  return Counting({L"零", L"壹", L"贰", L"叁", L"肆", L"伍", L"陆", L"柒", L"捌", L"玖"}, {L"", L"拾", L"佰", L"仟"},
                  {L"", L"萬", L"亿"}, L"壹, 贰, 叁, ...", ListNumberFormat::kChineseLegalSimplified);
}

// Differs from the Taiwanese set below only in its zero, 〇 against 零, and in 万 against 萬; the
// other digits and units are the same.
std::unique_ptr<CListNumbering> MakeChineseCountingThousand() {
  return Counting({L"〇", L"一", L"二", L"三", L"四", L"五", L"六", L"七", L"八", L"九"}, {L"", L"十", L"百", L"千"},
                  {L"", L"万", L"亿"}, L"一, 二, 三(简)...", ListNumberFormat::kChineseCountingThousand);
}

std::unique_ptr<CListNumbering> MakeTaiwaneseCountingThousand() {
  return Counting({L"零", L"一", L"二", L"三", L"四", L"五", L"六", L"七", L"八", L"九"}, {L"", L"十", L"百", L"千"},
                  {L"", L"萬", L"亿"}, L"一, 二, 三(繁)...", ListNumberFormat::kTaiwaneseCountingThousand);
}

// Shares its units with the simplified legal set but has 貳, 參, 陸 and 億 where that one has 贰, 叁, 陆
// and 亿.
std::unique_ptr<CListNumbering> MakeIdeographLegalTraditional() {
  return Counting({L"零", L"壹", L"貳", L"參", L"肆", L"伍", L"陸", L"柒", L"捌", L"玖"}, {L"", L"拾", L"佰", L"仟"},
                  {L"", L"萬", L"億"}, L"壹, 貳, 參, ...", ListNumberFormat::kIdeographLegalTraditional);
}

// Mixes formal and everyday digits: 壱, 弐, 参 and 伍 are formal, while four and six to nine have
// their everyday forms.
std::unique_ptr<CListNumbering> MakeJapaneseLegal() {
  return Counting({L"零", L"壱", L"弐", L"参", L"四", L"伍", L"六", L"七", L"八", L"九"}, {L"", L"拾", L"百", L"阡"},
                  {L"", L"萬", L"億"}, L"壱, 弐, 参, ...", ListNumberFormat::kJapaneseLegal);
}

std::unique_ptr<CListNumbering> MakeKoreanCounting() {
  return Counting({L"영", L"일", L"이", L"삼", L"사", L"오", L"육", L"칠", L"팔", L"구"}, {L"", L"십", L"백", L"천"},
                  {L"", L"만", L"억"}, L"일, 이, 삼, ...", ListNumberFormat::kKoreanCounting);
}
