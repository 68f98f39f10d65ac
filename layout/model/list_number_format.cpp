/*
 * Turns a numeric list-format code into its WordprocessingML name. The constant rows are the
 * single source: the first call copies them into a map, and the single-name lookup searches that
 * same map. Nothing changes the map once it is built, so callers may hold the returned reference.
 */
#include "layout/model/list_number_format.h"

#include <iterator>

namespace {

struct FormatRow {
  uint32_t code;
  const char* name;
};

// The codes repeat the values of ListNumberFormat, so a new format needs an enumerator, a row here
// and a new count in the assertion below.
constexpr FormatRow kFormatRows[] = {
    {1, "decimal"},
    {2, "upperRoman"},
    {3, "lowerRoman"},
    {4, "upperLetter"},
    {5, "lowerLetter"},
    {6, "ordinal"},
    {7, "cardinalText"},
    {8, "ordinalText"},
    {9, "hex"},
    {10, "chicago"},
    {11, "ideographDigital"},
    {12, "japaneseCounting"},
    {13, "aiueo"},
    {14, "iroha"},
    {15, "decimalFullWidth"},
    {16, "decimalHalfWidth"},
    {17, "japaneseLegal"},
    {18, "japaneseDigitalTenThousand"},
    {19, "decimalEnclosedCircle"},
    {20, "decimalFullWidth2"},
    {21, "aiueoFullWidth"},
    {22, "irohaFullWidth"},
    {23, "decimalZero"},
    {24, "bullet"},
    {25, "ganada"},
    {26, "chosung"},
    {27, "decimalEnclosedFullstop"},
    {28, "decimalEnclosedParen"},
    {29, "decimalEnclosedCircleChinese"},
    {30, "ideographEnclosedCircle"},
    {31, "ideographTraditional"},
    {32, "ideographZodiac"},
    {33, "ideographZodiacTraditional"},
    {34, "taiwaneseCounting"},
    {35, "ideographLegalTraditional"},
    {36, "taiwaneseCountingThousand"},
    {37, "taiwaneseDigital"},
    {38, "chineseCounting"},
    {39, "chineseLegalSimplified"},
    {40, "chineseCountingThousand"},
    {41, "koreanDigital"},
    {42, "koreanCounting"},
    {43, "koreanLegal"},
    {44, "koreanDigital2"},
    {45, "vietnameseCounting"},
    {46, "russianLower"},
    {47, "russianUpper"},
    {48, "none"},
    {49, "numberInDash"},
    {50, "hebrew1"},
    {51, "hebrew2"},
    {52, "arabicAlpha"},
    {53, "arabicAbjad"},
    {54, "hindiVowels"},
    {55, "hindiConsonants"},
    {56, "hindiNumbers"},
    {57, "hindiCounting"},
    {58, "thaiLetters"},
    {59, "thaiNumbers"},
    {60, "thaiCounting"},
};

// Checks the number of rows only; codes must also be unique, because emplace keeps the first row
// of a repeated code.
static_assert(std::size(kFormatRows) == 60, "one row per code 1 to 60");

}  // namespace

const std::map<uint32_t, std::string>& ListNumberFormatNames() {
  // A function-local static is initialised once even when several threads arrive together, so no
  // lock is needed here.
  static const std::map<uint32_t, std::string> names = [] {
    std::map<uint32_t, std::string> table;
    for (const FormatRow& row : kFormatRows) table.emplace(row.code, row.name);
    return table;
  }();
  return names;
}

// Code 2 gives "upperRoman"; 0 and 61 give an empty string.
std::string ListNumberFormatName(uint32_t code) {
  const auto& names = ListNumberFormatNames();
  auto it = names.find(code);
  return it == names.end() ? std::string() : it->second;
}
