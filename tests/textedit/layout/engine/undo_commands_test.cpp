// The undo group, the list and field commands, the page-object commands
// and the line-pattern bookkeeping, on a small page model.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "textedit/layout/base/text_edit_error.h"
#include "textedit/layout/engine/block_commands.h"
#include "textedit/layout/engine/element_commands.h"
#include "textedit/layout/engine/line_field_commands.h"
#include "textedit/layout/engine/segment_commands.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "textedit/layout/engine/undo_group.h"
#include "textedit/layout/object_commands/page_object_commands.h"

namespace textedit {
namespace {

// Logs its calls; fails on Apply or Revert when told.
class CLogCommand : public CUndoCommand {
 public:
  // The log is shared between the commands of a test and not owned, so it must outlive their use
  // and shows the calls of all of them in one sequence.
  CLogCommand(int id, std::vector<std::string>* log, bool failApply = false, bool failRevert = false)
      : id_(id), log_(log), failApply_(failApply), failRevert_(failRevert) {}
  int32_t Apply() override {
    // Logged before the result is returned, so a call that fails still appears in the log.
    log_->push_back("A" + std::to_string(id_));
    return failApply_ ? 0 : 1;
  }
  int32_t Revert() override {
    log_->push_back("R" + std::to_string(id_));
    return failRevert_ ? 0 : 1;
  }

 private:
  int id_;
  std::vector<std::string>* log_;
  bool failApply_, failRevert_;
};

TEST(UndoGroup, AFailingApplyRollsBackFromTheFailedCommand) {
  std::vector<std::string> log;
  CUndoGroup group;
  // Only command 2 fails, and only on Apply.
  for (int i = 0; i < 5; ++i) group.Add(std::make_unique<CLogCommand>(i, &log, i == 2));
  EXPECT_EQ(group.Apply(), 0);
  // Commands 3 and 4 are never reached. The rollback begins with command 2 itself, not with the
  // last one that succeeded, so a command's Revert must cope with its own failed Apply.
  EXPECT_EQ(log, (std::vector<std::string>{"A0", "A1", "A2", "R2", "R1", "R0"}));
}

TEST(UndoGroup, AFailingRevertRollsForward) {
  std::vector<std::string> log;
  CUndoGroup group;
  // The fixed false keeps Apply working; only command 1 fails, and only on Revert.
  for (int i = 0; i < 4; ++i) group.Add(std::make_unique<CLogCommand>(i, &log, false, i == 1));
  EXPECT_EQ(group.Revert(), 0);
  // Revert runs from the last command to the first and stops at 1, so R0 never appears. Rolling
  // forward then starts with the failed command again, as the rollback of Apply does.
  EXPECT_EQ(log, (std::vector<std::string>{"R3", "R2", "R1", "A1", "A2", "A3"}));
  CUndoGroup empty;
  // With no command that could fail, both directions report success.
  EXPECT_EQ(empty.Apply(), 1);
  EXPECT_EQ(empty.Revert(), 1);
}

// A model over a one-page document with two text objects, and a block,
// paragraph and line in it.
struct SmallModel {
  // Members are built in this order and destroyed in reverse: the model is made from the loaded
  // document and page, so the page must come first and go last.
  std::unique_ptr<model_test::LoadedPage> loaded =
      model_test::LoadPage(model_test::OnePagePdf("BT /F1 12 Tf 10 10 Td (Hello) Tj ET BT /F1 12 Tf 10 40 Td (World) Tj ET", model_test::kHelveticaResources));
  std::shared_ptr<CTextEditPage> model = CTextEditPage::Create(loaded->document.get(), loaded->Platform(), 1);
  // Borrowed pointers into the tree that the model owns through its direction list. They stay
  // valid only while their entries are owned by that list or by whoever took them from it.
  CBaseLineDirection* direction = nullptr;
  CBaseBlock* block = nullptr;
  CEditParagraph* paragraph = nullptr;
  CEditLine* line = nullptr;

