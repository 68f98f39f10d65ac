// The layout tree's nodes, gap matching and duplicate removal.

#include <gtest/gtest.h>

#include <memory>

#include "layout/text/duplicate_removal.h"
#include "layout/text/layout_group.h"
#include "layout/text/layout_leaf.h"
#include "layout/text/layout_line.h"
#include "layout/text/row_gaps.h"
#include "tests/layout/text/text_fixture.h"

namespace {

using text_fixture::MakeWord;

// The width given replaces the one MakeWord measured, so overlaps in the tests follow from plain
// numbers and not from font metrics. UpdateBounds must come after that, as the leaf takes its
// rectangle from the word.
std::shared_ptr<CLayoutLeaf> Leaf(const std::wstring& text, float left, float width, float baseline = 100.0f) {
  auto word = MakeWord(text, left, baseline);
  word->rect.right = left + width;
  auto leaf = std::make_shared<CLayoutLeaf>(std::move(word), CPdfiumMatrix());
  leaf->UpdateBounds();
  return leaf;
}

TEST(LayoutTree, LeavesKeepTheirFirstValidRectangle) {
  auto leaf = Leaf(L"abc", 10.0f, 30.0f);
  EXPECT_FLOAT_EQ(leaf->GetCharWidth(), 10.0f);
  leaf->matrix = CPdfiumMatrix(2, 0, 0, 2, 0, 0);
  leaf->UpdateBounds();
  // Doubling would put the right edge at 80. The rectangle from 10 to 40 was already valid, so the
  // new matrix has no effect on it.
  EXPECT_FLOAT_EQ(leaf->rect.right, 40.0f);  // not recomputed
  leaf->entry->text.clear();
  EXPECT_FLOAT_EQ(leaf->GetCharWidth(), 0.0f);
  // A degenerate rectangle is recomputed on every call.
  auto flat = Leaf(L"x", 5.0f, 0.0f);
  flat->matrix = CPdfiumMatrix(1, 0, 0, 1, 3, 0);
  flat->UpdateBounds();
  // The word has zero width, so the shift by 3 is applied: 5 + 3 = 8.
  EXPECT_FLOAT_EQ(flat->rect.left, 8.0f);
}

TEST(LayoutTree, GroupsUniteTextsAndMoveChildren) {
  CLayoutLine a;
  a.children = {Leaf(L"To", 0, 10), Leaf(L"tal", 10, 15)};
  a.values = {1, 2};
  EXPECT_EQ(a.GetText(),
            L"To"
            L"tal");
  // An empty first reference keeps the rectangle.
  CLayoutRow row;
  row.rect = CPdfiumRect::FromLRBT(1, 2, 3, 4);
  row.children = {nullptr, Leaf(L"z", 50, 5)};
  row.UpdateBounds();
  EXPECT_EQ(row.rect, CPdfiumRect::FromLRBT(1, 2, 3, 4));

  // A leaf has no children to hand over, which the result reports as false.
  EXPECT_FALSE(a.AppendChildrenOf(*Leaf(L"q", 0, 1)));
  CLayoutLine b;
  b.children = {Leaf(L"ly", 30, 10)};
  b.values = {3};
  EXPECT_TRUE(row.AppendChildrenOf(b));
  EXPECT_EQ(b.children.size(), 1u);  // shared, not moved
  EXPECT_EQ(row.children.back(), b.children.front());

  a.Absorb(row);  // a row is no line: nothing
  EXPECT_EQ(a.children.size(), 2u);
  // Absorb empties the other line's children but only copies its values, whereas AppendChildrenOf
  // leaves the source as it was.
  a.Absorb(b);
  EXPECT_EQ(a.GetText(), L"Totally");
  EXPECT_TRUE(b.children.empty());
  EXPECT_EQ(a.values, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(b.values, (std::vector<int32_t>{3}));
}

TEST(LayoutTree, SortingKeepsEqualKeysInOrder) {
  CLayoutStack stack;
  auto first = Leaf(L"1", 40, 5);
  auto second = Leaf(L"2", 10, 5);
  auto third = Leaf(L"3", 0, 5);
  // The third leaf is the lowest, so sorting by rows puts it first. The other two tie on their
  // bottom edge and keep their order, although the second lies further left.
  third->rect.bottom = first->rect.bottom - 5;
  stack.children = {first, second, third};
  SortLayoutNodes(&stack.children, kSortByRows);
  EXPECT_EQ(stack.children, (CLayoutNodeList{third, first, second}));
  SortLayoutNodes(&stack.children, kSortByLeft);
  EXPECT_EQ(stack.children, (CLayoutNodeList{third, second, first}));
}

TEST(LayoutTree, IntersectGaps) {
  // The output holds the common part of overlapping gaps: {50, 60} and {52, 70} give {52, 60}. The
  // result is true only if every gap finds a partner, yet overlaps found are recorded even when it
  // is false, as {40, 45} in the last case. One gap may meet two: {0, 10} yields {0, 5} and {8,
  // 10}.
  const struct {
    LayoutGapList a, b, out;
    bool match;
  } cases[] = {
      {{{0, 10}, {50, 60}}, {{0, 12}, {52, 70}}, {{0, 10}, {52, 60}}, true},
      // The first gaps reach the next column: nothing recorded for them.
      {{{0, 10}, {11, 60}}, {{0, 12}, {52, 70}}, {{52, 60}}, false},
      {{{0, 10}}, {{0, 5}, {8, 20}}, {{0, 5}, {8, 10}}, true},
      {{{0, 10}, {20, 30}}, {}, {}, false},
      {{{0, 10}, {40, 50}}, {{20, 30}, {40, 45}}, {{40, 45}}, false},
  };
  for (const auto& c : cases) {
    // Starts with a stale entry to show that the list is replaced, also when nothing matches.
    LayoutGapList out = {{99, 99}};
    EXPECT_EQ(IntersectGaps(c.a, c.b, &out), c.match);
    EXPECT_EQ(out, c.out);
  }
}

// A copy goes when the overlap exceeds half the narrower width and its text is contained in the
// other's: "2" covers 5 of its 5 points inside "12" and is dropped.
TEST(LayoutTree, OverlappingDuplicatesLoseTheNarrowerCopy) {
  const struct {
    const wchar_t* leftText;
    float leftX, leftW;
    const wchar_t* rightText;
    float rightX, rightW;
    size_t kept;
    // Cases that leave this out place both words on one baseline.
    float rightBaseline = 100.0f;
  } cases[] = {
      {L"Total", 100, 30, L"Total", 100.5f, 30, 1},  // overlap 29.5 > 15
      {L"Total", 100, 30, L"Other", 100.5f, 30, 2},  // texts differ
      {L"Total", 100, 30, L"Total", 120, 30, 2},     // overlap 10 < 15
      {L"1", 99.5f, 5, L"12", 100, 10, 2},           // a one-character first child stays
      {L"12", 100, 10, L"2", 104, 5, 1},
      {L"Total", 100, 30, L"Total", 100.5f, 30, 1, 100.8f},  // a shadow a little lower
      // Nested radicals stacked at one x, a quarter of the type size apart.
      {L"\u221a\u221a", 100, 24, L"\u221a\u221a", 100, 24, 2, 102.5f},
      {L"\u221a\u221a", 100, 24, L"\u221a\u221a", 100, 24, 2, 97.5f},
  };
  for (const auto& c : cases) {
    CLayoutLine line;
    // The right-hand word goes in first, so the function has to order the children itself. The
    // values come out sorted too, and both survive even if a child is removed.
    line.children = {Leaf(c.rightText, c.rightX, c.rightW, c.rightBaseline), Leaf(c.leftText, c.leftX, c.leftW)};
    line.values = {7, 3};
    RemoveOverlappingDuplicates(&line);
    EXPECT_EQ(line.children.size(), c.kept) << c.leftText << " " << c.rightText;
    EXPECT_EQ(line.values, (std::vector<int32_t>{3, 7}));
  }
  // One child: nothing, not even the rectangle.
  CLayoutLine single;
  single.children = {Leaf(L"a", 0, 5)};
  // Deliberately unlike the child's own rectangle, so any recomputation would show.
  single.rect = CPdfiumRect::FromLRBT(1, 2, 3, 4);
  RemoveOverlappingDuplicates(&single);
  EXPECT_EQ(single.rect, CPdfiumRect::FromLRBT(1, 2, 3, 4));
}

}  // namespace
