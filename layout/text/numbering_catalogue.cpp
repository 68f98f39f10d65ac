#include "layout/text/numbering_catalogue.h"

#include <utility>

#include "layout/model/list_number_format.h"
#include "layout/text/decimal_numbering.h"
#include "layout/text/letter_numbering.h"
#include "layout/text/numbering_symbol_sets.h"
#include "layout/text/roman_numbering.h"

namespace {

std::unique_ptr<CListNumbering> Latin(std::unique_ptr<CListNumbering> format, const wchar_t* description,
                                      ListNumberFormat code) {
  format->description = description;
  format->format = static_cast<uint32_t>(code);
  return format;
}

}  // namespace

void NumberingCatalogue::Add(std::unique_ptr<CListNumbering> member) {
  if (!member) return;
  for (const auto& present : members_) {
    if (present->format == member->format) return;
  }
  members_.push_back(std::move(member));
}

NumberingCatalogue BuildNumberingCatalogue() {
  NumberingCatalogue catalogue;
  catalogue.Add(Latin(std::make_unique<CDecimalNumbering>(), L"1, 2, 3, ...", ListNumberFormat::kDecimal));
  catalogue.Add(Latin(std::make_unique<CLetterNumbering>(false), L"a, b, c, ...", ListNumberFormat::kLowerLetter));
  catalogue.Add(Latin(std::make_unique<CLetterNumbering>(true), L"A, B, C, ...", ListNumberFormat::kUpperLetter));
  catalogue.Add(Latin(std::make_unique<CRomanNumbering>(false), L"i, ii, iii, ...", ListNumberFormat::kLowerRoman));
  catalogue.Add(Latin(std::make_unique<CRomanNumbering>(true), L"I, II, III, ...", ListNumberFormat::kUpperRoman));
  catalogue.Add(MakeDecimalEnclosedCircleChinese());
  catalogue.Add(MakeDecimalEnclosedFullstop());
  catalogue.Add(MakeDecimalEnclosedParen());
  catalogue.Add(MakeIdeographEnclosedCircle());
  catalogue.Add(MakeIdeographTraditional());
  catalogue.Add(MakeIdeographZodiac());
  catalogue.Add(MakeChineseLegalSimplified());
  catalogue.Add(MakeChineseCountingThousand());
  catalogue.Add(MakeTaiwaneseCountingThousand());
  catalogue.Add(MakeIdeographLegalTraditional());
  catalogue.Add(MakeAiueo());
  catalogue.Add(MakeAiueoFullWidth());
  catalogue.Add(MakeJapaneseDigitalTenThousand());
  catalogue.Add(MakeJapaneseLegal());
  catalogue.Add(MakeKoreanCounting());
  return catalogue;
}
