// The cursor's queries and moves, carets at a point and hit tests at the
// edges the callers meet, on rl-text-lists p1 (one column of paragraphs
// under a heading) and lo-cjk p1 (one character per item).

#include "textedit/layout/engine/text_cursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/test_paths.h"
#include "tests/textedit/layout/caret_fixture.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/engine/hit_test.h"
#include "textedit/layout/engine/position_at_point.h"
#include "textedit/layout/engine/segment_geometry.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/wordseg/segmenter_buffer_stream.h"
#include "textedit/layout/wordseg/word_segmenter.h"

namespace textedit {
namespace {

using textedit_test::WordPlace;

CTextCursor At(const WordPlace& w, int32_t c) {
  CTextCursor cursor;
  cursor.InitFromPagePosition(textedit_test::Caret(w.block, w.paragraph, w.line, w.item, c), w.block);
  return cursor;
}

class Lists : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
    ASSERT_TRUE(page_.model);
    heading_ = textedit_test::FindWord(page_.model.get(), L"Section");
    ASSERT_TRUE(heading_.block);
  }
  CEditParagraph* Heading() { return heading_.block->paragraphs[static_cast<size_t>(heading_.paragraph)].get(); }
  textedit_test::BuiltPage page_;
  WordPlace heading_;
};

// The heading "1. Section about portfolio" stands alone on its line with
// nothing to its right: a point beside its right edge hits it up to the
// tolerance and no further.
TEST_F(Lists, HitsReachTheToleranceBeyondAParagraphsEdge) {
  CEditParagraph* heading = Heading();
  const CPdfiumRect b = heading->GetCachedBounds();
  const float y = (b.bottom + b.top) / 2;
  struct Case {
    float outside;
    bool hit;
  };
  for (const Case& c : {Case{0.5f, true}, Case{1.0f, true}, Case{1.5f, false}}) {
    const CPdfiumPoint p{b.right + c.outside, y};
    EXPECT_EQ(page_.model->HitTestParagraph(p, 1.0f), c.hit ? heading : nullptr) << c.outside;
    EXPECT_EQ(heading_.block->HitTestParagraph(p, 1.0f), c.hit ? heading : nullptr) << c.outside;
  }
  EXPECT_EQ(page_.model->HitTestParagraph({-50, -50}, 1.0f), nullptr);
  EXPECT_EQ(page_.model->HitTestBlock({-50, -50}, 1.0f), nullptr);
  EXPECT_EQ(PickTopmostParagraph({}, {0, 0}, 1.0f), nullptr);
}

// The halves of the first character of a run put the caret before it
// (-1) and after it (0).
TEST_F(Lists, TheHalvesOfARunsFirstCharacterGiveTheTwoSides) {
  const CTextRunSegment& s = heading_.block->paragraphs[static_cast<size_t>(heading_.paragraph)]
                                 ->lines[static_cast<size_t>(heading_.line)]
                                 ->items[static_cast<size_t>(heading_.item)]
                                 ->Segments()[0];
  const CPdfiumRect box = GetSegmentCharBox(s, 0, CPdfiumMatrix());
  const float y = (box.bottom + box.top) / 2;
  const float w = box.right - box.left;
  struct Case {
    float x;
    int32_t c;
  };
  for (const Case& k : {Case{box.left + w * 0.25f, -1}, Case{box.left + w * 0.75f, 0}}) {
    for (const CTextCursor& cursor : {PositionAtPointOnPage(page_.model.get(), {k.x, y}),
                                      PositionAtPointInBlock(heading_.block, {k.x, y})}) {
      EXPECT_TRUE(cursor.IsValid());
      EXPECT_EQ(cursor.position.itemIndex, heading_.item);
      EXPECT_EQ(cursor.position.charIndex, k.c) << k.x;
    }
    CTextCursor inParagraph;
    inParagraph.InitAtParagraphPoint(Heading(), {k.x, y});
    EXPECT_EQ(inParagraph.position.charIndex, k.c);
    EXPECT_EQ(inParagraph.position.paragraph, Heading());
  }
}

TEST_F(Lists, PointsFarOutsideLandOnTheNearestCaret) {
  CTextCursor cursor = At(heading_, 0);
  EXPECT_TRUE(cursor.MoveToPoint({-1000, 5000}));
  EXPECT_TRUE(cursor.IsValid());
  EXPECT_EQ(cursor.position.paragraphIndex, 0) << "the block's top paragraph";
  const CTextCursor far = PositionAtPointOnPage(page_.model.get(), {5000, -5000});
  EXPECT_TRUE(far.IsValid());
  EXPECT_EQ(PositionAtPointOnPage(nullptr, {0, 0}).page, nullptr);
  EXPECT_FALSE(PositionAtPointInBlock(nullptr, {0, 0}).IsValid());
}

