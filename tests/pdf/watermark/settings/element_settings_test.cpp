// The common settings record and its value records: defaults, comparison
// within 0.01, copies, and the placement unit conversion and mirroring.

#include "pdf/watermark/settings/element_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks the settings record from its defaults through comparison and copying to the unit and
// mirror arithmetic of its placement. Equals is tried on pairs that differ in one respect, Clone
// on a record with many members changed, and SettingsAlignment on its own with worked values.
// Records made by Clone are held in a Held pointer, whose deleter releases them through Destroy()
// instead of delete.
struct Destroyer {
  void operator()(CElementSettings* settings) const { settings->Destroy(); }
};
using Held = std::unique_ptr<CElementSettings, Destroyer>;

TEST(ElementSettings, NewRecordHoldsTheDefaults) {
  CElementSettings watermark(0);
  EXPECT_FALSE(watermark.onTop);
  // onTop follows the constructor argument: 0 gives false and 1 gives true. The other defaults are
  // checked on the record built with 0.
  EXPECT_TRUE(CElementSettings(1).onTop);
  EXPECT_EQ(watermark.pageRange.start, -1);
  EXPECT_EQ(watermark.pageRange.end, -1);
  EXPECT_TRUE(watermark.pageRange.even && watermark.pageRange.odd);
  EXPECT_EQ(watermark.opacity, 1.0f);
  EXPECT_EQ(watermark.scale, 1.0f);
  EXPECT_EQ(watermark.color.a, 1.0f);
  EXPECT_EQ(watermark.horizAlign, 1);
  EXPECT_EQ(watermark.vertAlign, 1);
  EXPECT_TRUE(watermark.appearance.onscreen && watermark.appearance.onprint);
  EXPECT_FALSE(watermark.appearance.fixedprint);
  EXPECT_EQ(watermark.font.align, 1);
  EXPECT_EQ(watermark.borderStroke.width, 1.0f);
  EXPECT_TRUE(watermark.customData.empty());
}

TEST(ElementSettings, ComparesEachValueWithinTheTolerance) {
  struct Case {
    const char* what;
    std::function<void(CElementSettings*)> change;
    bool equal;
  };
  // Some differences are meant to be ignored: the explicit page list, the codes while hasCodePair
  // is false, and the colour while the record is not text. The pairs around 0.01 stay clear of the
  // limit itself, where float rounding could decide the result.
  const Case cases[] = {
      {"opacity off by 0.009", [](CElementSettings* s) { s->opacity += 0.009f; }, true},
      {"opacity off by 0.02", [](CElementSettings* s) { s->opacity += 0.02f; }, false},
      {"horizValue off by 0.009", [](CElementSettings* s) { s->horizValue = 0.009f; }, true},
      {"horizValue off by 0.011", [](CElementSettings* s) { s->horizValue = 0.011f; }, false},
      {"other pages only", [](CElementSettings* s) { s->pageRange.pages = {1, 2}; }, true},
      {"start page", [](CElementSettings* s) { s->pageRange.start = 2; }, false},
      {"rotation", [](CElementSettings* s) { s->rotation = 45; }, false},
      {"fixed print", [](CElementSettings* s) { s->appearance.fixedprint = true; }, false},
      {"custom data", [](CElementSettings* s) { s->customData["k"] = "v"; }, false},
      {"border width", [](CElementSettings* s) { s->borderStroke.width = 2.0f; }, false},
      {"tiling", [](CElementSettings* s) { s->tiled = true; }, false},
      {"a code pair", [](CElementSettings* s) { s->hasCodePair = true; }, false},
      {"codes of no code pair", [](CElementSettings* s) { s->codePairSecond = 7; }, true},
      {"second code of a code pair",
       [](CElementSettings* s) {
         s->hasCodePair = true;
         s->codePairSecond = 7;
       },
       false},
      {"font text when text",
       [](CElementSettings* s) {
         s->isText = true;
         s->font.text = L"x";
       },
       false},
      {"colour of an image", [](CElementSettings* s) { s->color.r = 1.0f; }, true},
      {"kind", [](CElementSettings* s) { s->kind = 3; }, false},
  };
  for (const Case& c : cases) {
    CElementSettings base(0);
    CElementSettings changed(0);
    // These two cases need the flag set on both records. Otherwise the records would differ in the
    // flag as well, and the case would not show that the text or the second code is compared.
    if (std::string(c.what) == "font text when text") base.isText = true;
    if (std::string(c.what) == "second code of a code pair") base.hasCodePair = true;
    c.change(&changed);
    EXPECT_EQ(base.Equals(changed), c.equal) << c.what;
    // Compared in both directions, so that the result cannot depend on which record's flags are
    // consulted.
    EXPECT_EQ(changed.Equals(base), c.equal) << c.what;
  }
}

