/*
 * Checks how a caret position moves, resolves its pointers, compares and validates itself on small
 * paragraphs given as nested number lists. In such a list a positive number is a word of that many
 * characters, -1 a space item holding one character and 0 an item without characters. A position
 * holds line, item and character indices plus pointers to the line and item; character -1 stands
 * before the item's first character. A helper fills the pointers from the indices, then the tests
 * move the position or alter the lines and compare indices, pointers and returned counts.
 */
#include "textedit/layout/engine/text_position.h"

#include <gtest/gtest.h>

#include "tests/textedit/layout/caret_fixture.h"
#include "textedit/layout/base/text_edit_error.h"

using textedit::CEditParagraph;
using textedit::CTextPosition;
using textedit_test::MakeBlock;

namespace {

// A position at (line, item, character) of paragraph q, pointers set.
CTextPosition At(const CEditParagraph* q, int32_t line, int32_t item, int32_t c) {
  CTextPosition p;
  // SetLine comes first because ResolveElement looks the item up in the line already set.
  // Out-of-range indices are let through, which the validity test needs.
  p.SetLine(q, line);
  p.itemIndex = item;
  p.ResolveElement();
  p.charIndex = c;
  return p;
}

void ExpectAt(const CTextPosition& p, int32_t line, int32_t item, int32_t c) {
  EXPECT_EQ(p.lineIndex, line);
  EXPECT_EQ(p.itemIndex, item);
  EXPECT_EQ(p.charIndex, c);
}

}  // namespace

// Crossing to the next line costs no step here, so the one step passes that line's first character
// and ends at index 0, not at -1.
TEST(TextPosition, MoveForwardFromALinesLastCharacterLandsAfterTheNextLinesFirst) {
  auto block = MakeBlock({{{3, -1, 2}, {4}}});
  const CEditParagraph* q = block->paragraphs[0].get();
  CTextPosition p = At(q, 0, 2, 1);
  EXPECT_EQ(p.MoveForward(1), 1u);
  ExpectAt(p, 1, 0, 0);
  EXPECT_EQ(p.line, q->lines[1].get());
  EXPECT_EQ(p.item, q->lines[1]->items[0].get());
}

// 3 + 1 + 2 + 4 = 10 characters lie ahead. A larger request moves as far as it can and returns the
// steps really made.
TEST(TextPosition, MoveForwardStopsAtTheParagraphEndWithTheCountAvailable) {
  auto block = MakeBlock({{{3, -1, 2}, {}, {4}}});
  const CEditParagraph* q = block->paragraphs[0].get();
  CTextPosition p = At(q, 0, 0, -1);
  CTextPosition end = p;
  EXPECT_EQ(end.MoveForward(10), 10u);  // the line without items costs nothing
  ExpectAt(end, 2, 0, 3);
  EXPECT_TRUE(end.IsAtParagraphEnd(q));
  EXPECT_EQ(CTextPosition::CharDistance(end, p), 10);
  EXPECT_EQ(CTextPosition::CharDistance(p, end), -10);
  CTextPosition more = p;
  EXPECT_EQ(more.MoveForward(50), 10u);
  EXPECT_TRUE(more.IsEqual(end));
  EXPECT_EQ(more.MoveBackward(50), 10u);
  ExpectAt(more, 0, 0, -1);
}

TEST(TextPosition, MoveForwardInParagraphCountsItemAndLineChanges) {
  auto block = MakeBlock({{{3}, {}, {4}}});
  const CEditParagraph* q = block->paragraphs[0].get();
  struct Case {
    int32_t item, c;
    uint64_t n;
    bool result;
    int32_t line, endItem, endC;
    uint64_t left;
  };
  // From line 0, character 0 of the three-character word.
  const Case cases[] = {
      {0, 0, 2, true, 1, 0, -1, 0},  // ends at the line's end: the next line's start
      {0, 0, 3, true, 1, 0, -1, 0},  // the empty line costs a step of its own
      {0, 0, 4, true, 2, 0, 0, 0},   // the next line's change lands after its first character
      {0, 2, 0, false, 1, 0, -1, 0},  // nothing to move, still wrapped at a line end
      {0, 0, 20, false, 2, 0, 3, 13},
  };
  for (const Case& c : cases) {
    CTextPosition p = At(q, 0, c.item, c.c);
    uint64_t n = c.n;
    EXPECT_EQ(p.MoveForwardInParagraph(q, &n), c.result) << c.n;
    ExpectAt(p, c.line, c.endItem, c.endC);
    EXPECT_EQ(n, c.left) << c.n;
  }
}

