// Seeded damage through the page pipeline: the first pages of every mutant
// that loads are rendered with their text and cut into their one picture,
// which encodes as PNG; and the first page goes through the modes of laid-
// out pages (extraction's place taken by a recorder that adds a path and a
// raster element), so that renders, cuts, annotation pictures and graphic
// regions over a re-parsed page copy meet damaged pages, and through the
// real stages of this build for raster graphics, plain text and page
// images. Nothing crashes or hangs. VANTREL_MUTANTS raises the
// counts for the sanitizer runs.

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/model/image_output_stream.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/model/raster_element.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"
#include "tests/layout/pipeline/stage_recorder.h"

namespace {

class CountingStream final : public IImageOutputStream {
 public:
  size_t Write(const void*, size_t count) override {
    bytes += count;
    return count;
  }
  bool Seek(int64_t, int) override { return true; }
  int64_t Tell() override { return static_cast<int64_t>(bytes); }
  bool Flush() override { return true; }
  size_t bytes = 0;
};

TEST(PageImageMutation, DamagedPagesRenderToAPictureOrNone) {
  vantrel::testing::ForEachCorpusMutant(12, 4, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    CEngineDocument document;
    if (model_test::LoadBytes(document, m.bytes, "user") != kEngineLoadSuccess) return;
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context);
    context->OpenDocument(&document);
    context->SetLayoutEnabled(0);
    context->SetOutputKind(static_cast<uint32_t>(LayoutOutputKind::kPageImages));
    context->resolution = 24;
    const int pages = std::min(document.GetPageCount(), 2);
    for (int i = 0; i < pages; ++i) {
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      if (!page) continue;
      CLayoutPage layout;
      if (!layout.Load(page, context)) continue;
      EXPECT_LE(layout.pictureElements.size(), 1u);
      for (const auto& picture : layout.pictureElements) {
        CountingStream stream;
        EXPECT_TRUE(picture->WriteImage(&stream, PageImageType::kPng));
        EXPECT_GT(stream.bytes, 0u);
      }
    }
  });
}

TEST(PageImageMutation, DamagedPagesGoThroughEveryMode) {
  vantrel::testing::ForEachCorpusMutant(6, 2, [](const std::string& file, const vantrel::testing::Mutant& m) {
    SCOPED_TRACE(file + ": " + m.description);
    CEngineDocument document;
    if (model_test::LoadBytes(document, m.bytes, "user") != kEngineLoadSuccess) return;
    std::shared_ptr<CEnginePage> page = document.GetPage(0);
    if (!page) return;
    for (uint32_t kind : {1u, 2u, 4u, 6u, 8u, 10u}) {
      pipeline_test::CStageRecorder recorder;
      recorder.script.filterPictures = {MakeRasterRect(CPdfiumRect::FromLRBT(0, 300, 0, 300))};
      auto context = std::make_shared<CLayoutContext>();
      InstallPagePipeline(*context, recorder.Stages());
      context->OpenDocument(&document);
      context->SetOutputKind(kind);
      context->resolution = 18;
      CLayoutPage layout;
      if (!layout.Load(page, context)) continue;
      for (const auto& picture : layout.pictureElements) {
        CountingStream stream;
        picture->WriteImage(&stream, PageImageType::kJpeg);
      }
    }
    // Through the stages of this build: real capture, text layout,
    // grouping, graphic layout and regions of the damaged page.
    for (uint32_t kind : {2u, 3u, 10u}) {
      auto context = std::make_shared<CLayoutContext>();
      InstallPagePipeline(*context);
      context->OpenDocument(&document);
      context->SetOutputKind(kind);
      context->resolution = 18;
      CLayoutPage layout;
      EXPECT_TRUE(layout.Load(page, context)) << "kind " << kind;
    }
  });
}

}  // namespace
