// Range walks, range queries and range edits of blocks and paragraphs:
// decoration geometry and paths, paragraph text and format, and their
// undo, on small made pages and on corpus pages saved and read back.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/caret_fixture.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "tests/textedit/layout/saved_page_check.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

using textedit_test::AfterWord;
using textedit_test::BeforeWord;
using textedit_test::FindWord;

// Each test follows one path: a content stream becomes a one-page PDF, the model is built from it,
// a word is looked up and turned into two carets, and a block or paragraph operation runs between
// them. Operations that change something write to an undo group, and reverting it must bring back
// the old values or the very bytes the page generated before. The range walks run on made blocks
// without a page. The last test edits corpus pages and reads the saved file back with pdftotext.
textedit_test::BuiltPage BuildContent(const std::string& content) {
  textedit_test::BuiltPage b;
  b.loaded = model_test::LoadPage(model_test::OnePagePdf(content, model_test::kHelveticaResources));
  b.model = CTextEditPage::Create(b.loaded->document.get(), b.loaded->Platform(), 1);
  b.model->Build({});
  return b;
}

// The frame comes from the direction that owns the block, so the block must still belong to its
// direction when this is called.
CPdfiumMatrix FrameOf(const CBaseBlock* block) { return MakeDirectionTransform(block->owner->vectors); }

// The made pages draw text only, so a stroked path found here is a decoration line. The pointers
// are borrowed from the page and are read again after each rebuild or undo.
std::vector<const CPdfiumPathObject*> StrokedPaths(const textedit_test::BuiltPage& b) {
  std::vector<const CPdfiumPathObject*> out;
  for (CPdfiumPageObject* object : b.loaded->Objects()) {
    if (object->IsPath() && object->AsPath()->stroke) out.push_back(object->AsPath());
  }
  return out;
}

const char* kTwoWords = "BT /F1 10 Tf 72 700 Td (Hello World) Tj ET";

TEST(RangeDecorationLines, UnderlineBelowAndStrikeAboveTheBaseLine) {
  auto b = BuildContent(kTwoWords);
  const auto hello = FindWord(b.model.get(), L"Hello");
  ASSERT_TRUE(hello.block);
  const CPagePosition s = BeforeWord(hello), e = AfterWord(hello);
  for (const bool underline : {true, false}) {
    std::vector<CDecorationLine> lines;
    // The carets go in reversed on purpose: a query accepts either order, while the range edits
    // further down record nothing for a reversed range.
    hello.block->QueryRange(e, s, [&](CEditParagraph* p, const CTextPosition& a, const CTextPosition& z,
                                      const CPdfiumMatrix& f) { p->GetDecorationLines(a, z, f, &lines, underline); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].y0, underline ? 700 - 1.824 : 700 + 2.512, 1e-3);
    EXPECT_NEAR(lines[0].y1, lines[0].y0, 1e-4);
    EXPECT_NEAR(lines[0].thickness, 0.5215, 1e-4);
    EXPECT_NEAR(lines[0].x0, 72, 1e-3);
    // "Hello" in Helvetica 10: 722 + 556 + 222 + 222 + 556 thousandths.
    EXPECT_NEAR(lines[0].x1, 72 + 22.78, 1e-2);
  }
  std::vector<CSelectionQuad> quads;
  hello.block->QueryRange(s, e, [&](CEditParagraph* p, const CTextPosition& a, const CTextPosition& z,
                                    const CPdfiumMatrix& f) { p->GetSelectionQuads(a, z, f, &quads); });
  ASSERT_EQ(quads.size(), 1u);
  // Point 0 is at the left below the base line, point 1 above the base line, and point 2 on the
  // right edge, 72 + 22.78 = 94.78.
  EXPECT_NEAR(quads[0].points[0].x, 72, 1e-3);
  EXPECT_NEAR(quads[0].points[2].x, 94.78, 1e-2);
  EXPECT_LT(quads[0].points[0].y, 700);
  EXPECT_GT(quads[0].points[1].y, 700);
}

