// Re-flowing and arranging paragraphs, stacking a block's paragraphs and
// transforming a block, each undone to the build's bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/textedit/layout/edit_fixture.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/undo_group.h"

namespace textedit {
namespace {

// Puts the content on a one-page document with Helvetica and builds the model over it. The loaded
// page is returned along with the model, because the model works on that document and page and
// needs both for as long as it is used.
textedit_test::BuiltPage BuildContent(const std::string& content) {
  textedit_test::BuiltPage b;
  b.loaded = model_test::LoadPage(model_test::OnePagePdf(content, model_test::kHelveticaResources));
  b.model = CTextEditPage::Create(b.loaded->document.get(), b.loaded->Platform(), 1);
  b.model->Build({});
  return b;
}

// Returns the first block found and does not check that there are no others, so it suits content
// that forms a single block. A page without blocks gives null, which the tests assert against.
CBaseBlock* OnlyBlock(CTextEditPage* model) {
  for (const auto& d : model->GetDirections()) {
    for (const auto& b : d->blocks) return b.get();
  }
  return nullptr;
}

// Twelve words shown by one operator make a single text object, so moving some of them to another
// line means dividing that object.
const char* kLongLine =
    "BT /F1 10 Tf 72 700 Td (alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima) Tj ET";

TEST(ParagraphRefill, ANarrowerBlockSpillsTheLineIntoStackedNewLines) {
  auto b = BuildContent(kLongLine);
  CBaseBlock* block = OnlyBlock(b.model.get());
  ASSERT_TRUE(block);
  ASSERT_EQ(block->paragraphs.size(), 1u);
  CEditParagraph* p = block->paragraphs[0].get();
  ASSERT_EQ(p->lines.size(), 1u);
  const std::string built = textedit_test::Generate(b.loaded->Platform());
  // The refill may move words between lines but must not lose, repeat or reorder any, so the text
  // of the whole paragraph is compared before and after.
  const std::wstring text = textedit_test::ParagraphText(*p);
  const CPdfiumRect wide = ComputeElementsExtent(block);
  CUndoGroup group;
  // A third of the width: the line spills twice or more.
  const CPdfiumRect narrow =
      CPdfiumRect::FromLRBT(wide.left, wide.left + (wide.right - wide.left) / 3, wide.bottom, wide.top);
  // Setting the rectangle and laying out again share one group, so a single Revert takes back both
  // the new width and the new lines.
  block->SetRectAndFit(narrow, &group);
  block->RelayoutBlock(&group);
  // No line can hold more than about a third of the text, so three lines are the fewest that it
  // can fill.
  ASSERT_GE(p->lines.size(), 3u);
  EXPECT_EQ(textedit_test::ParagraphText(*p), text);
  for (size_t i = 0; i < p->lines.size(); ++i) {
    const CPdfiumRect box = GetElementBounds(p->lines[i].get());
    EXPECT_LE(box.right, narrow.right + 1.0f) << i;
    if (i > 0) {
      // The vertical axis points up, so a later line has to have its top below the bottom of the
      // line before it. One point of overlap is allowed.
      EXPECT_LT(box.top, GetElementBounds(p->lines[i - 1].get()).bottom + 1.0f) << i;
    }
  }
  const std::string edited = textedit_test::Generate(b.loaded->Platform());
  EXPECT_NE(edited, built);
  ASSERT_EQ(group.Revert(), 1);
  // The paragraph object survives both the refill and its undo, which is why `p` can still be read
  // here. Only its list of lines changes.
  EXPECT_EQ(p->lines.size(), 1u);
  EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), built);
  ASSERT_EQ(group.Apply(), 1);
  EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), edited);
}

// The lines carried out of one text object keep sharing it until a run
// moves; every line still starts at the first one's left edge, and the
// page draws them where the records say.
TEST(ParagraphRefill, SpilledLinesStartAtTheFirstLinesLeftEdge) {
  auto b = BuildContent(kLongLine);
  CBaseBlock* block = OnlyBlock(b.model.get());
  ASSERT_TRUE(block);
  CEditParagraph* p = block->paragraphs[0].get();
  const CPdfiumRect wide = ComputeElementsExtent(block);
  CUndoGroup group;
  block->SetRectAndFit(
      CPdfiumRect::FromLRBT(wide.left, wide.left + (wide.right - wide.left) / 3, wide.bottom, wide.top), &group);
  block->RelayoutBlock(&group);
  ASSERT_GE(p->lines.size(), 3u);
  for (size_t i = 1; i < p->lines.size(); ++i) {
    // The first line never left its place, so its left edge is the measure for the lines that were
    // made from it.
    EXPECT_NEAR(GetElementBounds(p->lines[i].get()).left, GetElementBounds(p->lines[0].get()).left, 1.0f) << i;
  }
  // Every word names an object of the page, not one a split replaced.
  CPdfiumPage* platform = b.loaded->Platform();
  for (const auto& line : p->lines) {
    for (const auto& item : line->items) {
      if (!item->IsWord()) continue;
      for (const CTextRunSegment& segment : item->Segments()) {
        // An object on the page has an index below the object count. A segment still naming an
        // object that a split has replaced would be drawn nowhere.
        EXPECT_LT(platform->IndexOf(segment.entry.object), platform->GetCount());
      }
    }
  }
}