TEST(TextPosition, MoveBackwardCrossesItemsAndStopsAtAnEmptyLineInParagraphSteps) {
  auto block = MakeBlock({{{3}, {}, {2, -1, 4}}});
  const CEditParagraph* q = block->paragraphs[0].get();
  CTextPosition p = At(q, 2, 2, -1);
  EXPECT_EQ(p.MoveBackward(1), 1u);
  ExpectAt(p, 2, 1, -1);  // the space item's single character
  p = At(q, 2, 2, -1);
  EXPECT_TRUE(p.StepBackwardChar());
  EXPECT_TRUE(p.StepBackwardChar());
  ExpectAt(p, 2, 0, 0);

  CTextPosition r = At(q, 2, 0, -1);
  uint64_t n = 1;
  // The step onto the empty line is made although the result is false. With no item there, the
  // item pointer is null.
  EXPECT_FALSE(r.MoveBackwardInParagraph(q, &n));
  ExpectAt(r, 1, 0, -1);
  EXPECT_EQ(r.item, nullptr);
}

TEST(TextPosition, NormalizeFollowsAMovedItemAndReportsARemovedOne) {
  auto block = MakeBlock({{{3, -1, 2}, {4}, {5}}});
  CEditParagraph* q = block->paragraphs[0].get();
  CTextPosition p = At(q, 1, 0, 2);
  textedit::CTextRun* item = p.item;

  // Moved to the end of the last line.
  auto moved = std::move(q->lines[1]->items[0]);
  // Only the emptied slot is dropped. The item itself keeps its address while moved owns it, so
  // the pointer in p still identifies it.
  q->lines[1]->items.clear();
  q->lines[2]->items.push_back(std::move(moved));
  EXPECT_TRUE(p.Normalize(q));
  ExpectAt(p, 2, 1, 2);
  EXPECT_EQ(p.item, item);

  // Moved to the start of the first line.
  moved = std::move(q->lines[2]->items[1]);
  q->lines[2]->items.pop_back();
  q->lines[0]->items.insert(q->lines[0]->items.begin(), std::move(moved));
  EXPECT_TRUE(p.Normalize(q));
  ExpectAt(p, 0, 0, 2);

  // Removed.
  q->lines[0]->items.erase(q->lines[0]->items.begin());
  // The item is destroyed by now, so p.item may be compared but not dereferenced. Normalize
  // reports the loss through false and item index -1 and leaves the pointer and character index
  // alone.
  EXPECT_FALSE(p.Normalize(q));
  EXPECT_EQ(p.itemIndex, -1);
  EXPECT_EQ(p.item, item);
  EXPECT_EQ(p.charIndex, 2);
}

TEST(TextPosition, OrderComparesIndicesAndEqualityThePointersToo) {
  CTextPosition a{0, nullptr, 5, nullptr, 3};
  CTextPosition b{1, nullptr, 0, nullptr, -1};
  CTextPosition c{0, nullptr, 1, nullptr, 7};
  CTextPosition d{0, nullptr, 2, nullptr, -1};
  EXPECT_TRUE(a.IsLess(b));
  EXPECT_FALSE(b.IsLess(a));
  EXPECT_TRUE(c.IsLess(d));
  auto block = MakeBlock({{{3}}});
  CTextPosition e = At(block->paragraphs[0].get(), 0, 0, 1);
  CTextPosition f{0, nullptr, 0, nullptr, 1};
  // Same indices but different pointers: neither is less, yet they are not equal, so equality
  // cannot be derived from IsLess.
  EXPECT_FALSE(e.IsLess(f));
  EXPECT_FALSE(f.IsLess(e));
  EXPECT_FALSE(e.IsEqual(f));
  EXPECT_EQ(CTextPosition::CharDistance(e, e), 0);
}