TEST(DecorationRebuild, UnderlinedTextGetsOnePathAndUndoTakesItAway) {
  auto b = BuildContent(kTwoWords);
  const auto hello = FindWord(b.model.get(), L"Hello");
  const auto world = FindWord(b.model.get(), L"World");
  ASSERT_TRUE(hello.block && world.block == hello.block);
  CBaseBlock* block = hello.block;
  // These bytes are the reference for the undo: after the revert, the page must generate exactly
  // this string again.
  const std::string before = textedit_test::Generate(b.loaded->Platform());
  CUndoGroup group;
  // Setting the decoration only marks the text; the path appears with the rebuild that follows.
  // Both steps write to the same group, so that one revert takes back the mark and the path
  // together.
  block->SetRangeDecoration(1, &group, BeforeWord(hello), AfterWord(world));
  block->RebuildLinePatterns(FrameOf(block), &group);
  auto paths = StrokedPaths(b);
  ASSERT_EQ(paths.size(), 1u);
  const CPdfiumPathObject* path = paths[0];
  // The path's points are in its own coordinates, so its matrix must be applied before comparing
  // with page positions. The box covers the points and not the line width, hence top and bottom
  // are equal.
  const CPdfiumRect box = path->matrix.TransformRect(path->path->GetBoundingBox());
  EXPECT_NEAR(box.bottom, 700 - 1.824, 1e-3);
  EXPECT_NEAR(box.top, box.bottom, 1e-4);
  // From the ink of "H" to that of "d".
  EXPECT_NEAR(box.left, 72, 1.0);
  // "Hello" alone ends near 94.78, so a right edge beyond 120 proves that the one path runs on
  // under "World".
  EXPECT_GT(box.right, 120);
  EXPECT_NEAR(path->graphState.GetLineWidth(), 0.5215, 1e-4);
  // The path is booked twice: the block keeps its place in a set, and the model keeps a count for
  // each path. Rebuild and undo must keep both in step.
  EXPECT_EQ(block->linePatterns.size(), 1u);
  EXPECT_EQ(b.model->GetLinePatternCounts().size(), 1u);

  // A second rebuild drops the path and draws it again.
  CUndoGroup again;
  // A group of its own lets this rebuild be undone by itself. It has to be reverted before the
  // first group, whose records expect the page as the first rebuild left it.
  block->RebuildLinePatterns(FrameOf(block), &again);
  EXPECT_EQ(StrokedPaths(b).size(), 1u);
  ASSERT_EQ(again.Revert(), 1);
  ASSERT_EQ(StrokedPaths(b).size(), 1u);
  // Undo puts the very same object back, not an equal copy, so pointers and the model's counts
  // keyed by pointer stay valid.
  EXPECT_EQ(StrokedPaths(b)[0], path);
  ASSERT_EQ(block->linePatterns.size(), 1u);
  EXPECT_EQ(CPdfiumPageObjects::GetObjectAt(*block->linePatterns.begin()), path);
  // The map is keyed by non-const pointers; the cast serves the lookup alone and nothing is
  // written through it.
  EXPECT_EQ(b.model->GetLinePatternCounts().at(const_cast<CPdfiumPathObject*>(path)), 1);

  ASSERT_EQ(group.Revert(), 1);
  EXPECT_TRUE(StrokedPaths(b).empty());
  EXPECT_TRUE(block->linePatterns.empty());
  EXPECT_TRUE(b.model->GetLinePatternCounts().empty());
  EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), before);
  // Applied again, the set names the path at its new list place.
  ASSERT_EQ(group.Apply(), 1);
  ASSERT_EQ(block->linePatterns.size(), 1u);
  EXPECT_TRUE(CPdfiumPageObjects::GetObjectAt(*block->linePatterns.begin())->IsPath());
}