TEST(ParagraphArrange, CentringMovesEachLineToItsBoxCentreAndUndoes) {
  auto b = BuildContent(
      "BT /F1 10 Tf 72 700 Td (alpha bravo charlie delta echo) Tj 0 -12 Td (foxtrot golf) Tj 0 -12 Td (hotel india "
      "juliet) Tj ET");
  CBaseBlock* block = OnlyBlock(b.model.get());
  ASSERT_TRUE(block);
  CEditParagraph* p = block->paragraphs[0].get();
  ASSERT_GE(p->lines.size(), 2u);
  const CPdfiumMatrix frame = MakeDirectionTransform(block->owner->vectors);
  const std::string built = textedit_test::Generate(b.loaded->Platform());
  const uint32_t kind = p->GetLayoutKind();
  const CPdfiumRect box = CPdfiumRect::FromLRBT(50, 250, 600, 720);
  // The arranging code asks this function for the box of each line by its index. It refers to `p`
  // and `box` by reference, so it may be called only while both are alive, as they are throughout
  // this test.
  const CEditParagraph::BoxProvider provider = [&](CEditLine*, int32_t i) { return p->GetLineBox(box, i); };
  // The kind it has, matching its lines: nothing recorded.
  CUndoGroup none;
  // Asking for the kind that the paragraph already has still reports success, but it leaves the
  // group empty, so an undo step would hold nothing.
  EXPECT_EQ(p->SetLayoutKind(kind, provider, frame, &none), 1);
  EXPECT_EQ(none.GetCount(), 0u);
  CUndoGroup group;
  p->SetLayoutKind(3, provider, frame, &group);
  EXPECT_EQ(p->layoutKind, 3u);
  for (const auto& line : p->lines) {
    const CPdfiumRect r = GetElementBounds(line.get());
    EXPECT_NEAR((r.left + r.right) / 2, 150.0f, 1.0f);
  }
  // An empty std::function throws when it is called, and the exception reaches the caller. The
  // Revert below then shows that the group can still be undone to the original bytes after it.
  EXPECT_THROW(p->ArrangeLinesFrom(CTextPosition(), 1, CEditParagraph::BoxProvider(), frame, &group),
               std::bad_function_call);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(p->layoutKind, kind);
  EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), built);
}

