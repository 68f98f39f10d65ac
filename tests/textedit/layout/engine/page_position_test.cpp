/*
 * Moves, measures, checks and repairs caret positions in small blocks made from character counts,
 * with no PDF behind them. The nested lists given to MakeBlock stand for paragraphs, lines and
 * items; a number is an item's characters and -1 an item that is no text run. A position holds
 * indexes along with pointers to its paragraph and item, and the two must agree. Its charIndex
 * names the character just passed, so -1 lies in front of the first one.
 */
#include "textedit/layout/engine/page_position.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/textedit/layout/caret_fixture.h"
#include "textedit/layout/base/text_edit_error.h"

using textedit::CBaseBlock;
using textedit::CPagePosition;
using textedit_test::MakeBlock;

namespace {

// The order matters: SetBlock provides the paragraph that SetLine is given, and itemIndex must be
// set before ResolveElement looks up the item. The indexes are not checked here, which lets tests
// build positions that are out of range.
CPagePosition At(const CBaseBlock* block, int32_t paragraph, int32_t line, int32_t item, int32_t c) {
  CPagePosition p;
  p.SetBlock(block, paragraph);
  p.SetLine(p.paragraph, line);
  p.itemIndex = item;
  p.ResolveElement();
  p.charIndex = c;
  return p;
}

// Compares the indexes only; tests that care about the paragraph and item pointers check them
// separately.
void ExpectAt(const CPagePosition& p, int32_t paragraph, int32_t line, int32_t item, int32_t c) {
  EXPECT_EQ(p.paragraphIndex, paragraph);
  EXPECT_EQ(p.lineIndex, line);
  EXPECT_EQ(p.itemIndex, item);
  EXPECT_EQ(p.charIndex, c);
}

}  // namespace

TEST(PagePosition, StepForwardPassesAParagraphWithoutCharacters) {
  auto block = MakeBlock({{{3}}, {}, {{}, {0}}, {{0, -1, 2}}});
  CPagePosition p = At(block.get(), 0, 0, 0, 2);
  EXPECT_TRUE(p.StepForward());
  // One step passes the paragraph without lines, the empty line, and both items with 0 characters.
  // The -1 item counts as one character, so the position ends behind it at charIndex 0.
  ExpectAt(p, 3, 0, 1, 0);
  EXPECT_EQ(p.paragraph, block->paragraphs[3].get());
  EXPECT_EQ(p.item, block->paragraphs[3]->lines[0]->items[1].get());

  CPagePosition back = p;
  EXPECT_TRUE(back.StepBackwardByChar());
  EXPECT_TRUE(back.StepBackwardByChar());
  ExpectAt(back, 0, 0, 0, 1);  // before the earlier paragraph's last character

  CPagePosition last = At(block.get(), 3, 0, 2, 1);
  // The last item has 2 characters, so index 1 is the end and there is nowhere to go.
  EXPECT_FALSE(last.StepForward());
  EXPECT_EQ(last.paragraphIndex, 3);
}