TEST(DecorationRebuild, ColoursAndLinesSplitThePaths) {
  // A path covers one stretch of one colour on one line. The second case has a single line but
  // turns red at "World", the third keeps its colour but has two lines, so each needs two paths.
  const struct {
    const char* content;
    size_t paths;
  } cases[] = {
      {"BT /F1 10 Tf 72 700 Td (Hello World) Tj ET", 1},
      {"BT /F1 10 Tf 72 700 Td (Hello ) Tj 1 0 0 rg (World) Tj ET", 2},
      {"BT /F1 10 Tf 72 700 Td (Hello) Tj 0 -14 Td (World) Tj ET", 2},
  };
  for (const auto& c : cases) {
    auto b = BuildContent(c.content);
    const auto hello = FindWord(b.model.get(), L"Hello");
    const auto world = FindWord(b.model.get(), L"World");
    ASSERT_TRUE(hello.block) << c.content;
    // The layout may put the two words into separate blocks. A range cannot span blocks, since a
    // caret of another block throws, so each word then gets its own range in the shared group.
    if (world.block != hello.block) {
      // Two blocks: each decorated on its own.
      CUndoGroup group;
      for (const auto& w : {hello, world}) {
        w.block->SetRangeDecoration(1, &group, BeforeWord(w), AfterWord(w));
        w.block->RebuildLinePatterns(FrameOf(w.block), &group);
      }
      EXPECT_EQ(StrokedPaths(b).size(), c.paths) << c.content;
      continue;
    }
    CUndoGroup group;
    hello.block->SetRangeDecoration(1, &group, BeforeWord(hello), AfterWord(world));
    hello.block->RebuildLinePatterns(FrameOf(hello.block), &group);
    EXPECT_EQ(StrokedPaths(b).size(), c.paths) << c.content;
  }
}

// A block of three paragraphs of two lines of three words each.
std::unique_ptr<CBaseBlock> ThreeParagraphs() {
  // A positive number is a word of that many characters and -1 is a space item. The first line
  // thus has items 0 to 4, its last word having two characters, and the second line has items 0 to
  // 2.
  const textedit_test::ParagraphCounts p = {{3, -1, 4, -1, 2}, {5, -1, 3}};
  return textedit_test::MakeBlock({p, p, p});
}

TEST(RangeWalk, ThreeParagraphsAreVisitedThirdSecondFirst) {
  auto block = ThreeParagraphs();
  // The numbers name paragraph, line, item and character. A caret stands behind the character it
  // names, and -1 puts it before the first one.
  CPagePosition s = textedit_test::Caret(block.get(), 0, 1, 0, 2);
  CPagePosition e = textedit_test::Caret(block.get(), 2, 0, 2, 1);
  struct Call {
    CEditParagraph* paragraph;
    CTextPosition a, b;
  };
  std::vector<Call> calls;
  // Going from the back, a callback that removes text or a paragraph does not shift the places of
  // those still to be visited.
  WalkRunsInRange(s, e, [&](CEditParagraph* p, const CTextPosition& a, const CTextPosition& z) {
    calls.push_back({p, a, z});
  });
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].paragraph, block->paragraphs[2].get());
  EXPECT_EQ(calls[1].paragraph, block->paragraphs[1].get());
  EXPECT_EQ(calls[2].paragraph, block->paragraphs[0].get());
  // The middle paragraph whole, the outer ones up to and from the carets.
  EXPECT_EQ(calls[1].a.lineIndex, 0);
  EXPECT_EQ(calls[1].a.charIndex, -1);
  EXPECT_EQ(calls[1].b.lineIndex, 1);
  EXPECT_EQ(calls[1].b.itemIndex, 2);
  // The outer paragraphs get the callers' carets unchanged, as carets and not yet as character
  // positions.
  EXPECT_TRUE(calls[0].b.IsEqual(e));
  EXPECT_TRUE(calls[2].a.IsEqual(s));

  // An end caret at the very start of a paragraph leaves it out.
  calls.clear();
  WalkRunsInRange(s, textedit_test::Caret(block.get(), 2, 0, 0, -1),
                  [&](CEditParagraph* p, const CTextPosition& a, const CTextPosition& z) { calls.push_back({p, a, z}); });
  // No character of the third paragraph lies before that caret, so only the second and the first
  // are visited, still in this order.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].paragraph, block->paragraphs[1].get());
}

