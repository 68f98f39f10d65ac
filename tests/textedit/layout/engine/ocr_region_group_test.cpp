// The steps of recognising a page region recorded as one edit: undoing the
// group gives the page back its own objects, redoing it the recognised
// ones, without recognising again.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/ocr_region_model.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/ocr_marker_page.h"
#include "textedit/layout/engine/undo_group.h"

namespace {

// Gives the raw pointers in page order, so comparing two results checks that the very same objects
// stand in the same order; equal copies would not pass.
std::vector<CPdfiumPageObject*> ObjectsOf(const CPdfiumPage& page) {
  std::vector<CPdfiumPageObject*> objects;
  for (auto pos = page.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos))
    objects.push_back(CPdfiumPageObjects::GetObjectAt(pos));
  return objects;
}

// Page 1 of rl-text-lists with its content parsed.
struct SourcePage {
  CEngineDocument document;
  std::shared_ptr<CEnginePage> page;
  // Borrowed from `page`, so it is valid only while this fixture lives. It stays null when the
  // page could not be fetched, which the tests check before they go on.
  CPdfiumPage* source = nullptr;
  SourcePage() {
    EXPECT_EQ(model_test::LoadCorpus(document, "rl-text-lists.pdf"), 0);
    page = document.GetPage(0);
    EXPECT_TRUE(page && page->ParseContent());
    source = page ? page->GetPlatformPage() : nullptr;
  }
};

// Counts and, on request, fails recognitions. The returned callable holds `this`, so the object
// must outlive each model that may still call it; the tests declare it before the model for that
// reason. `fail` is read at each call, so setting it later affects a model already made.
struct Recognition {
  int calls = 0;
  bool fail = false;
  OcrRecognizer Recognizer() {
    return [this](CPdfiumPage& page, const CPdfiumRect& rect, void*) -> std::unique_ptr<CPdfiumPage> {
      // Counted before the failure check, so failed attempts count too.
      ++calls;
      if (fail) return nullptr;
      return model_test::OcrMarkerPage(page, rect);
    };
  }
};

TEST(OcrRegionGroupTest, TheRecordedStepsUndoAndRedoAsOneEdit) {
  SourcePage f;
  ASSERT_TRUE(f.source);
  CPdfiumPage* source = f.source;
  const auto before = ObjectsOf(*source);

  Recognition recognition;
  auto model = MakeOcrRegionModel(source, CPdfiumRect::FromLRTB(50, 300, 700, 500), recognition.Recognizer());
  ASSERT_TRUE(model);
  textedit::CUndoGroup group;
  int32_t applied = 0;
  textedit::RecordCommand(&group, NewOcrPrePerformCommand(model), &applied);
  EXPECT_TRUE(applied);
  textedit::RecordCommand(&group, NewOcrRestoreRegionCommand(model, CPdfiumRect::FromLRTB(60, 100, 690, 650)),
                          &applied);
  EXPECT_TRUE(applied);
  textedit::RecordCommand(&group, NewPageEditCommand(model), &applied);
  EXPECT_TRUE(applied);
  ASSERT_EQ(group.GetCount(), 3u);
  ASSERT_EQ(source->GetCount(), 2u);  // the recognised marker and the kept region's picture
  // Taken while the result is applied, so the redo below must bring back these same objects and
  // not newly recognised ones.
  const auto recognised = ObjectsOf(*source);

  EXPECT_EQ(model->GetPreviewPage(), nullptr);  // set aside while the result is in effect

  ASSERT_TRUE(group.Revert());
  EXPECT_EQ(ObjectsOf(*source), before);
  EXPECT_FALSE(model->IsApplied());
  ASSERT_TRUE(group.Apply());
  EXPECT_EQ(ObjectsOf(*source), recognised);
  EXPECT_EQ(recognition.calls, 2);  // the preview's and the result's, none again on redo
  // A second undo after the redo shows that the group can be walked back and forth, not just once
  // each way.
  ASSERT_TRUE(group.Revert());
  EXPECT_EQ(ObjectsOf(*source), before);
}

TEST(OcrRegionGroupTest, AFailedRecognitionLeavesThePageAndTheGroupUndoable) {
  SourcePage f;
  ASSERT_TRUE(f.source);
  CPdfiumPage* source = f.source;
  const auto before = ObjectsOf(*source);

  Recognition recognition;
  auto model = MakeOcrRegionModel(source, CPdfiumRect::FromLRTB(50, 300, 700, 500), recognition.Recognizer());
  textedit::CUndoGroup group;
  int32_t applied = 0;
  textedit::RecordCommand(&group, NewOcrPrePerformCommand(model), &applied);
  ASSERT_TRUE(applied);
  // Set only after the first step has succeeded, so the failure falls on the recognition that the
  // page edit asks for. `applied` is still nonzero from that first step, so the check below also
  // shows that a failing command clears it.
  recognition.fail = true;
  textedit::RecordCommand(&group, NewPageEditCommand(model), &applied);
  EXPECT_FALSE(applied);
  EXPECT_EQ(ObjectsOf(*source), before);
  EXPECT_FALSE(model->IsApplied());
}

}  // namespace
