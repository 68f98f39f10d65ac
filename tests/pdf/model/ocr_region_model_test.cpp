// The OCR region model and its commands, with a scripted recogniser that
// answers a page holding one marker path.

#include "pdf/model/ocr_region_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/ocr_marker_page.h"

namespace {

struct Fixture {
  CEngineDocument document;
  std::shared_ptr<CEnginePage> page;
  CPdfiumPage* source = nullptr;
  size_t sourceCount = 0;
  int calls = 0;
  // Objects the source page showed while the recogniser ran.
  size_t seenCount = 0;
  bool fail = false;

  Fixture() {
    EXPECT_EQ(model_test::LoadCorpus(document, "rl-text-lists.pdf"), 0);
    page = document.GetPage(0);
    EXPECT_TRUE(page && page->ParseContent());
    source = page->GetPlatformPage();
    sourceCount = source->GetCount();
  }

  OcrRecognizer Recognizer() {
    return [this](CPdfiumPage& page, const CPdfiumRect& rect, void*) -> std::unique_ptr<CPdfiumPage> {
      ++calls;
      seenCount = page.GetCount();
      if (fail) return nullptr;
      return model_test::OcrMarkerPage(page, rect);
    };
  }
};

const CPdfiumRect kRegion = CPdfiumRect::FromLRTB(50, 300, 700, 500);

TEST(OcrRegionModelTest, ModelNeedsPageRecognizerAndArea) {
  Fixture f;
  EXPECT_FALSE(MakeOcrRegionModel(f.source, CPdfiumRect::FromLRTB(10, 10, 20, 0), f.Recognizer()));
  EXPECT_FALSE(MakeOcrRegionModel(f.source, CPdfiumRect::FromLRTB(0, 10, 0, 0), f.Recognizer()));
  EXPECT_FALSE(MakeOcrRegionModel(nullptr, kRegion, f.Recognizer()));
  EXPECT_FALSE(MakeOcrRegionModel(f.source, kRegion, OcrRecognizer()));
  EXPECT_TRUE(MakeOcrRegionModel(f.source, kRegion, f.Recognizer()));
}

TEST(OcrRegionModelTest, PrePerformRunsTheRecognizerOnceAndAlternatesThePreview) {
  Fixture f;
  auto model = MakeOcrRegionModel(f.source, kRegion, f.Recognizer());
  auto restoreEarly = NewOcrRestoreRegionCommand(model, CPdfiumRect::FromLRTB(60, 100, 690, 650));
  EXPECT_FALSE(restoreEarly->Apply());  // no preview yet
  auto pre = NewOcrPrePerformCommand(model);
  ASSERT_TRUE(pre->Apply());
  ASSERT_TRUE(model->GetPreviewPage());
  EXPECT_EQ(model->GetPreviewPage()->GetCount(), 1u);
  EXPECT_TRUE(pre->Revert());
  EXPECT_EQ(model->GetPreviewPage()->GetCount(), f.sourceCount);
  EXPECT_TRUE(pre->Apply());
  EXPECT_EQ(model->GetPreviewPage()->GetCount(), 1u);
  EXPECT_EQ(f.calls, 1);
  EXPECT_EQ(f.source->GetCount(), f.sourceCount);
}

TEST(OcrRegionModelTest, ApplyCoversRestoredRegionsAndPastesThemBack) {
  Fixture f;
  auto model = MakeOcrRegionModel(f.source, kRegion, f.Recognizer());
  auto pre = NewOcrPrePerformCommand(model);
  ASSERT_TRUE(pre->Apply());
  auto kept = NewOcrRestoreRegionCommand(model, CPdfiumRect::FromLRTB(60, 100, 690, 650));
  auto dropped = NewOcrRestoreRegionCommand(model, CPdfiumRect::FromLRTB(120, 200, 690, 650));
  ASSERT_TRUE(kept->Apply());
  ASSERT_TRUE(dropped->Apply());
  EXPECT_EQ(model->GetPreviewPage()->GetCount(), 3u);
  ASSERT_TRUE(dropped->Revert());
  EXPECT_EQ(model->GetPreviewPage()->GetCount(), 2u);
  ASSERT_EQ(model->GetRestoredRegions().size(), 2u);
  EXPECT_TRUE(model->GetRestoredRegions()[0].restored);
  EXPECT_FALSE(model->GetRestoredRegions()[1].restored);

  auto apply = NewPageEditCommand(model);
  EXPECT_FALSE(apply->Revert());  // not performed yet
  ASSERT_TRUE(apply->Apply());
  // One white cover was on the page during recognition, none after.
  EXPECT_EQ(f.seenCount, f.sourceCount + 1);
  EXPECT_EQ(f.calls, 2);
  ASSERT_EQ(f.source->GetCount(), 2u);  // the marker and the kept region's picture
  EXPECT_TRUE(CPdfiumPageObjects::GetObjectAt(f.source->GetTailPosition())->IsImage());
  EXPECT_TRUE(model->IsApplied());
  // The earlier steps are closed while Apply is in effect.
  EXPECT_FALSE(pre->Revert());
  EXPECT_FALSE(kept->Revert());

  EXPECT_TRUE(apply->Revert());
  EXPECT_EQ(f.source->GetCount(), f.sourceCount);
  EXPECT_TRUE(apply->Apply());
  EXPECT_EQ(f.source->GetCount(), 2u);
  EXPECT_EQ(f.calls, 2);
}

TEST(OcrRegionModelTest, FailedRecognitionChangesNothing) {
  Fixture f;
  auto model = MakeOcrRegionModel(f.source, kRegion, f.Recognizer());
  f.fail = true;
  auto pre = NewOcrPrePerformCommand(model);
  EXPECT_FALSE(pre->Apply());
  auto apply = NewPageEditCommand(model);
  EXPECT_FALSE(apply->Apply());
  EXPECT_EQ(f.source->GetCount(), f.sourceCount);
  EXPECT_FALSE(model->IsApplied());
}

TEST(OcrRegionModelTest, CommandsOfAReleasedModelFail) {
  Fixture f;
  auto model = MakeOcrRegionModel(f.source, kRegion, f.Recognizer());
  auto pre = NewOcrPrePerformCommand(model);
  auto apply = NewPageEditCommand(model);
  ASSERT_TRUE(pre->Apply());
  auto restore = NewOcrRestoreRegionCommand(model, CPdfiumRect::FromLRTB(60, 100, 690, 650));
  ASSERT_TRUE(restore->Apply());
  std::weak_ptr<COcrRegionModel> weak = model;
  model.reset();
  EXPECT_FALSE(pre->Revert());
  EXPECT_FALSE(apply->Apply());
  EXPECT_FALSE(restore->Revert());
  EXPECT_THROW(NewOcrPrePerformCommand(weak), std::bad_weak_ptr);
  EXPECT_THROW(NewOcrRestoreRegionCommand(weak, kRegion), std::bad_weak_ptr);
}

}  // namespace
