// Header/footer position parts, the header/footer record, field items and
// Bates numbering values.

#include "pdf/watermark/settings/header_footer_parts.h"

#include <gtest/gtest.h>

#include <memory>

#include "pdf/watermark/settings/header_footer_settings.h"

namespace {

// Parts are released through their own Destroy(), not delete, so the smart pointer needs this
// deleter. unique_ptr skips the deleter for null, which makes an empty Part harmless.
struct PartDestroyer {
  void operator()(CHeaderFooterPart* part) const { part->Destroy(); }
};
using Part = std::unique_ptr<CHeaderFooterPart, PartDestroyer>;

// Children keep the given order, and nulls are stored as they come, because the equality and clone
// tests need composites with null entries.
CCompositePart* Composite(std::initializer_list<CHeaderFooterPart*> children) {
  auto* composite = new CCompositePart();
  composite->children.assign(children.begin(), children.end());
  return composite;
}

TEST(FieldValues, ParseFieldNumberReadsALeadingInteger) {
  // Leading blanks and a sign are accepted and parsing stops at the first non-digit, so "5x" gives
  // 5 while "x5" gives 0. Values outside 32 bits clamp to the nearest limit. The lower limit is
  // spelled as a subtraction because 2147483648 alone does not fit an int.
  const std::pair<const char*, int32_t> cases[] = {
      {"12", 12}, {" 7", 7}, {"-3", -3}, {"5x", 5}, {"x5", 0}, {"", 0},
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  for (const auto& [text, number] : cases) EXPECT_EQ(ParseFieldNumber(text), number) << text;
}

TEST(FieldValues, FindFieldValuesTakesTheLastMatchOfAnyKind) {
  // Month appears twice with different kinds. The lookup compares names only and the later entry
  // wins, so the result is "x" and not "3".
  const CFieldItemList items = {MakeFieldItem(1, L"Month", "3"), MakeFieldItem(0, L"Month", "x"),
                                MakeFieldItem(1, L"Year", "4")};
  EXPECT_EQ(FindFieldValues(items, L"Month"), "x");
  EXPECT_EQ(FindFieldValues(items, L"Day"), "");
  // A field that is absent yields an empty text, which parses to 0, so callers cannot tell it from
  // a stored "0" by the number alone.
  EXPECT_EQ(ParseFieldNumber(FindFieldValues(items, L"Day")), 0);
  CFieldItemList reversed(items.rbegin(), items.rend());
  // The lists hold the same items in opposite order, which is enough to make them differ.
  EXPECT_TRUE(FieldItemListsDiffer(items, reversed));
  CBatesNumbering a = MakeBatesNumbering(6, 100, L"", L"ABC", false, true, false);
  CBatesNumbering b = a;
  // One changed flag must be noticed, with all other members still equal.
  b.decrement = true;
  EXPECT_TRUE(BatesNumberingsDiffer(a, b));
}

TEST(HeaderFooterParts, EqualityFollowsKindsFieldsAndSingleChildComposites) {
  struct Case {
    const char* what;
    Part a;
    Part b;
    bool equal;
  };
  // A composite with exactly one child counts as that child, and the rule has a row for each
  // direction because Equals is called on the left part. Beyond that, kinds, order and child
  // counts must match: an extra empty text already breaks equality. A null child makes composites
  // unequal even when both hold one.
  Case cases[] = {
      {"same text", Part(new CTextPart(L"x")), Part(new CTextPart(L"x")), true},
      {"text vs composite of it", Part(new CTextPart(L"x")),
       Part(Composite({new CTextPart(L"x")})), true},
      {"composite of it vs text", Part(Composite({new CTextPart(L"x")})),
       Part(new CTextPart(L"x")), true},
      {"date vs page with same items", Part(new CDatePart({MakeFieldItem(1, L"Year", "4")})),
       Part(new CPagePart({MakeFieldItem(1, L"Year", "4")})), false},
      {"order matters",
       Part(Composite({new CTextPart(L"a"), new CNumberPart(1, 2)})),
       Part(Composite({new CNumberPart(1, 2), new CTextPart(L"a")})), false},
      {"extra empty text", Part(Composite({new CTextPart(L"a")})),
       Part(Composite({new CTextPart(L"a"), new CTextPart(L"")})), false},
      {"two empty composites", Part(Composite({})), Part(Composite({})), true},
      {"null child", Part(Composite({nullptr})), Part(Composite({nullptr})), false},
      {"number fields", Part(new CNumberPart(3, 4)), Part(new CNumberPart(3, 5)), false},
  };
  for (Case& c : cases) EXPECT_EQ(c.a->Equals(c.b.get()), c.equal) << c.what;
}

TEST(HeaderFooterParts, EmptinessCountsOnlyInvisibleContent) {
  // Emptiness looks through a composite with a single child, so one wrapped empty text is empty.
  // Two empty texts are not, and a number part is not even when both its fields are 0.
  Part emptyText(new CTextPart(L""));
  Part emptyComposite(Composite({}));
  Part singleEmpty(Composite({new CTextPart(L"")}));
  Part twoEmpty(Composite({new CTextPart(L""), new CTextPart(L"")}));
  Part number(Composite({new CNumberPart(0, 0)}));
  EXPECT_TRUE(IsEmptyPart(nullptr));
  EXPECT_TRUE(IsEmptyPart(emptyText.get()));
  EXPECT_TRUE(IsEmptyPart(emptyComposite.get()));
  EXPECT_TRUE(IsEmptyPart(singleEmpty.get()));
  EXPECT_FALSE(IsEmptyPart(twoEmpty.get()));
  EXPECT_FALSE(IsEmptyPart(number.get()));
  // Null equals an empty part on either side. Two non-null parts are compared by kind, so an empty
  // text and an empty composite differ although each equals null. The relation is therefore not
  // transitive.
  EXPECT_TRUE(PartsEqual(nullptr, emptyText.get()));
  EXPECT_TRUE(PartsEqual(emptyComposite.get(), nullptr));
  EXPECT_FALSE(PartsEqual(emptyText.get(), emptyComposite.get()));
}

TEST(HeaderFooterParts, CompositeCloneIsDeepAndDropsNulls) {
  // The null sits between two real children, so the copy must close the gap: three entries become
  // two, with the nested composite moving to index 1.
  Part source(Composite({new CTextPart(L"a"), nullptr, Composite({new CNumberPart(1, 2)})}));
  Part copy(source->Clone());
  ASSERT_NE(copy, nullptr);
  const auto& children = static_cast<CCompositePart*>(copy.get())->children;
  ASSERT_EQ(children.size(), 2u);
  // A different address with equal content shows that the child was cloned and not shared.
  EXPECT_NE(children[0], static_cast<CCompositePart*>(source.get())->children[0]);
  EXPECT_TRUE(children[0]->Equals(static_cast<CCompositePart*>(source.get())->children[0]));
}

TEST(HeaderFooterSettings, CloneCopiesPositionsAndDropsCustomData) {
  CHeaderFooterSettings source;
  EXPECT_TRUE(source.onTop);
  EXPECT_TRUE(source.isText);
  EXPECT_EQ(CountPositions(source.positions), 0);
  // Positions are numbered band by band, three to a band: 0 to 2 for the header, 3 to 5 for the
  // waister, 6 to 8 for the footer, each from left to right. Index 7 is the footer's centre.
  source.positions[7] = new CPagePart({MakeFieldItem(1, L"PageIndex", "0")});
  source.positions[0] = new CTextPart(L"Draft");
  source.customData["k"] = "v";
  source.marginBottom = 36;
  source.hasBates = true;
  // Clone returns the base type, so the copy is released through Destroy() and cast back to the
  // derived record for the checks below.
  std::unique_ptr<CElementSettings, void (*)(CElementSettings*)> copy(
      source.Clone(), [](CElementSettings* s) { s->Destroy(); });
  ASSERT_NE(copy, nullptr);
  auto* record = static_cast<CHeaderFooterSettings*>(copy.get());
  EXPECT_EQ(CountPositions(record->positions), 2);
  EXPECT_NE(record->positions[7], source.positions[7]);
  EXPECT_TRUE(record->customData.empty());
  EXPECT_EQ(record->marginBottom, 36);
  EXPECT_TRUE(record->Equals(source));
  // Neither marginUnit nor dateItems takes part in Equals, so the records stay equal until
  // marginBottom changes from 36 to 40.
  record->marginUnit = 1;
  record->dateItems.push_back(MakeFieldItem(1, L"Year", "4"));
  EXPECT_TRUE(record->Equals(source));
  record->marginBottom = 40;
  EXPECT_FALSE(record->Equals(source));
  // A plain element record never equals a header/footer record.
  EXPECT_FALSE(source.Equals(CElementSettings(0)));
  // Releasing leaves the positions null, so a second call finds nothing to release.
  source.ReleaseParts();
  source.ReleaseParts();
  EXPECT_EQ(CountPositions(source.positions), 0);
}

}  // namespace
