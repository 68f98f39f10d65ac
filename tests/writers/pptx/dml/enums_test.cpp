// The enumeration name tables: callers pass positions, so the position of
// every name is interface.

#include <gtest/gtest.h>

#include <string>

#include "writers/pptx/dml/enums.h"

namespace {

using namespace dml;

// Values are given as numbers rather than enumerator names. An entry inserted into a table would
// shift the enumerators along with the names and go unnoticed if the test used them, but
// SchemeColorVal{15} must stay "tx1" for callers that pass 15.
TEST(DmlEnums, NamesAtTheirPositions) {
  struct Case {
    std::string actual;
    const char* expected;
  } cases[] = {
      {ToString(SchemeColorVal{15}), "tx1"},
      {ToString(SchemeColorVal{14}), "phClr"},
      {ToString(SchemeColorVal{16}), "tx2"},
      {ToString(SchemeColorVal{0}), "accent1"},
      {ToString(ShapeType{0}), "rect"},
      {ToString(ShapeType{2}), "straightConnector1"},
      {ToString(ShapeType{3}), "roundRect"},
      {ToString(TextShapeType{0}), "textNoShape"},
      {ToString(PresetColorVal{0}), "black"},
      {ToString(TextAutonumberScheme{40}), "thaiNumPeriod"},
      {ToString(TextAutonumberScheme{12}), "arabicPeriod"},
      {ToString(TextUnderlineType{13}), "sng"},
      {ToString(TextAnchoringType{1}), "ctr"},
      {ToString(TextAlignType{4}), "l"},
      {ToString(ColorSchemeIndex{6}), "dk1"},
      {ToString(PresetLineDashVal{6}), "solid"},
      {ToString(TextVerticalType{0}), "eaVert"},
      {ToString(BlackWhiteMode{0}), "auto"},
      {ToString(RelFromV{6}), "paragraph"},
      {ToString(FontCollectionIndex{2}), "none"},
      {ToString(TextStrikeType{2}), "sngStrike"},
      {ToString(PathFillMode{5}), "norm"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Most values here are the first position past their table: 17 for 17 names, 1 for a table with
// one name. The last is the largest 32-bit value, which catches a bounds check that wraps or
// treats the position as signed.
TEST(DmlEnums, ValuesPastTheTableGiveTheEmptyText) {
  EXPECT_EQ(ToString(SchemeColorVal{17}), "");
  EXPECT_EQ(ToString(TextShapeType{1}), "");
  EXPECT_EQ(ToString(PresetColorVal{1}), "");
  EXPECT_EQ(ToString(TextAutonumberScheme{41}), "");
  EXPECT_EQ(ToString(TextStrikeType{3}), "");
  EXPECT_EQ(ToString(RectAlignment{0xFFFFFFFFu}), "");
}

// A count is also the first position without a name, so adding a name means changing the number
// here and the matching value in the test above.
TEST(DmlEnums, TableSizes) {
  struct Case {
    uint32_t count;
    uint32_t expected;
  } cases[] = {
      {kRectAlignmentCount, 9},      {kTileFlipModeCount, 4},
      {kBlackWhiteModeCount, 11},    {kBlipCompressionCount, 5},
      {kShapeTypeCount, 4},          {kWrapTextCount, 4},
      {kRelFromHCount, 8},           {kAlignHCount, 5},
      {kAlignVCount, 5},             {kRelFromVCount, 8},
      {kFontCollectionIndexCount, 3}, {kSchemeColorValCount, 17},
      {kTextAlignTypeCount, 7},      {kTextFontAlignTypeCount, 5},
      {kColorSchemeIndexCount, 12},  {kTextAnchoringTypeCount, 5},
      {kTextHorzOverflowTypeCount, 2}, {kTextVertOverflowTypeCount, 3},
      {kTextWrappingTypeCount, 2},   {kTextVerticalTypeCount, 7},
      {kTextShapeTypeCount, 1},      {kPenAlignmentCount, 2},
      {kLineCapCount, 3},            {kCompoundLineCount, 5},
      {kPresetColorValCount, 1},     {kTextAutonumberSchemeCount, 41},
      {kTextCapsTypeCount, 3},       {kLineEndLengthCount, 3},
      {kLineEndTypeCount, 6},        {kLineEndWidthCount, 3},
      {kTextUnderlineTypeCount, 18}, {kTextStrikeTypeCount, 3},
      {kPathFillModeCount, 6},       {kPresetLineDashValCount, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(c.count, c.expected);
}

TEST(DmlEnums, LineEndLengthAndWidthShareTheirNames) {
  // The loop runs one step past the last name on purpose: at 3 both enumerations must give the
  // empty text.
  for (uint32_t v = 0; v <= kLineEndLengthCount; ++v) {
    EXPECT_EQ(ToString(LineEndLength{v}), ToString(LineEndWidth{v})) << v;
  }
  EXPECT_EQ(ToString(LineEndWidth::kMed), "med");
}

// Every table except the three short subsets is the schema's names in
// alphabetical order.
TEST(DmlEnums, FullTablesAreAlphabetical) {
  // The first argument only supplies the enumeration type. Neighbours are compared with a strict
  // less-than, so a repeated name fails too. Starting at 1 keeps v - 1 from wrapping below zero;
  // 17 names take 16 comparisons.
  auto sorted = [](auto first, uint32_t count) {
    using E = decltype(first);
    for (uint32_t v = 1; v < count; ++v) {
      if (!(ToString(E{v - 1}) < ToString(E{v}))) return false;
    }
    return true;
  };
  EXPECT_TRUE(sorted(RectAlignment{}, kRectAlignmentCount));
  EXPECT_TRUE(sorted(BlackWhiteMode{}, kBlackWhiteModeCount));
  EXPECT_TRUE(sorted(SchemeColorVal{}, kSchemeColorValCount));
  EXPECT_TRUE(sorted(ColorSchemeIndex{}, kColorSchemeIndexCount));
  EXPECT_TRUE(sorted(TextAutonumberScheme{}, kTextAutonumberSchemeCount));
  EXPECT_TRUE(sorted(TextUnderlineType{}, kTextUnderlineTypeCount));
  EXPECT_TRUE(sorted(PresetLineDashVal{}, kPresetLineDashValCount));
  EXPECT_TRUE(sorted(TextVerticalType{}, kTextVerticalTypeCount));
  EXPECT_TRUE(sorted(RelFromH{}, kRelFromHCount));
  EXPECT_TRUE(sorted(RelFromV{}, kRelFromVCount));
  // This table has "straightConnector1" at 2 and "roundRect" at 3, so it is not sorted. The line
  // also proves that the helper can return false.
  EXPECT_FALSE(sorted(ShapeType{}, kShapeTypeCount));
}

}  // namespace
