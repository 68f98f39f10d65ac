/*
 * Checks the small functions that the analysis stages use to judge and measure items: reading text
 * as numbers or labels, and deriving boxes, order keys, font sizes and alignment from pieces and
 * runs. The tests build items by hand and pin down the limits, above all what comes back for
 * empty, null or degenerate input. Some values are stored on the item or group, such as bounds,
 * kind and marker texts, so several tests check what a call leaves behind as well as what it
 * returns.
 */
#include "textedit/analysis/item_measures.h"

#include <gtest/gtest.h>

#include "layout/model/list_prefix_match.h"
#include "piece_fixture.h"
#include "textedit/analysis/analysis_block.h"
#include "textedit/analysis/block_context.h"
#include "textedit/analysis/edge_alignment_probe.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/line_group.h"
#include "textedit/analysis/wrapper_item.h"

namespace textedit::analysis {
namespace {

using testing::Box;
using testing::FakeRun;
using testing::MakeLine;
using testing::MakePiece;

// The number has to begin with a digit once a currency sign and blanks are passed, so both .5 and
// ,5 fail. Commas inside it are not checked for groups of three, which is why 1,,2 passes. At most
// one decimal point is accepted and it needs a digit after it: 1.000.000 and 1. both fail.
// Trailing stars are allowed, but not without a number.
TEST(ItemText, NumbersAsTablesWriteThem) {
  const struct {
    std::wstring text;
    bool number;
  } cases[] = {
      {L"1,000", true},         {L"1.000.000", false}, {L"$12", true},   {L"\xFFE5 5 **", true},
      {L"$ 1,234.50 *", true},  {L"", false},          {L"   ", false},  {L"1.", false},
      {L".5", false},           {L"12a", false},       {L",5", false},   {L"1.2.3", false},
      {L"$", false},            {L"**", false},        {L"7", true},     {L"1,,2", true},
  };
  // The narrow copy of the text only labels a failure; it cannot show characters outside the
  // narrow range.
  for (const auto& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << std::string(c.text.begin(), c.text.end());
}

// Fill characters and blanks behind the colon are skipped before the end is judged, so a form
// label followed by a line to write on still counts. A fill line without a colon does not, and
// neither does a colon with a letter after it.
TEST(ItemText, LabelsBlanksAndTrimming) {
  const struct {
    std::wstring text;
    bool label;
  } labels[] = {{L"Name: __", true}, {L"a:b", false}, {L"a", false}, {L":", true}, {L"Date:", true},
                {L"__", false},      {L"", false},    {L"x _:", true}};
  for (const auto& c : labels) {
    EXPECT_EQ(EndsWithColonLabel(c.text, L':', L'_'), c.label) << std::string(c.text.begin(), c.text.end());
  }
  EXPECT_TRUE(EndsWithChar(L"Total:  ", L':'));
  // Text of nothing but blanks has no last character to compare.
  EXPECT_FALSE(EndsWithChar(L"   ", L':'));
  EXPECT_EQ(CountLeadingBlanks(L"  ab "), 2);
  EXPECT_EQ(CountTrailingBlanks(L"  ab "), 1);
  // In an all-blank text every character counts as trailing.
  EXPECT_EQ(CountTrailingBlanks(L"   "), 3);
  std::wstring text = L"\t a b \t";
  // Trimming works in place and leaves the blank between the words alone.
  TrimSpacesAndTabs(&text);
  EXPECT_EQ(text, L"a b");
}

// GetItemBounds returns the stored box while it has an area and otherwise rebuilds it from the
// pieces. A stale box that still has an area is returned as it stands, so code that changes pieces
// must refresh or reset the bounds.
TEST(ItemMeasures, BoundsCacheRecomputesOnlyWhenDegenerate) {
  auto item = MakeLine({MakePiece(Box(0, 10, 0, 5), L"a", 2), MakePiece(Box(20, 30, -1, 4), L"b", 2)});
  EXPECT_EQ(GetItemBounds(item.get()), Box(0, 30, -1, 5));
  item->bounds = Box(3, 3, 0, 5);  // degenerate: recomputed
  EXPECT_EQ(GetItemBounds(item.get()), Box(0, 30, -1, 5));
  item->bounds = Box(1, 2, 1, 2);  // valid: trusted
  EXPECT_EQ(GetItemBounds(item.get()), Box(1, 2, 1, 2));
  CLineItem empty;
  empty.bounds = Box(5, 5, 5, 5);
  // With no pieces to unite, the result is the empty rectangle, and it also replaces the
  // degenerate box stored at 5,5.
  EXPECT_EQ(GetItemBounds(&empty), CPdfiumRect());
  EXPECT_EQ(empty.bounds, CPdfiumRect());
}

// Run elements are preferred to pieces, and a list line takes the second entry so that its key
// belongs to the text and not to the marker. The last number given to a piece or run is its order
// value, here 7 and 8 for the pieces and 3 and 4 for the runs.
TEST(ItemMeasures, OrderKeyOfListLinesSkipsTheMarker) {
  auto item = MakeLine({MakePiece(Box(0, 5, 0, 5), L"\x2022", 2, 0, 7), MakePiece(Box(10, 50, 0, 5), L"item", 2, 0, 8)},
                       kListLine);
  item->runs.push_back(std::make_shared<FakeRun>(L"\x2022 item", 10.0f, 3));
  EXPECT_EQ(item->GetOrderKey(), 8);  // one run element, two pieces: the second piece
  item->pieces.pop_back();
  EXPECT_EQ(item->GetOrderKey(), 3);  // one run, one piece: the run element
  item->runs.push_back(std::make_shared<FakeRun>(L"more", 10.0f, 4));
  // Two run elements are now present, so the second one is taken without looking at the pieces.
  EXPECT_EQ(item->GetOrderKey(), 4);
  item->kind = kPlainLine;
  // A plain line has no marker to skip and uses its first run.
  EXPECT_EQ(item->GetOrderKey(), 3);
  EXPECT_EQ(CLineItem().GetOrderKey(), 0);
}

// The receiving item's size survives unchanged when the other is close: 10 with 10.9 stays 10 and
// is not averaged. A difference of exactly ten percent is already too much, and the size becomes
// 0, the value for no common size.
TEST(ItemMeasures, StyleMergeKeepsSizesWithinTenPercent) {
  const struct {
    float a, b, merged;
  } cases[] = {{10.0f, 10.9f, 10.0f}, {10.0f, 11.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    CLineItem item;
    item.textStyle.fontSize = c.a;
    TextStyle other;
    other.fontSize = c.b;
    MergeTextStyle(&item, other);
    EXPECT_EQ(item.textStyle.fontSize, c.merged) << c.a << " " << c.b;
  }
}

// A bare number gives way to the kind of what is appended, while a numbered item keeps its own. A
// leader line also wins over a plain receiving line.
TEST(ItemMeasures, AppendingCombinesKinds) {
  const struct {
    int32_t receiving, appended, result;
  } cases[] = {{kBareNumber, kLeaderLine, kLeaderLine}, {kBareNumber, kPlainLine, kPlainLine},
               {kNumberedItem, kPlainLine, kNumberedItem}, {kPlainLine, kLeaderLine, kLeaderLine}};
  for (const auto& c : cases) {
    auto item = MakeLine({MakePiece(Box(0, 10, 0, 5), L"a", 2)}, c.receiving);
    auto other = MakeLine({MakePiece(Box(20, 30, 0, 5), L"b", 2)}, c.appended);
    AppendItemPieces(item.get(), *other);
    EXPECT_EQ(item->kind, c.result);
    EXPECT_EQ(item->pieces.size(), 2u);
  }
}

// Near sizes are counted together and the largest cluster wins: two runs around 10 lose to three
// around 12. The answer is 12, a size that occurs, and not the cluster's mean of about 12.17. On a
// tie, as with 10 and 12, the result is 10. Sizes of 0 are left out.
TEST(ItemMeasures, DominantFontSizeClustersRunSizes) {
  const struct {
    std::vector<float> sizes;
    float dominant;
  } cases[] = {{{10, 10.5f, 12, 12, 12.5f}, 12.0f}, {{10, 12}, 10.0f}, {{0, 0}, 0.0f}, {{0, 9, 9}, 9.0f}};
  for (const auto& c : cases) {
    auto item = std::make_shared<CLineItem>();
    for (float s : c.sizes) item->runs.push_back(std::make_shared<FakeRun>(L"x", s));
    EXPECT_EQ(GetDominantFontSize(item), c.dominant);
  }
  auto styled = std::make_shared<CLineItem>();
  styled->textStyle.fontSize = 8.0f;
  // Without any run, the item's style size is the answer.
  EXPECT_EQ(GetDominantFontSize(styled), 8.0f);
  EXPECT_EQ(GetDominantFontSize(nullptr), 0.0f);
}

// The widths meant are the space widths passed to MakePiece, 10, 1 and 1; the boxes are 5, 4 and
// 12 wide. Damping keeps a few narrow pieces from pulling the mean down.
TEST(ItemMeasures, DampedMeanAndExtremePieces) {
  // Widths 10, 1, 1: the small ones count 0.7 x the running mean.
  auto item = MakeLine({MakePiece(Box(5, 10, 0, 5), L"a", 10), MakePiece(Box(0, 4, 0, 5), L"b", 1),
                        MakePiece(Box(0, 12, 0, 5), L"c", 1)});
  const float s1 = 10.0f + 7.0f;
  // The running mean is 17 / 2 = 8.5, so the third piece adds 5.95 and the sum is 22.95. Divided
  // by 3 this gives 7.65, where the plain mean would be 4.
  const float s2 = s1 + 0.7f * s1 / 2.0f;
  EXPECT_FLOAT_EQ(GetMeanPieceWidth(*item), s2 / 3.0f);
  EXPECT_EQ(item->leftmostPiece, item->pieces[1]);   // the first of the equal lefts
  EXPECT_EQ(item->rightmostPiece, item->pieces[2]);
  EXPECT_EQ(item->charTotal, 3);
}

// A wrapper's leaves are the first and last children of its line group. An empty group yields null
// and an empty rectangle, so callers have to check.
TEST(ItemMeasures, LeavesUnwrapOneLevel) {
  auto context = std::make_shared<BlockContext>();
  auto group = std::make_shared<CLineGroup>(context, false);
  auto wrapper = std::make_shared<CWrapperItem>(group);
  EXPECT_EQ(GetFirstLeafItem(wrapper), nullptr);
  EXPECT_EQ(wrapper->GetRect(), CPdfiumRect());
  auto inner = std::make_shared<CWrapperItem>();
  auto line = MakeLine({MakePiece(Box(0, 10, 0, 5), L"a", 2, 0, 9)});
  // The wrapper shares this group, so children set after its construction are seen through it.
  group->children = {inner, line};
  // The inner wrapper is returned itself; the search does not go down into it.
  EXPECT_EQ(GetFirstLeafItem(wrapper), inner);
  EXPECT_EQ(GetLastLeafItem(wrapper), line);
  EXPECT_EQ(GetFirstLeafItem(line), line);
  EXPECT_EQ(wrapper->GetOrderKey(), 0);  // the inner wrapper has no line group
}

TEST(ItemMeasures, UnionsOfItemRectangles) {
  AnalysisItemList items = {MakeLine({MakePiece(Box(0, 10, 0, 5), L"a", 2)}),
                            MakeLine({MakePiece(Box(20, 30, 10, 15), L"b", 2)})};
  EXPECT_EQ(UnionItemRects(items), Box(0, 30, 0, 15));
  EXPECT_EQ(UnionItemRectsFrom(items, 0), UnionItemRects(items));
  EXPECT_EQ(UnionItemRectsFrom(items, 1), Box(20, 30, 10, 15));
  // A start index equal to the number of items is allowed and gives the empty rectangle.
  EXPECT_EQ(UnionItemRectsFrom(items, 2), CPdfiumRect());
  EXPECT_EQ(UnionItemRects({}), CPdfiumRect());
}

// A distance must be smaller than the tolerance, so with a tolerance of 0 even identical boxes are
// not aligned.
TEST(ItemMeasures, AlignmentClassesAreStrict) {
  EdgeAlignmentProbe probe{0.0f, Box(0, 10, 0, 5), Box(0, 10, 0, 5)};
  EXPECT_EQ(ClassifyEdgeAlignment(probe), kNotAligned);
  probe.tolerance = 1.0f;
  EXPECT_EQ(ClassifyEdgeAlignment(probe), kBothEdgesAligned);
  // The left edges are 0.5 apart, under the tolerance of 1, while the right edges are 10 apart.
  probe.second = Box(0.5f, 20, 0, 5);
  EXPECT_EQ(ClassifyEdgeAlignment(probe), kLeftAligned);
  probe.second = Box(-9.5f, 10, 0, 5);
  EXPECT_EQ(ClassifyEdgeAlignment(probe), kRightAligned);
  // Both edges are 5 off, but the two centres lie at 5.
  probe.second = Box(-5, 15, 0, 5);
  EXPECT_EQ(ClassifyEdgeAlignment(probe), kCentreAligned);
}

TEST(ItemMeasures, NumberingMatchGivesTheMarkerTexts) {
  CLineItem item;
  auto match = std::make_shared<CListPrefixMatch>();
  match->prefix = L"(";
  match->number = L"12";
  match->suffix = L")";
  // The marker text is prefix, number and suffix joined, while the number text keeps only the
  // middle part.
  SetItemNumberingMatch(&item, match);
  EXPECT_EQ(item.markerText, L"(12)");
  EXPECT_EQ(item.numberText, L"12");
  SetItemMarkerTexts(&item, L"\x2022");
  // A marker given as plain text has no separate number, so both fields receive the whole text.
  EXPECT_EQ(item.numberText, L"\x2022");
}

// Rotation is judged by comparing the advance with the x axis, not by reading the matrix: the
// transform stays a quarter turn throughout, yet the block counts as rotated only once the two
// vectors part.
TEST(AnalysisRecords, GroupBoundsTransformAndRotation) {
  auto context = std::make_shared<BlockContext>();
  CItemGroup group(context, false);
  group.UpdateBounds();
  EXPECT_EQ(group.GetBounds(), CPdfiumRect());
  group.children.push_back(MakeLine({MakePiece(Box(1, 2, 3, 4), L"a", 1)}));
  group.UpdateBounds();
  EXPECT_EQ(group.GetBounds(), Box(1, 2, 3, 4));

  EXPECT_TRUE(GetBlockTransform(nullptr).IsIdentity());
  AnalysisBlock block;
  BlockDirection direction;
  direction.transform = CPdfiumMatrix(0, 1, -1, 0, 0, 0);
  for (const CPdfiumPoint& v : {CPdfiumPoint(1, 0), CPdfiumPoint(0, -1), CPdfiumPoint(-0.6f, 0.8f)}) {
    direction.xAxis = v;
    // Doubling the length shows that only the direction of the advance matters.
    direction.advance = CPdfiumPoint(v.x * 2.0f, v.y * 2.0f);
    InitAnalysisBlock(&block, direction, context);
    EXPECT_FALSE(IsDirectionRotated(&block)) << v.x << "," << v.y;
  }
  // The advance now stands at a right angle to the x axis.
  direction.advance = CPdfiumPoint(0, -1);
  direction.xAxis = CPdfiumPoint(1, 0);
  InitAnalysisBlock(&block, direction, context);
  EXPECT_TRUE(IsDirectionRotated(&block));
  EXPECT_EQ(GetBlockTransform(&block), direction.transform);
  ClearAnalysisBlock(&block);
  // Clearing drops the block's hold on the shared context.
  EXPECT_EQ(block.context, nullptr);
}

}  // namespace
}  // namespace textedit::analysis
