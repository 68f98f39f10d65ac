// Measures and number formats: the display text of values through chains
// of formats, separators, styles and defaults, and the conversion of
// points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/annot/engine/measure_dict.h"
#include "pdf/annot/engine/number_format.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/object_fixture.h"

namespace {

struct Unit {
  // Optional or malformed entries go into more, so one row can test a format dictionary that lacks
  // a key. The text is pasted unescaped, and a label with an unbalanced parenthesis would break
  // the string it sits in.
  const char* label;
  float factor;
  std::string more;  // further entries in PDF syntax
};

// Joins the units into one PDF array, largest unit first, and has it parsed, so the formatter sees
// the same objects a file would give it. An empty list yields "[]", which must format as empty
// text.
std::string Format(const std::vector<Unit>& units, float value) {
  std::string text = "[";
  for (const Unit& unit : units) {
    // std::to_string writes a float with six decimals, so a factor of 12 arrives as 12.000000.
    text += "<< /Type /NumberFormat /U (" + std::string(unit.label) + ") /C " + std::to_string(unit.factor) + " " +
            unit.more + " >> ";
  }
  text += "]";
  std::unique_ptr<CPdfiumObject> array = model_test::ParseObject(nullptr, text);
  // The false leaves ownership with the unique_ptr above, which must live until the text has been
  // built.
  CTypedDictHandle formats(array.get(), false);
  return FormatMeasureValue(formats, value).ToUTF8().c_str();
}

TEST(NumberFormat, DisplayTexts) {
  struct Case {
    std::vector<Unit> units;
    float value;
    const char* text;
  };
  // In a chain the remainder passes to the next unit: 1.5 ft shows 1 ft, and the left over 0.5
  // times 12 gives 6 in. With D 8, 2.375 leaves 0.375, which is 3/8. By default trailing zeros go
  // but the separator stays, hence "1."; FD true keeps them.
  const Case cases[] = {
      {{{"ft", 1, "/F /D /D 100"}}, 1.5f, "1.5 ft"},
      {{{"in", 1, "/F /F /D 8"}}, 2.375f, "2 3/8 in"},
      {{{"ft", 1, "/F /D"}, {"in", 12, "/F /D /D 1"}}, 1.5f, "1 ft 6 in"},
      {{{"m", 1, "/F /R"}}, 2.5f, "3 m"},
      {{{"m", 1, "/F /R"}}, -2.5f, "-3 m"},
      {{{"m", 1, "/F /T"}}, 2.9f, "2 m"},
      {{{"m", 1, "/RT ()"}}, 12345.678f, "12345.68 m"},
      {{{"m", 1, ""}}, 12345.678f, "12,345.68 m"},
      {{{"m", 1, "/RT (::)"}}, 12345.678f, "12::345.68 m"},
      {{{"m", 1, ""}}, 1.0f, "1. m"},
      {{{"m", 1, "/FD true"}}, 1.0f, "1.00 m"},
      {{{"EUR", 1, "/O /P"}}, 2.0f, "EUR 2."},
      {{{"m", 1, "/RD (,)"}}, 2.25f, "2,25 m"},
      {{{"in", 1, "/F /F /D 8"}}, 3.0f, "3 0/1 in"},
      {{}, 1.0f, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.units, c.value), c.text) << c.text;
}

TEST(NumberFormat, DefaultsOfAbsentKeys) {
  // O is present but holds a value that is neither S nor P, so the false expected from
  // GetLabelAfter below belongs to that value, not to an absent O.
  std::unique_ptr<CPdfiumObject> dict = model_test::ParseObject(nullptr, "<< /Type /NumberFormat /O /X >>");
  CTypedDictHandle format(dict.get(), false);
  EXPECT_EQ(GetFormatPrecision(format), 100);
  EXPECT_EQ(GetFormatDenominator(format), 16);
  EXPECT_EQ(GetFormatStyle(format), kNumberDecimal);
  EXPECT_EQ(GetThousandsSeparator(format), L",");
  EXPECT_EQ(GetDecimalSeparator(format), L".");
  EXPECT_EQ(GetPrefixSpacing(format), L" ");
  EXPECT_FALSE(GetLabelAfter(format));
  EXPECT_FALSE(GetFormatKeepZeros(format));
}

TEST(MeasureDict, OriginRatioAndConversion) {
  CTypedDictHandle measure = NewMeasureDict(1);
  ASSERT_NE(measure.GetDict(), nullptr);
  EXPECT_TRUE(IsRectilinearMeasure(measure));
  // A kind of 0 gives an empty handle instead of a dictionary.
  EXPECT_EQ(NewMeasureDict(0).Get(), nullptr);
  SetMeasureOrigin(measure, CPdfiumPoint(3, 4));
  EXPECT_EQ(GetMeasureOrigin(measure).x, 3.0f);
  EXPECT_EQ(GetMeasureOrigin(measure).y, 4.0f);
  // Without X the point stays; with X only, both use its factor.
  EXPECT_EQ(ConvertMeasurePoint(measure, CPdfiumPoint(2, 5)).y, 5.0f);
  CTypedDictHandle x = NewArrayHandle();
  AppendNumberFormat(x, L"mm", 0.5f);
  SetMeasureX(measure, std::move(x));
  EXPECT_EQ(ConvertMeasurePoint(measure, CPdfiumPoint(2, 6)).x, 1.0f);
  // With X alone its factor serves both axes: 6 times 0.5 is 3.
  EXPECT_EQ(ConvertMeasurePoint(measure, CPdfiumPoint(2, 6)).y, 3.0f);
  CTypedDictHandle y = NewArrayHandle();
  AppendNumberFormat(y, L"mm", 2.0f);
  SetMeasureY(measure, std::move(y));
  SetMeasureCYX(measure, 10.0f);
  // Once Y is there, y uses its own factor and then CYX: 6 times 2 times 10 is 120.
  EXPECT_EQ(ConvertMeasurePoint(measure, CPdfiumPoint(2, 6)).y, 120.0f);
  CTypedDictHandle d = GetMeasureX(measure);
  EXPECT_EQ(GetFormatLabel(GetArrayElement(d, 0)), L"mm");
  // The handle read back only borrows the array, which stays with the measure.
  EXPECT_FALSE(d.Owns());

  // No Subtype is given, and that still counts as rectilinear. The one-element O supplies x, and
  // the lacking y reads as 0.
  std::unique_ptr<CPdfiumObject> plain = model_test::ParseObject(nullptr, "<< /O [7] >>");
  CTypedDictHandle bare(plain.get(), false);
  EXPECT_TRUE(IsRectilinearMeasure(bare));
  EXPECT_EQ(GetMeasureOrigin(bare).x, 7.0f);
  EXPECT_EQ(GetMeasureOrigin(bare).y, 0.0f);
}

}  // namespace