TEST(ElementSettings, CloneKeepsEveryMemberButTheKind) {
  CElementSettings source(1);
  source.customData = {{"a b", "1"}, {"z", "&"}};
  source.pageRange.pages = {3, 5};
  source.font.text = L"DRAFT";
  source.isText = true;
  source.tiled = true;
  source.xStep = 40;
  source.hasCodePair = true;
  source.codePairFirst = -2;
  source.codePairSecond = 9;
  // Only the address matters: the copy must hold the same pointer, not a duplicate of what it
  // points to.
  int object = 0;
  source.hasSourceObject = true;
  source.sourceObject = &object;
  Held copy(source.Clone());
  ASSERT_NE(copy, nullptr);
  // The copy starts with kind 0 although the source has 1, yet onTop below is still true: it is
  // copied, not derived again from the kind.
  EXPECT_EQ(copy->kind, 0u);
  EXPECT_EQ(copy->customData, source.customData);
  EXPECT_EQ(copy->pageRange.pages, source.pageRange.pages);
  EXPECT_EQ(copy->font.text, L"DRAFT");
  EXPECT_TRUE(copy->onTop);
  EXPECT_EQ(copy->xStep, 40);
  EXPECT_EQ(copy->codePairFirst, -2);
  EXPECT_EQ(copy->codePairSecond, 9u);
  EXPECT_EQ(copy->sourceObject, &object);
  // Equals also compares the kind, so it has to be set to match before the whole records can be
  // equal.
  copy->kind = 1;
  EXPECT_TRUE(copy->Equals(source));
}

TEST(SettingsAlignment, ConvertsUnitsToPoints) {
  struct Case {
    int32_t unit;
    float value;
    float points;
  };
  // Unit 1 multiplies by 72 and unit 5 by 12; unit 2 is a percentage of the page, 50 of 612 giving
  // 306. Units 3 and 4 use slightly different factors, 28.3498 against 28.3466 for ten, and the
  // tolerance of 0.001 is tight enough to tell them apart. Units 6, 0 and 9 leave the value alone.
  const Case cases[] = {{1, 2, 144}, {2, 50, 306}, {3, 1, 28.3498f}, {4, 10, 28.3466f},
                        {5, 3, 36},  {6, 7, 7},    {0, 7, 7},         {9, 7, 7}};
  for (const Case& c : cases) {
    SettingsAlignment alignment;
    alignment.unit = c.unit;
    alignment.horizValue = c.value;
    alignment.vertValue = c.value;
    alignment.ToPoints(612, 792);
    EXPECT_NEAR(alignment.horizValue, c.points, 1e-3) << c.unit;
    // The unit is set to 6 whatever it was before, so converting a second time would change
    // nothing.
    EXPECT_EQ(alignment.unit, 6);
    // Only the percentage depends on the page size, so it alone needs a vertical check: 50 percent
    // of 792 is 396.
    if (c.unit == 2) {
      EXPECT_NEAR(alignment.vertValue, 396, 1e-3);
    }
  }
}

// The steps build on one another, so their order matters. Mirroring turns an alignment a into 2 -
// a and negates its offset: the centred 1 stays 1 while 5 becomes -5.
TEST(SettingsAlignment, MirroringSwapsTheEdges) {
  SettingsAlignment alignment;
  alignment.horizValue = 5;
  EXPECT_EQ(alignment.MirrorHorizontal(), 1);
  EXPECT_EQ(alignment.horizAlign, 1);
  EXPECT_EQ(alignment.horizValue, -5);
  alignment.horizAlign = 0;
  // Changes the alignment from 0 to 2 and returns the former one; unlike MirrorHorizontal it
  // leaves the offset at -5.
  EXPECT_EQ(alignment.FlipHorizontalAlign(), 0);
  EXPECT_EQ(alignment.horizAlign, 2);
  EXPECT_EQ(alignment.horizValue, -5);
  alignment.vertAlign = 2;
  alignment.vertValue = 3;
  EXPECT_EQ(alignment.MirrorVertical(), 2);
  EXPECT_EQ(alignment.vertAlign, 0);
  EXPECT_EQ(alignment.vertValue, -3);
  // Starts from alignments 2 and 0 with offsets -5 and -3. The alignments trade places, and the
  // offsets trade places with their signs reversed, giving 3 and 5.
  EXPECT_EQ(alignment.Transpose(), 2);
  EXPECT_EQ(alignment.horizAlign, 0);
  EXPECT_EQ(alignment.vertAlign, 2);
  EXPECT_EQ(alignment.horizValue, 3);
  EXPECT_EQ(alignment.vertValue, 5);
}

}  // namespace
