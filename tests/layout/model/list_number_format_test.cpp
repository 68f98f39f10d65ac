// List-number format codes name the first sixty values of ECMA-376's
// ST_NumberFormat, from 1 in the standard's order.

#include "layout/model/list_number_format.h"

#include <gtest/gtest.h>

namespace {

TEST(ListNumberFormat, CodesNameTheStandardsFormats) {
  struct Case {
    uint32_t code;
    const char* name;
  } cases[] = {{1, "decimal"},
               {2, "upperRoman"},
               {5, "lowerLetter"},
               {19, "decimalEnclosedCircle"},
               {23, "decimalZero"},
               {24, "bullet"},
               {38, "chineseCounting"},
               {47, "russianUpper"},
               {48, "none"},
               {49, "numberInDash"},
               {56, "hindiNumbers"},
               {60, "thaiCounting"},
               {0, ""},
               {61, ""},
               {0xFFFFFFFF, ""}};
  for (const Case& c : cases) EXPECT_EQ(ListNumberFormatName(c.code), c.name) << c.code;
  EXPECT_EQ(ListNumberFormatName(kListNumberFormatBullet), "bullet");
  EXPECT_EQ(kListNumberFormatThaiCounting, kListNumberFormatCount);
}

}  // namespace