TEST_F(Lists, RunWordMovesStopAtTheBlocksEnds) {
  CTextCursor first = At(heading_, 2);
  first.MoveToBlockStart();
  EXPECT_EQ(first.position.charIndex, -1);
  EXPECT_FALSE(first.MoveToWordStart()) << "already before the run";
  CTextCursor start = first;
  start.position.charIndex = 0;
  EXPECT_FALSE(start.MoveToPreviousWordStart()) << "no run before the block's first";
  EXPECT_EQ(start.position.charIndex, -1);
  EXPECT_TRUE(start.position.IsEqual(first.position));

  CTextCursor last = first;
  last.MoveToBlockEnd();
  // The block's last item may be a space item; step back onto the last run.
  while (last.position.item && last.position.item->IsBlank()) ASSERT_TRUE(last.position.StepBackward());
  last.position.charIndex = last.position.GetElementCharCount() - 1;
  const CTextCursor end = last;
  EXPECT_FALSE(last.MoveToWordEnd()) << "already after the run's last character";
  EXPECT_FALSE(last.MoveToNextWordStart());
  EXPECT_EQ(last.position.item, end.position.item);
  EXPECT_EQ(last.position.charIndex, end.position.charIndex);
}

TEST_F(Lists, LineMovesStopAtTheBlocksFirstAndLastLine) {
  CTextCursor cursor = At(heading_, 0);
  cursor.MoveToBlockStart();
  const CTextCursor top = cursor;
  EXPECT_FALSE(cursor.MoveToPreviousLine());
  EXPECT_TRUE(cursor.IsEqual(top));
  cursor.MoveToBlockEnd();
  const CTextCursor bottom = cursor;
  EXPECT_FALSE(cursor.MoveToNextLine());
  EXPECT_TRUE(cursor.IsEqual(bottom));
}

TEST_F(Lists, CharactersAroundTheCaretStayInTheirLineOrParagraph) {
  CTextCursor cursor = At(heading_, -1);
  cursor.MoveToParagraphStart();
  CPagePosition around;
  EXPECT_FALSE(cursor.GetCharBefore(&around)) << "nothing before a line's first item";
  ASSERT_TRUE(cursor.GetCharAfter(&around));
  EXPECT_EQ(around.charIndex, 0);
  cursor.MoveToParagraphEnd();
  EXPECT_FALSE(cursor.GetCharAfter(&around)) << "nothing after the paragraph's end";
  EXPECT_TRUE(cursor.GetCharBefore(&around));
}

TEST_F(Lists, OrderEqualityAndValidity) {
  const CTextCursor a = At(heading_, 0);
  const CTextCursor b = At(heading_, 1);
  EXPECT_FALSE(a.IsLess(a));
  EXPECT_TRUE(a.IsLess(b));
  EXPECT_FALSE(b.IsLess(a));
  EXPECT_TRUE(a.IsEqual(At(heading_, 0)));
  CTextCursor stale = a;
  stale.blockIndex += 1;
  EXPECT_FALSE(stale.IsEqual(a));
  EXPECT_FALSE(stale.IsValid());
  EXPECT_FALSE(CTextCursor().IsValid());
  CPdfiumPoint p{1, 1};
  EXPECT_EQ(CTextCursor().GetCaretMetrics(&p, nullptr), 0.0f);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(a.CountImpliedSpacesAfter(), 0) << "inside a run";
  EXPECT_FALSE(CTextCursor(a).Move(12));
}

// The caret line stands at the caret point and spans the largest size of
// the line around it.
TEST_F(Lists, TheCaretLineStandsAtTheCaretPoint) {
  const CTextCursor c = At(heading_, 1);
  CPdfiumPoint point;
  CPdfiumTextObject* object = nullptr;
  const float height = c.GetCaretMetrics(&point, &object);
  EXPECT_NEAR(height, 18.0f, 1e-3) << "the heading is set in 18 pt";
  EXPECT_NE(object, nullptr);
  CPdfiumPoint start, end;
  c.GetCaretLine(&start, &end, 1.0f);
  EXPECT_NEAR(start.x, point.x, 1e-3);
  EXPECT_NEAR(end.x, point.x, 1e-3);
  EXPECT_LT(start.y, point.y);
  EXPECT_GT(end.y, point.y);
  EXPECT_GT(end.y - start.y, 10.0f);
  CPdfiumPoint after = c.GetCaretPoint();
  const CPagePosition next = textedit_test::Caret(heading_.block, heading_.paragraph, heading_.line, heading_.item, 2);
  EXPECT_NEAR(after.x, GetRunCharOrigin(next).x, 1e-3) << "the leading edge of the character after";
  // The caret lines at the edges of the characters around the caret: the
  // trailing edge of character 1 and the leading edge of character 2.
  CPdfiumPoint trailingStart, trailingEnd, leadingStart, leadingEnd;
  c.GetCharCaretLine(true, &trailingStart, &trailingEnd, 1.0f);
  c.GetCharCaretLine(false, &leadingStart, &leadingEnd, 1.0f);
  EXPECT_NEAR(trailingStart.x, after.x, 0.5f);
  EXPECT_NEAR(leadingStart.x, after.x, 0.5f);
  EXPECT_GT(trailingEnd.y, trailingStart.y);
}