TEST(PagePosition, AParagraphBoundaryCostsOneStepAndALineBoundaryNone) {
  auto block = MakeBlock({{{3}, {2}}, {{4}}});
  CPagePosition start = At(block.get(), 0, 0, 0, -1);
  CPagePosition end = start;
  end.MoveToBlockEnd();
  // The move ends with the position's own paragraph, although the block has another one after it.
  ExpectAt(end, 0, 1, 0, 1);
  // 3 characters in the first line and 2 in the second; the line boundary adds nothing.
  EXPECT_EQ(end.Distance(start), 5);

  CPagePosition next = end;
  EXPECT_EQ(next.MoveForward(1), 1u);
  // The single step is spent on the paragraph boundary, so no character of the new paragraph has
  // been passed yet.
  ExpectAt(next, 1, 0, 0, -1);
  EXPECT_EQ(next.Distance(end), 1);
  EXPECT_EQ(end.Distance(next), -1);

  CPagePosition far = start;
  // A move stops at the end of the block and returns the steps really made: 3 + 2 characters, 1
  // boundary, 4 characters.
  EXPECT_EQ(far.MoveForward(100), 10u);
  ExpectAt(far, 1, 0, 0, 3);
  EXPECT_EQ(far.Distance(start), 10);
  EXPECT_EQ(start.Distance(far), -10);
  EXPECT_EQ(far.Distance(far), 0);
  EXPECT_EQ(far.MoveBackward(100), 10u);
  EXPECT_TRUE(far.IsEqual(start));

  CPagePosition mid = At(block.get(), 0, 0, 0, 1);
  CPagePosition moved = mid;
  // 1 character left in the first line, 2 in the second, 1 for the boundary and 3 in the next
  // paragraph make 7. Moving by a distance must lead exactly to where it was measured.
  const int64_t d = At(block.get(), 1, 0, 0, 2).Distance(mid);
  EXPECT_EQ(moved.MoveForward(static_cast<uint64_t>(d)), static_cast<uint64_t>(d));
  ExpectAt(moved, 1, 0, 0, 2);

  CPagePosition same = start;
  EXPECT_EQ(same.MoveForward(0), 0u);
  EXPECT_FALSE(same.MoveForwardBy(block.get(), 0));
  EXPECT_TRUE(same.IsEqual(start));

  // The paragraph index decides first, so the larger line, item and character indexes do not
  // count.
  EXPECT_TRUE(At(block.get(), 0, 5, 5, 5).IsLess(At(block.get(), 1, 0, 0, -1)));
}

TEST(PagePosition, MoveForwardByCountsTheParagraphBoundary) {
  auto block = MakeBlock({{{3}}, {{4}}});
  CPagePosition p = At(block.get(), 0, 0, 0, -1);
  EXPECT_TRUE(p.MoveForwardBy(block.get(), 5));
  // 3 characters, the boundary and 1 character use up the 5 steps. The 2 steps back then undo that
  // character and the boundary.
  ExpectAt(p, 1, 0, 0, 0);
  EXPECT_TRUE(p.MoveBackwardBy(block.get(), 2));
  ExpectAt(p, 0, 0, 0, 2);
}

TEST(PagePosition, ValidityCodesForTheBlockLevel) {
  auto empty = MakeBlock({});
  auto block = MakeBlock({{{3}}, {{2}}});
  CPagePosition none;
  CPagePosition minusOne;
  minusOne.paragraphIndex = -1;
  CPagePosition one;
  one.paragraphIndex = 1;
  CPagePosition wrongParagraph = At(block.get(), 1, 0, 0, 0);
  // The index says paragraph 1 but the pointer says paragraph 0, a mismatch that must be reported
  // even though each is valid alone.
  wrongParagraph.paragraph = block->paragraphs[0].get();
  // The item has 2 characters, so the last valid index is 1.
  CPagePosition badChar = At(block.get(), 1, 0, 0, 2);
  struct Case {
    const CBaseBlock* block;
    CPagePosition p;
    int32_t code;
  };
  const Case cases[] = {{empty.get(), none, 0},      {empty.get(), minusOne, 0},
                        {empty.get(), one, 6},       {block.get(), At(block.get(), 0, 0, 0, 2), 0},
                        {block.get(), minusOne, 7},  {block.get(), wrongParagraph, 7},
                        {block.get(), badChar, 5}};
  for (const Case& c : cases) {
    // IsValid and CheckValid must agree: where the first returns false, the second throws an error
    // carrying the code.
    EXPECT_EQ(c.p.IsValid(c.block), c.code == 0) << c.code;
    if (c.code == 0) continue;
    try {
      c.p.CheckValid(c.block);
      ADD_FAILURE() << "no error for code " << c.code;
    } catch (const textedit::CTextEditError& e) {
      EXPECT_EQ(e.GetCode(), c.code);
    }
  }
}