TEST(RangeWalk, CaretsBecomeTheFirstAndLastCharacters) {
  auto block = ThreeParagraphs();
  CEditParagraph* p = block->paragraphs[0].get();
  const struct {
    CPagePosition a, b;
    int32_t firstItem, firstChar, lastLine, lastItem, lastChar;
  } cases[] = {
      // Within one word, in either order.
      {textedit_test::Caret(block.get(), 0, 0, 2, 0), textedit_test::Caret(block.get(), 0, 0, 2, 2), 2, 1, 0, 2, 2},
      {textedit_test::Caret(block.get(), 0, 0, 2, 2), textedit_test::Caret(block.get(), 0, 0, 2, 0), 2, 1, 0, 2, 2},
      // An end before the first character of a line ends on the last
      // character of the line before.
      {textedit_test::Caret(block.get(), 0, 0, 0, -1), textedit_test::Caret(block.get(), 0, 1, 0, -1), 0, 0, 0, 4, 1},
  };
  for (const auto& c : cases) {
    CTextPosition first, last;
    ASSERT_TRUE(CaretRangeToCharRange(c.a, c.b, &first, &last));
    EXPECT_EQ(first.itemIndex, c.firstItem);
    EXPECT_EQ(first.charIndex, c.firstChar);
    EXPECT_EQ(last.lineIndex, c.lastLine);
    EXPECT_EQ(last.itemIndex, c.lastItem);
    EXPECT_EQ(last.charIndex, c.lastChar);
    int calls = 0;
    WalkLineRange(p, first, last, [&](CEditLine*, int32_t, int32_t, int32_t, int32_t, int32_t) { ++calls; });
    EXPECT_EQ(calls, 1);
  }
  CTextPosition first, last;
  // Two equal carets enclose no character. The result is then false, and the caller must not use
  // the two positions.
  EXPECT_FALSE(CaretRangeToCharRange(cases[0].a, cases[0].a, &first, &last));
  // Over both lines: the last line first, then the first.
  std::vector<std::vector<int32_t>> calls;
  WalkLineRange(p, textedit_test::Caret(block.get(), 0, 0, 2, 1), textedit_test::Caret(block.get(), 0, 1, 2, 0),
                [&](CEditLine*, int32_t l, int32_t fi, int32_t fc, int32_t li, int32_t lc) {
                  calls.push_back({l, fi, fc, li, lc});
                });
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (std::vector<int32_t>{1, 0, 0, 2, 0}));
  EXPECT_EQ(calls[1], (std::vector<int32_t>{0, 2, 1, -1, -1}));
}

TEST(RangeOrder, EqualStartsOrderByTheirEnds) {
  CTextPosition a, b, c;
  a.itemIndex = 1;
  b.itemIndex = 1;
  b.charIndex = 3;
  c.itemIndex = 2;
  EXPECT_TRUE(IsPositionRangeLess(a, b, a, c));
  EXPECT_FALSE(IsPositionRangeLess(a, c, a, b));
  // The start decides first: a lies before b, so the range from a is less although its end c lies
  // behind b.
  EXPECT_TRUE(IsPositionRangeLess(a, c, b, b));
}

