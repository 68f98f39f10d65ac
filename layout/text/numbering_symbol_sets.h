#pragma once

// The numbering formats of the catalogue that number with characters
// other than Latin digits and letters: enclosed numbers, katakana, the
// heavenly stems and earthly branches, ideographic digits and the counting
// notations of Chinese, Japanese and Korean. Each factory builds its
// format with its character data, then sets its description and its
// ListNumberFormat code.

#include <memory>

#include "layout/model/list_numbering.h"

std::unique_ptr<CListNumbering> MakeDecimalEnclosedCircleChinese();  // ① to ⑩
std::unique_ptr<CListNumbering> MakeDecimalEnclosedFullstop();       // ⒈ to ⒛
std::unique_ptr<CListNumbering> MakeDecimalEnclosedParen();          // ⑴ to ⒇
// The parenthesised ideographs ㈠ to ㈩, although the description shows
// the circled ones.
std::unique_ptr<CListNumbering> MakeIdeographEnclosedCircle();
std::unique_ptr<CListNumbering> MakeAiueo();  // the 45 half-width kana ｱ to ﾝ
// The 45 code points from ア, small and voiced kana included, up to ノ.
std::unique_ptr<CListNumbering> MakeAiueoFullWidth();
std::unique_ptr<CListNumbering> MakeIdeographTraditional();        // 甲 乙 丙 ... (10)
std::unique_ptr<CListNumbering> MakeIdeographZodiac();             // 子 丑 寅 ... (12)
std::unique_ptr<CListNumbering> MakeJapaneseDigitalTenThousand();  // 〇 一 二 ... digit by digit
std::unique_ptr<CListNumbering> MakeChineseLegalSimplified();
std::unique_ptr<CListNumbering> MakeChineseCountingThousand();
std::unique_ptr<CListNumbering> MakeTaiwaneseCountingThousand();
std::unique_ptr<CListNumbering> MakeIdeographLegalTraditional();
std::unique_ptr<CListNumbering> MakeJapaneseLegal();
std::unique_ptr<CListNumbering> MakeKoreanCounting();
