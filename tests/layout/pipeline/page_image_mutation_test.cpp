// Seeded damage through the page-image path: the first pages of every
// mutant that loads are rendered with their text and cut into their one
// picture, which encodes as PNG; nothing crashes or hangs. VANTREL_MUTANTS
// raises the counts for the sanitizer runs.

#include <gtest/gtest.h>

#include <algorithm>

#include "layout/model/image_output_stream.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/mutation.h"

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
  vantrel::testing::ForEachCorpusMutant(12, 4, 10.0, [](const std::string& file, const vantrel::testing::Mutant& m) {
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

}  // namespace
