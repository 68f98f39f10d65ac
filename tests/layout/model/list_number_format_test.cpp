/*
 * Pins the numeric codes and name strings of the list number formats, checking a table of chosen
 * codes and then the edges of the code range. Stored or exchanged codes keep their meaning only
 * while these pairs hold, so reordering the formats shows up here as a failure.
 */
#include "layout/model/list_number_format.h"

#include <gtest/gtest.h>

namespace {

// Codes whose names are fixed by the number-format type's order, and the
// formats the numbering catalogue creates.
TEST(ListNumberFormat, CodesNameTheStandardsFormats) {
  const struct {
    uint32_t code;
    const char* name;
  } cases[] = {
      {1, "decimal"},
      {2, "upperRoman"},
      {5, "lowerLetter"},
      {13, "aiueo"},
      {17, "japaneseLegal"},
      {18, "japaneseDigitalTenThousand"},
      {19, "decimalEnclosedCircle"},
      {21, "aiueoFullWidth"},
      {23, "decimalZero"},
      {24, "bullet"},
      {29, "decimalEnclosedCircleChinese"},
      {30, "ideographEnclosedCircle"},
      {35, "ideographLegalTraditional"},
      {36, "taiwaneseCountingThousand"},
      {39, "chineseLegalSimplified"},
      {40, "chineseCountingThousand"},
      {42, "koreanCounting"},
      {47, "russianUpper"},
      {48, "none"},
      {49, "numberInDash"},
      {60, "thaiCounting"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListNumberFormatName(c.code), c.name) << c.code;
  // Codes start at 1, so 60 names make 1 to 60 the valid range. 0 and 61 lie just outside it and
  // yield an empty name.
  EXPECT_EQ(ListNumberFormatNames().size(), 60u);
  EXPECT_EQ(ListNumberFormatName(0), "");
  EXPECT_EQ(ListNumberFormatName(61), "");
  EXPECT_EQ(static_cast<uint32_t>(ListNumberFormat::kChineseCountingThousand), 40u);
}

}  // namespace