  SmallModel() {
    // Each level is moved into its parent's list first and then read back as a raw pointer,
    // because the unique pointer is empty after the move.
    model->GetDirections().push_back(std::make_unique<CBaseLineDirection>(
        CDirectionVectors{{1, 0}, {1, 0}, {0, 1}}, model.get()));
    direction = model->GetDirections()[0].get();
    direction->blocks.push_back(std::make_unique<CBaseBlock>(direction));
    block = direction->blocks[0].get();
    block->paragraphs.push_back(std::make_unique<CEditParagraph>(block));
    paragraph = block->paragraphs[0].get();
    paragraph->lines.push_back(std::make_unique<CEditLine>(paragraph));
    line = paragraph->lines[0].get();
  }
  CPdfiumPage* Page() const { return loaded->Platform(); }
};

TEST(TextEditPage, NewModelDefaultsAndThePageFlag) {
  SmallModel m;
  ASSERT_NE(m.Page(), nullptr);
  // A living model switches off deletion of removed page objects, so that a command can hold such
  // an object and put it back. The model's end switches deletion on again.
  EXPECT_FALSE(m.Page()->DeletesRemovedObjects());
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(m.model->GetSetting(i), CTextEditPage::kDefaultSettings[i]);
  EXPECT_EQ(m.model->GetLineSeparator(), CPdfiumWideString(L"\n"));
  m.model.reset();
  EXPECT_TRUE(m.Page()->DeletesRemovedObjects());
}

TEST(UndoCommands, FieldExchangesAlternate) {
  SmallModel m;
  CUndoGroup group;
  auto ref = TakeModelReference(m.model.get());
  // Set directly and not through a command, so this is the value that undoing the whole group has
  // to reach.
  m.line->spaceBefore = 1;
  for (float v : {2.0f, 3.0f, 4.0f}) {
    // RecordCommand also applies the command: the line holds 4 after the loop without a call of
    // group.Apply().
    RecordCommand(&group, std::make_unique<CSetLineSpacingCommand>(ref, m.line, CSetLineSpacingCommand::kSpaceBefore, v));
  }
  EXPECT_EQ(m.line->spaceBefore, 4);
  group.Revert();
  // Undoing last to first takes the line from 4 over 3 and 2 to 1. In forward order the last
  // restored value would be 3.
  EXPECT_EQ(m.line->spaceBefore, 1);
  group.Apply();
  EXPECT_EQ(m.line->spaceBefore, 4);
  CSetBlockRectCommand rect(ref, m.block, CPdfiumRect::FromLRBT(0, 5, 0, 5));
  rect.Apply();
  rect.Revert();
  // The second Apply needs the new rectangle again, so Revert must not lose it when it brings back
  // the old one.
  rect.Apply();
  EXPECT_EQ(m.block->bounds, CPdfiumRect::FromLRBT(0, 5, 0, 5));
}

TEST(UndoCommands, CommandsOutliveTheirModelHarmlessly) {
  SmallModel m;
  auto group = std::make_unique<CUndoGroup>();
  RecordCommand(group.get(), std::make_unique<CInsertLineCommand>(m.paragraph, std::make_unique<CEditLine>(m.paragraph), 1));
  EXPECT_EQ(m.paragraph->lines.size(), 2u);
  std::vector<std::unique_ptr<CBaseLineDirection>> keep;
  // Takes the whole tree out of the model before the model dies, so that the paragraph used by the
  // command and by the checks below stays alive.
  keep.swap(m.model->GetDirections());
  m.model.reset();
  // The direction would otherwise keep a pointer to the destroyed model.
  m.direction->page = nullptr;
  // With the model gone both calls still report success, and the paragraph ends with the same two
  // lines.
  EXPECT_EQ(group->Revert(), 1);
  EXPECT_EQ(group->Apply(), 1);
  EXPECT_EQ(m.paragraph->lines.size(), 2u);
  // Locals die in reverse order, so keep would go before the group. Ending the group here runs the
  // command destructors while the paragraph still exists.
  group.reset();
  // Without a shared owner no command can be made.
  EXPECT_THROW(CRemoveLineCommand(m.paragraph, 0), std::bad_weak_ptr);
}

// Ownership of an entry passes between the list and the command. Each inner scope ends with the
// command holding it, so an entry owned by both would be freed twice.
TEST(UndoCommands, InsertedAndRemovedEntriesAreOwnedOnce) {
  SmallModel m;
  {
    CUndoGroup group;
    RecordCommand(&group, std::make_unique<CInsertLineCommand>(m.paragraph, std::make_unique<CEditLine>(m.paragraph), 1));
    group.Revert();
    EXPECT_EQ(m.paragraph->lines.size(), 1u);
  }  // the reverted line dies with the group
  auto word = std::make_unique<CTextRun>();
  m.line->items.push_back(std::move(word));
  m.line->items.push_back(std::make_unique<CTextRun>());
  {
    CUndoGroup group;
    RecordCommand(&group, std::make_unique<CRemoveItemCommand>(m.line, 0));
    group.Revert();
    // Ends in the applied state on purpose: the removed item then belongs to the command and not
    // to the line.
    group.Apply();
    EXPECT_EQ(m.line->items.size(), 1u);
  }  // the removed item dies with the group
  CUndoGroup group;
  // The bounds are first and last index, both included, so 0 and 0 remove exactly one item.
  RecordCommand(&group, std::make_unique<CRemoveItemsCommand>(m.line, 0, 0));
  EXPECT_TRUE(m.line->items.empty());
  group.Revert();
  EXPECT_EQ(m.line->items.size(), 1u);
  // Built without a paragraph, unlike m.line. Recording a move to it is expected to change neither
  // line.
  CEditLine other;
  RecordCommand(&group, std::make_unique<CMoveItemsCommand>(m.line, 0, 0, &other, 0));
  EXPECT_EQ(m.line->items.size(), 1u);
  EXPECT_TRUE(other.items.empty());
}

TEST(UndoCommands, SegmentListMovesBackInsideAndReplacementsRestore) {
  SmallModel m;
  auto ref = TakeModelReference(m.model.get());
  CTextRun run;
  CPdfiumPageObject* hello = m.loaded->Objects()[0];
  // Three segments are more than the list keeps inline, while two still fit. Each segment covers
  // one character, so its first index also tells the segments apart.
  for (int i = 0; i < 3; ++i) {
    CTextRunSegment s;
    s.entry.object = hello;
    s.first = i;
    s.last = i;
    run.AppendSegment(s);
  }
  EXPECT_FALSE(run.Segments().IsInline());
  CUndoGroup group;
  RecordCommand(&group, std::make_unique<CRemoveSegmentCommand>(&run, ref, 2));
  EXPECT_TRUE(run.Segments().IsInline());
  // Crosses the inline limit in the other direction, from two segments back to three, which must
  // keep their order and values.
  group.Revert();
  EXPECT_EQ(run.Segments().size(), 3u);
  EXPECT_EQ(run.Segments()[2].first, 2);
  // An inserted segment arrives without its style cache.
  CTextRunSegment cached = run.Segments()[0];
  cached.entry.fontSize = 99;
  RecordCommand(&group, std::make_unique<CInsertSegmentCommand>(&run, ref, cached, 0));
  EXPECT_EQ(run.Segments()[0].entry.fontSize, 0.0f);
  // A replacement applied twice gives the segment back.
  run.Segments()[1].entry.fontSize = 7;
  // The insertion at 0 moved the former first segment to index 1, so before.first is 0 and the 4
  // below is a visible change.
  const CTextRunSegment before = run.Segments()[1];
  CTextRunSegment other = before;
  other.first = 4;
  other.rise = 0.5f;
  CReplaceSegmentCommand replace(&run, ref, other, 1);
  replace.Apply();
  EXPECT_EQ(run.Segments()[1].first, 4);
  replace.Revert();
  EXPECT_TRUE(run.Segments()[1].SameValue(before));
  // Unlike an insertion, which clears the cached font size, undoing a replacement must return the
  // old segment with its 7 intact.
  EXPECT_EQ(run.Segments()[1].entry.fontSize, 7);
}

TEST(UndoCommands, ParagraphAndBlockLists) {
  SmallModel m;
  CUndoGroup group;
  // An empty insertion is a valid command that changes nothing, and its Revert as part of the
  // group below must change nothing either.
  RecordCommand(&group, std::make_unique<CInsertParagraphsCommand>(m.block, std::vector<std::unique_ptr<CEditParagraph>>(), 0));
  EXPECT_EQ(m.block->paragraphs.size(), 1u);
  m.block->paragraphs.push_back(std::make_unique<CEditParagraph>(m.block));
  CEditParagraph* second = m.block->paragraphs[1].get();
  // Both bounds are included: 0 to 1 takes out both paragraphs.
  RecordCommand(&group, std::make_unique<CRemoveParagraphsCommand>(m.block, 0, 1));
  EXPECT_TRUE(m.block->paragraphs.empty());
  group.Revert();
  ASSERT_EQ(m.block->paragraphs.size(), 2u);
  // Compares addresses, not contents: undo puts back the same object, so pointers to it held
  // elsewhere remain usable.
  EXPECT_EQ(m.block->paragraphs[1].get(), second);
  // A block moved to another direction and back.
  auto other = std::make_unique<CBaseLineDirection>(m.model.get());
  CUndoGroup moves;
  RecordCommand(&moves, std::make_unique<CMoveBlockCommand>(m.direction, 0, other.get(), 0));
  EXPECT_TRUE(m.direction->blocks.empty());
  EXPECT_EQ(other->blocks.size(), 1u);
  moves.Revert();
  EXPECT_EQ(m.direction->blocks.size(), 1u);
  EXPECT_TRUE(other->blocks.empty());
  // A reverted block insertion owns the block until the group dies.
  CUndoGroup blocks;
  RecordCommand(&blocks, std::make_unique<CInsertBlockCommand>(m.direction, std::make_unique<CBaseBlock>(m.direction), 1));
  blocks.Revert();
  EXPECT_EQ(m.direction->blocks.size(), 1u);
}

TEST(PageObjectCommands, InsertRemoveReplaceByIndex) {
  SmallModel m;
  CPdfiumPage* page = m.Page();
  const size_t count = page->GetCount();
  auto made = std::make_unique<CPdfiumTextObject>();
  // Kept before the move, since made is empty afterwards and the checks compare identity.
  CPdfiumPageObject* raw = made.get();
  {
    CInsertPageObjectCommand insert(page, std::move(made), 0);
    EXPECT_EQ(insert.Apply(), 1);
    EXPECT_EQ(page->GetObjectByIndex(0), raw);
    EXPECT_EQ(insert.Apply(), 0);  // holds nothing any more
    // The failed second Apply must leave the command's state alone, so that Revert still takes the
    // object out of the page.
    EXPECT_EQ(insert.Revert(), 1);
    EXPECT_EQ(page->GetCount(), count);
  }  // reverted: the object dies with the command
  auto appended = std::make_unique<CPdfiumTextObject>();
  CPdfiumPageObject* last = appended.get();
  // An index equal to the object count is valid and appends.
  CInsertPageObjectCommand append(page, std::move(appended), static_cast<int32_t>(count));
  EXPECT_EQ(append.Apply(), 1);
  EXPECT_EQ(page->GetObjectByIndex(count), last);
  EXPECT_EQ(GetPositionIndex(page, page->GetHeadPosition()), 0u);
  // A null position stands for one past the last object. With the page's two objects and the
  // appended one that is 3.
  EXPECT_EQ(GetPositionIndex(page, nullptr), count + 1);
  CRemovePageObjectCommand remove(page, 0);
  CPdfiumPageObject* first = page->GetObjectByIndex(0);
  EXPECT_EQ(remove.Apply(), 1);
  // Between Apply and Revert the command holds the removed object, and Revert puts back that same
  // object.
  EXPECT_EQ(remove.GetHeld(), first);
  EXPECT_EQ(remove.Revert(), 1);
  EXPECT_EQ(page->GetObjectByIndex(0), first);
  CReplacePageObjectCommand replace(page, std::make_unique<CPdfiumTextObject>(), 1);
  CPdfiumPageObject* second = page->GetObjectByIndex(1);
  EXPECT_EQ(replace.Apply(), 1);
  EXPECT_NE(page->GetObjectByIndex(1), second);
  // Replacing is an exchange, so a second Apply brings the old object back just as a Revert would.
  EXPECT_EQ(replace.Apply(), 1);
  EXPECT_EQ(page->GetObjectByIndex(1), second);
}

TEST(PageObjectCommands, HostileConstructionStopsWithItsCode) {
  SmallModel m;
  try {
    CRemovePageObjectCommand bad(nullptr, 0);
    // Reached only if the constructor does not throw. FAIL records the failure and returns from
    // the test, so the handler cannot swallow it.
    FAIL();
  } catch (const CTextEditError& e) {
    EXPECT_EQ(e.GetCode(), 0);
  }
  try {
    CRemovePageObjectCommand bad(m.Page(), -3);
    FAIL();
  } catch (const CTextEditError& e) {
    EXPECT_EQ(e.GetCode(), 1);
  }
  // Construction rejects a null page and a negative index, but an index past the end is noticed
  // only by Apply. Revert then fails too, since nothing was removed.
  CRemovePageObjectCommand beyond(m.Page(), 1000);
  EXPECT_EQ(beyond.Apply(), 0);
  EXPECT_EQ(beyond.Revert(), 0);
}

TEST(LinePatterns, ReleaseAndAttachKeepTheCountsExact) {
  SmallModel m;
  CPdfiumPageObject* object = m.loaded->Objects()[0];
  CUndoGroup group;
  // Releasing an object without an entry reports true and leaves the map empty, yet undoing it
  // adds a reference: the count goes from absent to 1.
  EXPECT_TRUE(ReleaseLinePatternRef(m.model.get(), object, &group));  // absent
  EXPECT_TRUE(m.model->GetLinePatternCounts().empty());
  group.Revert();
  EXPECT_EQ(m.model->GetLinePatternCounts().at(object), 1);
  m.model->AddLinePatternRef(object);
  CUndoGroup two;
  // The result tells whether the last reference is gone. Here the count falls from 2 to 1, so it
  // is false.
  EXPECT_FALSE(ReleaseLinePatternRef(m.model.get(), object, &two));
  EXPECT_EQ(m.model->GetLinePatternCounts().at(object), 1);
  CUndoGroup last;
  EXPECT_TRUE(ReleaseLinePatternRef(m.model.get(), object, &last));
  // A count that reaches zero loses its entry and is not kept as 0.
  EXPECT_FALSE(m.model->GetLinePatternCounts().count(object));
  last.Revert();
  EXPECT_EQ(m.model->GetLinePatternCounts().at(object), 1);
  // Attaching a position and reverting leaves set and counts as before.
  const auto counts = m.model->GetLinePatternCounts();
  CUndoGroup attach;
  AttachLinePattern(m.block, m.Page()->GetHeadPosition(), &attach);
  EXPECT_EQ(m.block->linePatterns.size(), 1u);
  attach.Revert();
  EXPECT_TRUE(m.block->linePatterns.empty());
  // Compares the whole map, so a leftover entry would fail here as well as a wrong number.
  EXPECT_EQ(m.model->GetLinePatternCounts(), counts);
}

}  // namespace
}  // namespace textedit
