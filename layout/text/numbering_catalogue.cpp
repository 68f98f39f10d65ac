/*
 * Builds the collection of numbering formats from a fixed table of factories. Each factory returns
 * a finished format with its description and code set, and Add then takes ownership of it. The
 * table order decides both the order of Members() and which formats a shortened catalogue holds.
 */
#include "layout/text/numbering_catalogue.h"

#include <utility>

#include "layout/model/list_number_format.h"
#include "layout/text/decimal_numbering.h"
#include "layout/text/letter_numbering.h"
#include "layout/text/numbering_symbol_sets.h"
#include "layout/text/roman_numbering.h"

namespace {

// The code has to be set before the format reaches Add, which tells formats apart by nothing else.
std::unique_ptr<CListNumbering> Latin(std::unique_ptr<CListNumbering> format, const wchar_t* description,
                                      ListNumberFormat code) {
  format->description = description;
  format->format = static_cast<uint32_t>(code);
  return format;
}

}  // namespace

// A null member is ignored. When a code is already present the earlier format stays, and the new
// one is destroyed on return.
void NumberingCatalogue::Add(std::unique_ptr<CListNumbering> member) {
  if (!member) return;
  for (const auto& present : members_) {
    if (present->format == member->format) return;
  }
  members_.push_back(std::move(member));
}

NumberingCatalogue BuildNumberingCatalogue(size_t count) {
  using Factory = std::unique_ptr<CListNumbering> (*)();
  // Lambdas without captures convert to plain function pointers, so they can share the table with
  // the named factories. The table must have exactly kNumberingCatalogueSize entries: a missing
  // one would be a null pointer that the loop below calls.
  static constexpr Factory kFormats[kNumberingCatalogueSize] = {
      [] { return Latin(std::make_unique<CDecimalNumbering>(), L"1, 2, 3, ...", ListNumberFormat::kDecimal); },
      [] { return Latin(std::make_unique<CLetterNumbering>(false), L"a, b, c, ...", ListNumberFormat::kLowerLetter); },
      [] { return Latin(std::make_unique<CLetterNumbering>(true), L"A, B, C, ...", ListNumberFormat::kUpperLetter); },
      [] { return Latin(std::make_unique<CRomanNumbering>(false), L"i, ii, iii, ...", ListNumberFormat::kLowerRoman); },
      [] { return Latin(std::make_unique<CRomanNumbering>(true), L"I, II, III, ...", ListNumberFormat::kUpperRoman); },
      MakeDecimalEnclosedCircleChinese,
      MakeDecimalEnclosedFullstop,
      MakeDecimalEnclosedParen,
      MakeIdeographEnclosedCircle,
      MakeIdeographTraditional,
      MakeIdeographZodiac,
      MakeChineseLegalSimplified,
      MakeChineseCountingThousand,
      MakeTaiwaneseCountingThousand,
      MakeIdeographLegalTraditional,
      MakeAiueo,
      MakeAiueoFullWidth,
      MakeJapaneseDigitalTenThousand,
      MakeJapaneseLegal,
      MakeKoreanCounting,
  };
  NumberingCatalogue catalogue;
  // A count of 5 gives just the decimal, letter and roman formats; 0 gives an empty catalogue.
  for (size_t i = 0; i < count && i < kNumberingCatalogueSize; ++i) catalogue.Add(kFormats[i]());
  // The formats live on the heap, so moving the catalogue does not change the addresses that match
  // records hold.
  return catalogue;
}

NumberingCatalogue BuildNumberingCatalogue() { return BuildNumberingCatalogue(kNumberingCatalogueSize); }