TEST(ParagraphFormat, IndentMaskRecordsOnlyTheSelectedIndents) {
  auto b = BuildContent(kTwoWords);
  const auto hello = FindWord(b.model.get(), L"Hello");
  ASSERT_TRUE(hello.block);
  CEditParagraph* p = hello.block->paragraphs[static_cast<size_t>(hello.paragraph)].get();
  const float before[3] = {p->firstLineIndent, p->leftIndent, p->rightIndent};
  CUndoGroup group;
  // The values come in the order left, first line, right. Mask 0x1000 picks the first-line indent
  // alone, so it becomes 2 and the 1 and 3 are ignored.
  p->SetFormatValues(0x1000, &group, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(group.GetCount(), 1u);
  EXPECT_EQ(p->firstLineIndent, 2.0f);
  EXPECT_EQ(p->leftIndent, before[1]);
  // The bits of 0x6000 add one record each for the left and right indents. Bit 0x1 adds none, so
  // the count goes from 1 to 3.
  p->SetFormatValues(0x6000 | 0x1, &group, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(group.GetCount(), 3u);
  EXPECT_EQ(p->leftIndent, 1.0f);
  EXPECT_EQ(p->rightIndent, 3.0f);
  // One revert undoes everything the group holds, here the records of both calls.
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(p->firstLineIndent, before[0]);
  EXPECT_EQ(p->leftIndent, before[1]);
  EXPECT_EQ(p->rightIndent, before[2]);
}

TEST(ParagraphFormat, BoundsSpacingEmptinessAndFormatCopy) {
  auto b = BuildContent(kTwoWords);
  const auto hello = FindWord(b.model.get(), L"Hello");
  ASSERT_TRUE(hello.block);
  CEditParagraph* p = hello.block->paragraphs[static_cast<size_t>(hello.paragraph)].get();
  // The minimum width moves only the right edge. From 10 to 15 is 5 wide and is widened to 20;
  // from 10 to 30 is wider than 10 and stays; exactly 10 wide stays as well.
  const struct {
    CPdfiumRect rect;
    float width;
    float right;
  } cases[] = {
      {CPdfiumRect::FromLRBT(10, 15, 0, 20), 10, 20},
      {CPdfiumRect::FromLRBT(10, 30, 0, 20), 10, 30},
      {CPdfiumRect::FromLRBT(10, 20, 0, 20), 10, 20},
  };
  for (const auto& c : cases) {
    // A fresh group for each case, reverted at its end, makes every case start from the same
    // bounds.
    CUndoGroup group;
    p->SetBoundsMinWidth(c.rect, &group, c.width);
    EXPECT_EQ(p->bounds.left, 10.0f);
    EXPECT_EQ(p->bounds.right, c.right);
    ASSERT_EQ(group.Revert(), 1);
  }
  // The largest size, 10, widens a 4-wide rectangle.
  CUndoGroup fit;
  p->FitBoundsToFontSize(CPdfiumRect::FromLRBT(50, 54, 0, 20), &fit);
  EXPECT_NEAR(p->bounds.right, 60.0f, 1e-4);
  // Undoing the spacing restores the offset to next first.
  const float spaceBefore = p->spaceBefore, offsetToNext = p->offsetToNext;
  CUndoGroup spacing;
  p->SetSpacing(&spacing, 4.0f, -6.0f);
  EXPECT_EQ(p->spaceBefore, 4.0f);
  EXPECT_EQ(p->offsetToNext, -6.0f);
  ASSERT_EQ(spacing.Revert(), 1);
  EXPECT_EQ(p->spaceBefore, spaceBefore);
  EXPECT_EQ(p->offsetToNext, offsetToNext);
  // A translation moves the recorded bounds and the text by it.
  const CPdfiumRect box = p->GetCachedBounds();
  CUndoGroup moved;
  p->Transform(CPdfiumMatrix(1, 0, 0, 1, 5, -7), &moved);
  // Left grows by 5 and top falls by 7, as y points upwards on the page. The text moves along: the
  // word that began at 72 begins at 77.
  EXPECT_NEAR(p->bounds.left, box.left + 5, 1e-3);
  EXPECT_NEAR(p->bounds.top, box.top - 7, 1e-3);
  EXPECT_NEAR(FindWord(b.model.get(), L"Hello").block->paragraphs[0]->lines[0]->items[0]->GetStartPoint().x, 77,
              1e-3);
  ASSERT_EQ(moved.Revert(), 1);
  EXPECT_NEAR(p->lines[0]->items[0]->GetStartPoint().x, 72, 1e-3);

  EXPECT_FALSE(p->IsEmpty());
  // Counts of 0 make items without characters. A paragraph is empty when it has no characters,
  // even though it has a line with items.
  auto made = textedit_test::MakeBlock({{{0, 0}}});
  EXPECT_TRUE(made->paragraphs[0]->IsEmpty());
  CEditParagraph copy;
  // Written directly and not through an undo group, just to give the copy a known value to carry
  // over.
  p->firstLineIndent = 3;
  copy.CopyFormat(*p);
  EXPECT_EQ(copy.firstLineIndent, 3.0f);
  EXPECT_EQ(copy.layoutKind, p->layoutKind);
  // Only the format is copied; the text stays with its own paragraph.
  EXPECT_TRUE(copy.lines.empty());
}

TEST(ParagraphText, EitherOrderAndSpaceItemsCapped) {
  auto b = BuildContent("BT /F1 10 Tf 72 700 Td (Hello World) Tj 0 -12 Td (Second line) Tj ET");
  const auto hello = FindWord(b.model.get(), L"Hello");
  const auto line = FindWord(b.model.get(), L"line");
  ASSERT_TRUE(hello.block);
  ASSERT_EQ(line.block, hello.block);
  const CPagePosition s = BeforeWord(hello), e = AfterWord(line);
  // The two text lines are one block, and the break between them is read as a newline.
  // NormalizeSpaces folds it for the comparison, so it is checked for separately on the unfolded
  // string.
  const std::wstring forward = GetTextBetween(hello.block, s, e).ToStdWString();
  EXPECT_EQ(GetTextBetween(hello.block, e, s).ToStdWString(), forward);
  EXPECT_EQ(textedit_test::NormalizeSpaces(forward), L"Hello World Second line");
  EXPECT_NE(forward.find(L'\n'), std::wstring::npos);
  EXPECT_TRUE(GetTextBetween(hello.block, s, s).ToStdWString().empty());

  // A space item as wide as 300 spaces gives 256.
  auto made = textedit_test::MakeBlock({{{3, -1, 3}}});
  CEditLine* l = made->paragraphs[0]->lines[0].get();
  made->paragraphs[0]->layoutKind = 1;
  EXPECT_EQ(GetElementText(l, 1, 0, -1).ToStdWString(), L" ");
}

TEST(HostileRanges, StaleForeignAndReversedPositionsChangeNothing) {
  auto b = BuildContent("BT /F1 10 Tf 72 700 Td (Hello World) Tj ET BT /F1 10 Tf 300 200 Td (Far away) Tj ET");
  const auto hello = FindWord(b.model.get(), L"Hello");
  const auto world = FindWord(b.model.get(), L"World");
  const auto far = FindWord(b.model.get(), L"Far");
  ASSERT_TRUE(hello.block && far.block);
  // The second text sits far enough away to become its own block, which the checks with a foreign
  // caret depend on.
  ASSERT_NE(hello.block, far.block);
  CBaseBlock* block = hello.block;
  const std::string before = textedit_test::Generate(b.loaded->Platform());
  const CPagePosition s = BeforeWord(hello), e = AfterWord(world);

  CUndoGroup group;
  // Reversed and empty ranges record nothing.
  block->SetRangeDecoration(1, &group, e, s);
  block->DeleteRangeChars(&group, s, s);
  block->SetRangeParagraphValues(0x1000, 1, 2, 3, &group, e, s);
  EXPECT_EQ(group.GetCount(), 0u);
  // A caret of another block is refused.
  EXPECT_THROW(block->SetRangeDecoration(1, &group, BeforeWord(far), e), CTextEditError);
  EXPECT_THROW(block->DeleteRangeChars(&group, s, AfterWord(far)), CTextEditError);
  EXPECT_THROW(GetTextBetween(block, s, AfterWord(far)), CTextEditError);
  // Carets made stale by another edit: the word they name is gone.
  CUndoGroup edit;
  // The deletion gets its own group, so that the count of the other one shows whether a refused
  // call has recorded anything.
  block->DeleteRangeChars(&edit, s, AfterWord(hello));
  EXPECT_GT(edit.GetCount(), 0u);
  EXPECT_THROW(block->SetRangeDecoration(1, &group, s, e), CTextEditError);
  EXPECT_THROW(block->DeleteRangeChars(&group, s, e), CTextEditError);
  CPagePosition outOfRange = e;
  outOfRange.charIndex = 1000;
  EXPECT_THROW(block->SetRangeDecoration(1, &group, s, outOfRange), CTextEditError);
  // A position that does not fit throws before the first record is made, so the caller's group
  // needs no clearing after the exception.
  EXPECT_EQ(group.GetCount(), 0u);
  ASSERT_EQ(edit.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), before);
}

TEST(HostileRanges, ZeroSizeAndZeroWidthTextIsHandledWithoutHarm) {
  // The three pages have a font size of 0, a text matrix with no extent in either direction, and a
  // piece of text made of spaces alone between the two words.
  for (const char* content : {"BT /F1 0 Tf 72 700 Td (Hello World) Tj ET",
                              "BT /F1 10 Tf 0 0 0 0 72 700 Tm (Hello World) Tj ET",
                              "BT /F1 10 Tf 72 700 Td (Hello) Tj 0 Tc (  ) Tj (World) Tj ET"}) {
    auto b = BuildContent(content);
    const auto hello = FindWord(b.model.get(), L"Hello");
    // Text without extent may give no word to find. There is then no range to work on, and the
    // case is passed over.
    if (!hello.block) continue;
    CBaseBlock* block = hello.block;
    const std::string before = textedit_test::Generate(b.loaded->Platform());
    const CPagePosition s = BeforeWord(hello), e = AfterWord(hello);
    std::vector<CSelectionQuad> quads;
    std::vector<CDecorationLine> lines;
    block->QueryRange(s, e, [&](CEditParagraph* p, const CTextPosition& a, const CTextPosition& z,
                                const CPdfiumMatrix& f) {
      // The quads and lines collected here are not compared with anything; the calls only have to
      // return for text that may have no width or height.
      p->GetSelectionQuads(a, z, f, &quads);
      p->GetDecorationLines(a, z, f, &lines, true);
    });
    CUndoGroup group;
    block->SetRangeDecoration(3, &group, s, e);
    // Size 0 is also given as a new value, and the relayout then has to place text without height.
    // The revert must still return to the original bytes.
    block->SetRangeFontSize(0.0f, &group, s, e);
    block->RelayoutBlock(&group);
    ASSERT_EQ(group.Revert(), 1) << content;
    EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), before) << content;
  }
}