// With the page's segmenter the word moves take the dictionary's words:
// 满意度 (items 15 to 17 of lo-cjk's first paragraph block).
TEST(CursorWordMoves, TheSegmenterOfThePageGivesTheWords) {
  auto page = textedit_test::BuildCorpusPage("lo-cjk.pdf", 0);
  CBaseBlock* block = page.model->GetDirections().at(0)->blocks.at(1).get();
  auto segmenter = std::make_shared<CWordSegmenter>();
  const std::string d = "满意度\n";
  ASSERT_TRUE(segmenter->AddDictionary(CSegmenterBufferStream::Make(d.data(), d.size()), 1));
  page.model->SetWordSegmenter(segmenter);
  const WordPlace middle{block, 0, 0, 16, 1};
  CTextCursor start = At(middle, 0);
  ASSERT_TRUE(start.MoveToWordStart());
  EXPECT_EQ(start.position.itemIndex, 15);
  EXPECT_EQ(start.position.charIndex, -1);
  CTextCursor end = At(middle, 0);
  ASSERT_TRUE(end.MoveToWordEnd());
  EXPECT_EQ(end.position.itemIndex, 17);
  EXPECT_EQ(end.position.charIndex, 0);
  CTextCursor next = At(middle, 0);
  ASSERT_TRUE(next.MoveToNextWordStart());
  EXPECT_EQ(next.position.itemIndex, 18);
  EXPECT_EQ(next.position.charIndex, -1);
}

}  // namespace
}  // namespace textedit

namespace textedit {
namespace {

// An empty line: the caret stands at its start, 0.12 of its height above
// its bottom (the default fraction for horizontal writing), as high as the
// line.
TEST(CaretMetrics, AnEmptyLineGivesItsHeightAndStart) {
  auto block = textedit_test::MakeBlock({{{}}});
  CEditLine* line = block->paragraphs[0]->lines[0].get();
  line->bounds = CPdfiumRect::FromLRBT(40, 300, 100, 120);
  CTextCursor cursor;
  CTextPosition empty;
  empty.SetLine(block->paragraphs[0].get(), 0);
  cursor.InitFromLinePosition(empty, block->paragraphs[0].get());
  CPdfiumPoint point;
  CPdfiumTextObject* object = reinterpret_cast<CPdfiumTextObject*>(&point);
  EXPECT_FLOAT_EQ(cursor.GetCaretMetrics(&point, &object), 20.0f);
  EXPECT_EQ(object, nullptr);
  EXPECT_FLOAT_EQ(point.x, 40.0f);
  EXPECT_FLOAT_EQ(point.y, 102.4f);
  CPdfiumPoint start, end;
  cursor.GetCaretLine(&start, &end, 1.0f);
  EXPECT_FLOAT_EQ(start.x, 40.0f);
  EXPECT_LT(start.y, point.y);
  EXPECT_GT(end.y, point.y);
  EXPECT_FALSE(cursor.MoveToWordStart()) << "no item";
  EXPECT_FALSE(cursor.MoveToWordEnd());
  EXPECT_FALSE(cursor.MoveToLineEnd()) << "the empty-line address already";
}

}  // namespace
}  // namespace textedit

namespace textedit {
namespace {

// Among paragraphs whose boxes hold the point, the one with a glyph under
// it wins whatever the order; with no glyph under the point none does.
TEST_F(Lists, TheParagraphWithAGlyphUnderThePointWins) {
  CEditParagraph* heading = Heading();
  const WordPlace body = textedit_test::FindWord(page_.model.get(), L"Render");
  ASSERT_TRUE(body.block);
  CEditParagraph* other = body.block->paragraphs[static_cast<size_t>(body.paragraph)].get();
  ASSERT_NE(other, heading);
  const CTextRunSegment& s = heading->lines[static_cast<size_t>(heading_.line)]
                                 ->items[static_cast<size_t>(heading_.item)]
                                 ->Segments()[0];
  const CPdfiumRect glyph = GetSegmentCharBox(s, 0, CPdfiumMatrix());
  const CPdfiumPoint onGlyph{(glyph.left + glyph.right) / 2, (glyph.bottom + glyph.top) / 2};
  const CPdfiumMatrix frame;
  EXPECT_EQ(PickTopmostParagraph({{frame, other}, {frame, heading}}, onGlyph, 1.0f), heading);
  EXPECT_EQ(PickTopmostParagraph({{frame, heading}, {frame, other}}, onGlyph, 1.0f), heading);
  EXPECT_EQ(PickTopmostParagraph({{frame, other}}, onGlyph, 1.0f), other) << "one candidate: no glyph test";
  EXPECT_EQ(PickTopmostParagraph({{frame, other}, {frame, heading}}, {onGlyph.x, onGlyph.y + 200}, 1.0f), nullptr);
}

}  // namespace
}  // namespace textedit