TEST(TextPosition, ValidityCodesNameTheFirstBrokenRule) {
  auto block = MakeBlock({{{3, 0}, {}}, {}});
  const CEditParagraph* q = block->paragraphs[0].get();
  const CEditParagraph* empty = block->paragraphs[1].get();
  struct Case {
    const CEditParagraph* paragraph;
    CTextPosition p;
    int32_t code;
  };
  CTextPosition onWord = At(q, 0, 0, 2);
  CTextPosition onEmptyWord = At(q, 0, 1, 40);  // any index on an item without characters
  CTextPosition wrongLine = At(q, 1, 0, -1);
  // Overwriting a pointer after At makes it disagree with the indices, which gives codes 2 and 3.
  // Code 4 comes from item 2 in a line of two, code 5 from character 3 in a word whose last is 2.
  wrongLine.line = q->lines[0].get();
  CTextPosition itemOnEmptyLine = At(q, 1, 0, -1);
  itemOnEmptyLine.item = q->lines[0]->items[0].get();
  CTextPosition itemOutOfRange = At(q, 0, 2, -1);
  CTextPosition charTooFar = At(q, 0, 0, 3);
  CTextPosition lineInEmpty{0, q->lines[0].get(), 0, nullptr, -1};
  const Case cases[] = {
      {q, onWord, 0},           {q, onEmptyWord, 0},   {empty, CTextPosition{}, 0},
      {empty, lineInEmpty, 1},  {q, wrongLine, 2},     {q, itemOnEmptyLine, 3},
      {q, itemOutOfRange, 4},   {q, charTooFar, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.p.GetInvalidCode(c.paragraph), c.code);
    EXPECT_EQ(c.p.IsValid(c.paragraph), c.code == 0);
    if (c.code == 0) {
      EXPECT_NO_THROW(c.p.CheckValid(c.paragraph));
      continue;
    }
    CTextPosition copy = c.p;
    try {
      c.p.CheckValid(c.paragraph);
      ADD_FAILURE() << "no error for code " << c.code;
    } catch (const textedit::CTextEditError& e) {
      EXPECT_EQ(e.GetCode(), c.code);
    }
    EXPECT_TRUE(copy.IsEqual(c.p));
  }
}

TEST(TextPosition, NearestTextRunPrefersADistantOneBeforeTheCaret) {
  auto block = MakeBlock({{{3}, {-1, -1}, {-1, 2}}});
  const CEditParagraph* q = block->paragraphs[0].get();
  // The word right after the caret is closer, but the one two lines back wins, at its last
  // character. A run found forwards is entered at character 0 instead, and with none at all the
  // position is unchanged.
  CTextPosition p = At(q, 2, 0, 0);
  bool backward = false;
  EXPECT_TRUE(p.MoveToNearestTextRun(&backward));
  EXPECT_TRUE(backward);
  ExpectAt(p, 0, 0, 2);

  auto forwardOnly = MakeBlock({{{-1}, {}, {-1, 2}}});
  const CEditParagraph* r = forwardOnly->paragraphs[0].get();
  CTextPosition s = At(r, 0, 0, 0);
  EXPECT_TRUE(s.MoveToNearestTextRun(&backward));
  EXPECT_FALSE(backward);
  ExpectAt(s, 2, 1, 0);

  auto none = MakeBlock({{{-1}, {-1}}});
  CTextPosition t = At(none->paragraphs[0].get(), 1, 0, 0);
  CTextPosition before = t;
  EXPECT_FALSE(t.MoveToNearestTextRun(&backward));
  EXPECT_FALSE(backward);
  EXPECT_TRUE(t.IsEqual(before));
}

TEST(TextPosition, LineAndParagraphPlaces) {
  auto block = MakeBlock({{{3, -1}, {2, 0}}});
  const CEditParagraph* q = block->paragraphs[0].get();
  CTextPosition p = At(q, 0, 0, 0);
  p.MoveToLineEnd();
  ExpectAt(p, 0, 1, 0);
  EXPECT_TRUE(p.IsAtLineEnd());
  EXPECT_FALSE(p.IsAtParagraphEnd(q));
  p.SetLine(q, 1);
  // The item without characters at the line's end is passed over, so the position lands on the
  // last character of the word before it.
  p.MoveToLastTextItem();
  ExpectAt(p, 1, 0, 1);
  EXPECT_FALSE(p.IsAtLineEnd());  // the last item is not reached
  p.MoveToLineEnd();
  EXPECT_TRUE(p.IsAtParagraphEnd(q));
  p.MoveToLineStart();
  EXPECT_TRUE(p.IsAtLineStart());
  EXPECT_FALSE(p.IsAtParagraphStart());

  CTextPosition out{7, nullptr, 0, nullptr, -1};
  out.Resolve(q);
  EXPECT_EQ(out.line, nullptr);
  EXPECT_EQ(out.item, nullptr);
}