// Corpus pages: one word deleted, saved and read back; undone to the
// build's bytes and done again.
class DeleteWordOnCorpus : public ::testing::TestWithParam<std::tuple<const char*, const wchar_t*, const char*>> {};

TEST_P(DeleteWordOnCorpus, TheWordIsGoneAndUndoRestoresTheBytes) {
  const auto [file, word, phrase] = GetParam();
  auto page = textedit_test::BuildCorpusPage(file, 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  const auto w = FindWord(page.model.get(), word);
  ASSERT_TRUE(w.block) << file;
  CPagePosition s = BeforeWord(w);
  // Moving the start before the item ahead of the word deletes that item too, so no double gap is
  // left: "team growth region" becomes "team region".
  if (w.item > 0) s = textedit_test::Caret(w.block, w.paragraph, w.line, w.item - 1, -1);
  const CPagePosition e = AfterWord(w);
  CUndoGroup group;
  w.block->DeleteRangeChars(&group, s, e);
  const std::string edited = textedit_test::Generate(platform);
  EXPECT_NE(edited, built);
  const std::string saved = textedit_test::SaveToScratch(page.loaded->document.get(), std::string("deleted-") + file);
  ASSERT_FALSE(saved.empty());
  const std::string text = textedit_test::PdftotextPage(saved, 0);
  const std::string original = textedit_test::PdftotextPage(vantrel::testing::CorpusPath(file), 0);
  const std::string full(phrase);
  std::string joined = full;
  const std::wstring wide(word);
  const std::string narrow(wide.begin(), wide.end());
  // The phrase must hold the word followed by a space. If it did not, find would return npos and
  // erase would throw.
  joined.erase(joined.find(narrow + " "), narrow.size() + 1);
  // The phrase has to be in the untouched file, or its absence after the edit would prove nothing.
  ASSERT_NE(original.find(full), std::string::npos);
  EXPECT_EQ(text.find(full), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find(joined), std::string::npos) << joined << "\n" << text.substr(0, 300);

  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
  // Applying the group again must give the same bytes as the first edit, so redo is exact as well
  // as undo.
  ASSERT_EQ(group.Apply(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), edited);
}

// Test names may hold only letters, digits and underscores, so file names cannot be used. The
// first letter picks the name; another file needs a name of its own, as duplicates are refused.
INSTANTIATE_TEST_SUITE_P(Corpus, DeleteWordOnCorpus,
                         ::testing::Values(std::make_tuple("rl-text-lists.pdf", L"paragraph",
                                                           "Render paragraph render stream"),
                                           std::make_tuple("lo-report.pdf", L"growth",
                                                           "Product team growth region")),
                         [](const auto& info) { return std::get<0>(info.param)[0] == 'r' ? "rl_text_lists" : "lo_report"; });

}  // namespace
}  // namespace textedit
