// The deferred edit step and the page-object snapshot command: the edit
// runs on the first Redo, Undo and Redo exchange the page's object list
// with the snapshot, and a revert that fails leaves the step done.

#include "hostapi/pageobjects/deferred_edit_step.h"

#include <gtest/gtest.h>

#include <memory>

#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_page.h"
#include "hostapi/pageobjects/page_objects_snapshot_command.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace {

using pageobj_test::Loaded;
using pageobj_test::LoadBytes;
using pageobj_test::OnePage;

// Empties a page; its snapshot command restores the objects.
class CClearPageStep final : public CDeferredEditStep {
 public:
  CClearPageStep(CEnginePage* page, bool withTarget) : page_(page), withTarget_(withTarget) {}

 private:
  bool Execute(IPdfProgress*) override {
    auto command = std::make_shared<CPageObjectsSnapshotCommand>();
    // Without a target the command has no page to give the objects back to, which is how the
    // second test makes a revert fail.
    if (withTarget_) command->SetTarget(page_);
    // The copies must be taken before RemoveAll; afterwards there would be nothing left to hold
    // for Undo.
    AppendObjectCopies(page_->GetPlatformPage(), command->GetHeldList());
    page_->GetPlatformPage()->RemoveAll();
    command->MarkApplied();
    // From here on the step works through the command, so Execute does not run again on a later
    // Redo.
    Complete(command);
    return true;
  }

  // Not owned: the page has to outlive the step. The tests declare the page first, so it is
  // released last.
  CEnginePage* page_;
  bool withTarget_;
};

// Each rectangle has its own fill operator, so the page parses to three separate objects.
const char kThreeRects[] = "10 10 50 50 re f 100 10 50 50 re f 200 10 50 50 re f";

TEST(DeferredEditStep, RedoUndoRedoEndsDone) {
  Loaded doc = LoadBytes(OnePage(kThreeRects));
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->ParseContent());
  CEnginePage* engine = GetEnginePage(page.Get());
  CPdfiumPage* objects = engine->GetPlatformPage();
  ASSERT_EQ(objects->GetCount(), 3u);
  PdfRef<CClearPageStep> step(new CClearPageStep(engine, true));
  // Before the first Redo there is no command to revert, so Undo refuses and changes neither state
  // nor page.
  EXPECT_FALSE(step->Undo(nullptr));
  EXPECT_EQ(step->GetState(), CDeferredEditStep::kNotExecuted);
  EXPECT_EQ(objects->GetCount(), 3u);
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(objects->GetCount(), 0u);
  // A step that is already done refuses another Redo.
  EXPECT_FALSE(step->Redo(nullptr));
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(step->GetState(), CDeferredEditStep::kUndone);
  EXPECT_EQ(objects->GetCount(), 3u);
  // This Redo takes the snapshot path: the count falls from 3 to 0 by exchange, and the Undo below
  // shows that the held list survived it.
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(step->GetState(), CDeferredEditStep::kDone);
  EXPECT_EQ(objects->GetCount(), 0u);
  ASSERT_TRUE(step->Undo(nullptr));
  EXPECT_EQ(objects->GetCount(), 3u);
}

TEST(DeferredEditStep, AFailedRevertLeavesTheStepDone) {
  Loaded doc = LoadBytes(OnePage(kThreeRects));
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->ParseContent());
  CEnginePage* engine = GetEnginePage(page.Get());
  PdfRef<CClearPageStep> step(new CClearPageStep(engine, false));
  ASSERT_TRUE(step->Redo(nullptr));
  EXPECT_FALSE(step->Undo(nullptr));
  // The state still matches the page, whose objects were not restored.
  EXPECT_EQ(step->GetState(), CDeferredEditStep::kDone);
}

}  // namespace