TEST(BlockStacking, AMovedParagraphReturnsToItsSpacing) {
  auto page = textedit_test::BuildCorpusPage("lo-report.pdf", 0);
  ASSERT_TRUE(page.model);
  CBaseBlock* block = nullptr;
  for (const auto& d : page.model->GetDirections()) {
    for (const auto& b : d->blocks) {
      // The first block with three paragraphs or more is kept, since the test on `block` stops
      // later ones from replacing it.
      if (!block && b->paragraphs.size() >= 3) block = b.get();
    }
  }
  ASSERT_TRUE(block);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  CEditParagraph* second = block->paragraphs[1].get();
  const CPdfiumRect was = GetElementExtent(second);
  CUndoGroup moved;
  // The last two numbers of the matrix are the shift, here 0 across and 30 up. The move has its
  // own group so that it can be undone apart from the restacking.
  second->Transform(CPdfiumMatrix(1, 0, 0, 1, 0, 30), &moved);
  EXPECT_NEAR(GetElementExtent(second).top, was.top + 30, 0.01);
  CUndoGroup group;
  block->RestackParagraphs(&group);
  EXPECT_NEAR(GetElementExtent(second).top, was.top, 0.05);
  // The stack hangs from the top of the block: the first paragraph touches it and the others
  // follow at their spacing, so the moved one is found from its neighbours and not from where it
  // was pushed.
  EXPECT_NEAR(GetElementExtent(block->paragraphs[0].get()).top, block->bounds.top, 0.01);
  // Already in place: nothing moves.
  CUndoGroup again;
  block->RestackParagraphs(&again);
  EXPECT_EQ(again.GetCount(), 0u);
  // The restacking was done on top of the move, so it is undone first. In the other order the move
  // would be reverted from a state it did not leave behind.
  ASSERT_EQ(group.Revert(), 1);
  ASSERT_EQ(moved.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

TEST(BlockTransform, TranslationMovesTextRectangleAndPathsRotationRefilesTheBlock) {
  auto b = BuildContent("BT /F1 10 Tf 72 700 Td (Hello World) Tj ET");
  CBaseBlock* block = OnlyBlock(b.model.get());
  ASSERT_TRUE(block);
  const CPdfiumMatrix frame = MakeDirectionTransform(block->owner->vectors);
  CUndoGroup decorate;
  const auto hello = textedit_test::FindWord(b.model.get(), L"Hello");
  const auto world = textedit_test::FindWord(b.model.get(), L"World");
  block->SetRangeDecoration(1, &decorate, textedit_test::BeforeWord(hello), textedit_test::AfterWord(world));
  // The decoration is set on the text runs first, and this call then makes the path that draws it:
  // one line under or through both words, hence one pattern.
  block->RebuildLinePatterns(frame, &decorate);
  ASSERT_EQ(block->linePatterns.size(), 1u);
  const auto* path = CPdfiumPageObjects::GetObjectAt(*block->linePatterns.begin())->AsPath();
  // The box of the path is in its own coordinates, and the matrix takes it to the page. Measuring
  // through the matrix catches a move that changes only the matrix.
  const CPdfiumRect pathBefore = path->matrix.TransformRect(path->path->GetBoundingBox());
  // Taken after the decoration, which is not undone in this test. Both reverts below must return
  // to the decorated page, not to the bare one.
  const std::string before = textedit_test::Generate(b.loaded->Platform());
  const CBaseLineDirection* direction = block->owner;
  // The comparisons need a rectangle to start from, so one is worked out from the elements if the
  // block has none yet.
  if (!IsRectValid(block->bounds)) block->bounds = ComputeElementsExtent(block);
  const CPdfiumRect rect = block->bounds;

  CUndoGroup group;
  block->TransformContent(CPdfiumMatrix(1, 0, 0, 1, 10, -5), &group);
  // A shift leaves the direction of the text alone, so the block stays under the same owner. The
  // text start goes from 72 to 82.
  EXPECT_EQ(block->owner, direction);
  EXPECT_NEAR(block->bounds.left, rect.left + 10, 1e-3);
  EXPECT_NEAR(block->bounds.top, rect.top - 5, 1e-3);
  EXPECT_NEAR(block->paragraphs[0]->lines[0]->items[0]->GetStartPoint().x, 82, 1e-3);
  const CPdfiumRect pathAfter = path->matrix.TransformRect(path->path->GetBoundingBox());
  EXPECT_NEAR(pathAfter.left, pathBefore.left + 10, 1e-3);
  EXPECT_NEAR(pathAfter.bottom, pathBefore.bottom - 5, 1e-3);
  ASSERT_EQ(group.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), before);

  // A quarter turn files the block under a new, upward direction.
  const size_t directions = b.model->GetDirections().size();
  CUndoGroup turn;
  // The matrix sends (x, y) to (800 - y, x), so the text start (72, 700) comes to (100, 72) and
  // the advance (1, 0) becomes (0, 1).
  block->TransformContent(CPdfiumMatrix(0, 1, -1, 0, 800, 0), &turn);
  EXPECT_NE(block->owner, direction);
  // The new direction is added and the old one stays in the list, even though the block has left
  // it. The undo has to remove the new one and restore the very same owner.
  EXPECT_EQ(b.model->GetDirections().size(), directions + 1);
  EXPECT_NEAR(block->owner->vectors.advance.x, 0, 1e-5);
  EXPECT_GT(block->owner->vectors.advance.y, 0);
  ASSERT_EQ(turn.Revert(), 1);
  EXPECT_EQ(block->owner, direction);
  EXPECT_EQ(b.model->GetDirections().size(), directions);
  EXPECT_EQ(textedit_test::Generate(b.loaded->Platform()), before);
}

TEST(EditUndo, ThreeEditsUndoneNewestFirstGiveTheBuildsBytes) {
  auto page = textedit_test::BuildCorpusPage("rl-text-lists.pdf", 0);
  ASSERT_TRUE(page.model);
  CPdfiumPage* platform = page.loaded->Platform();
  const std::string built = textedit_test::Generate(platform);
  const auto word = textedit_test::FindWord(page.model.get(), L"paragraph");
  ASSERT_TRUE(word.block);
  CBaseBlock* block = word.block;
  // Each group holds one edit together with the layout that follows it, as one undo step.
  CUndoGroup one, two, three;
  block->SetRangeFontSize(14.0f, &one, textedit_test::BeforeWord(word), textedit_test::AfterWord(word));
  block->RelayoutBlock(&one);
  // Looked up only now, because the larger font and the new layout may have moved words to other
  // lines and items. Indices found earlier could name a different word.
  const auto render = textedit_test::FindWord(page.model.get(), L"render");
  ASSERT_TRUE(render.block == block);
  block->SetRangeDecoration(3, &two, textedit_test::BeforeWord(render), textedit_test::AfterWord(render));
  block->RelayoutBlock(&two);
  const auto stream = textedit_test::FindWord(page.model.get(), L"stream");
  block->DeleteRange(&three, textedit_test::BeforeWord(stream), textedit_test::AfterWord(stream));
  block->RelayoutBlock(&three);
  EXPECT_NE(textedit_test::Generate(platform), built);
  // Each group expects the page as its own edit left it, so the newest goes first. Only the full
  // sequence is compared with the original bytes.
  ASSERT_EQ(three.Revert(), 1);
  ASSERT_EQ(two.Revert(), 1);
  ASSERT_EQ(one.Revert(), 1);
  EXPECT_EQ(textedit_test::Generate(platform), built);
}

}  // namespace
}  // namespace textedit