TEST(PagePosition, NormalizeFindsTheItemInAnotherParagraphOrReportsItGone) {
  auto block = MakeBlock({{{3}}, {{2}}, {{4, -1}}});
  CPagePosition p = At(block.get(), 2, 0, 0, 1);
  textedit::CTextRun* item = p.item;
  auto& from = block->paragraphs[2]->lines[0]->items;
  // Moving the owning pointer leaves the item at its address, so p.item still identifies it in its
  // new paragraph.
  auto moved = std::move(from[0]);
  from.erase(from.begin());
  block->paragraphs[0]->lines[0]->items.push_back(std::move(moved));
  EXPECT_TRUE(p.Normalize(block.get()));
  // The indexes are rebuilt from the item that was found, while charIndex is kept.
  ExpectAt(p, 0, 0, 1, 1);
  EXPECT_EQ(p.item, item);

  block->paragraphs[0]->lines[0]->items.pop_back();
  EXPECT_FALSE(p.Normalize(block.get()));
  EXPECT_EQ(p.paragraphIndex, -1);

  // Searching again from the first paragraph finds it once it is back.
  block->paragraphs[1]->lines[0]->items.push_back(textedit_test::MakeItem(2));
  p.item = block->paragraphs[1]->lines[0]->items[1].get();
  EXPECT_TRUE(p.Normalize(block.get()));
  ExpectAt(p, 1, 0, 1, 1);
}

TEST(PagePosition, FindNearestTextRunInALaterParagraph) {
  struct Case {
    std::vector<textedit_test::ParagraphCounts> paragraphs;
    int32_t paragraph, item, c;
  };
  const Case cases[] = {
      {{{{-1}}, {}, {{3, -1}}}, 2, 0, -1},  // the run opens the paragraph
      {{{{-1}}, {{-1, 3}}}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    auto block = MakeBlock(c.paragraphs);
    CPagePosition p = At(block.get(), 0, 0, 0, 0);
    // Preset to the opposite of the expected answer, so a call that never writes the flag fails.
    bool before = true;
    EXPECT_TRUE(p.FindNearestTextRun(&before));
    EXPECT_FALSE(before);
    ExpectAt(p, c.paragraph, 0, c.item, c.c);
  }

  auto earlier = MakeBlock({{{2, -1}}, {{-1}}});
  CPagePosition q = At(earlier.get(), 1, 0, 0, 0);
  bool before = false;
  EXPECT_TRUE(q.FindNearestTextRun(&before));
  EXPECT_TRUE(before);
  // A run found in front is entered at its end: 2 characters give index 1.
  ExpectAt(q, 0, 0, 0, 1);

  auto none = MakeBlock({{{-1}}, {}});
  CPagePosition r = At(none.get(), 0, 0, 0, 0);
  CPagePosition start = r;
  EXPECT_FALSE(r.FindNearestTextRun(&before));
  EXPECT_FALSE(before);
  EXPECT_TRUE(r.IsEqual(start));
}

TEST(PagePosition, ForEachBlockPieceWalksFromTheEndBackToTheStart) {
  auto block = MakeBlock({{{3}}, {{2}}, {{4}}});
  CPagePosition a = At(block.get(), 0, 0, 0, 1);
  CPagePosition b = At(block.get(), 2, 0, 0, 0);
  std::vector<int32_t> order;
  std::vector<int64_t> lengths;
  // Later paragraphs come first, so the pieces still to come lie in front of those already
  // handled.
  a.ForEachBlockPiece(b, [&](textedit::CEditParagraph*, const CPagePosition& s, const CPagePosition& e) {
    order.push_back(s.paragraphIndex);
    lengths.push_back(e.Distance(s));
  });
  EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 0}));
  // 1 character of the last paragraph, 2 of the middle one and 1 left in the first. Boundaries
  // belong to no piece, so the sum is 4 where Distance would give 6.
  EXPECT_EQ(lengths, (std::vector<int64_t>{1, 2, 1}));
  // An empty std::function throws when it is called, and the walk lets that exception through.
  EXPECT_THROW(a.ForEachBlockPiece(b, CPagePosition::PieceFunction()), std::bad_function_call);
}
