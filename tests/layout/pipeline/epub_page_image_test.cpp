// The EPUB pipeline draws its page image only to cut the page's pictures
// again: every picture it gives has the pixels the same cut of a full
// render with text has, and a page without pictures is not drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/layout/pipeline/pipeline_fixture.h"
#include "tests/pdf/model/model_test_support.h"

namespace {

using pipeline_test::MemoryImageStream;

// BMP bytes hold the size and the pixels, so two pictures give equal vectors only when both agree.
// A failed write is recorded as a test failure here and the bytes written so far are still
// returned, so the caller goes on.
std::vector<uint8_t> BmpOf(const CPageElement& picture) {
  MemoryImageStream stream;
  EXPECT_TRUE(picture.WriteImage(&stream, PageImageType::kBmp));
  return stream.data;
}

TEST(EpubPageImage, PicturesHaveTheCutsOfAFullRenderAndPagesWithoutNoImage) {
  struct Case {
    const char* file;
    int pages;
  };
  // Both counters keep the loop from passing without having tested anything: a run in which no
  // page had pictures, or each page had some, would skip one of the two branches.
  int pictured = 0, bare = 0;
  for (const Case& c : {Case{"real/tug2003-slides.pdf", 3}, Case{"real/luatex.pdf", 6}, Case{"rl-images.pdf", 2}}) {
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, c.file, nullptr), kEngineLoadSuccess) << c.file;
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context);
    context->OpenDocument(&document);
    context->SetOutputKind(static_cast<uint32_t>(LayoutOutputKind::kEpub));
    // The case's page number is an upper limit, and a shorter document simply ends earlier.
    for (int i = 0; i < std::min(c.pages, document.GetPageCount()); ++i) {
      SCOPED_TRACE(std::string(c.file) + " page " + std::to_string(i + 1));
      CLayoutPage layout;
      ASSERT_TRUE(layout.Load(document.GetPage(i), context));
      if (layout.pictureElements.empty()) {
        EXPECT_FALSE(layout.bitmapWithText) << "nothing is cut: nothing drawn";
        ++bare;
        continue;
      }
      ++pictured;
      // The comparison render draws the same engine page with text at the context's own
      // resolution. Any other resolution would put the same rectangle on other pixels, and the
      // byte comparison below would fail.
      auto full = std::make_shared<CPageImageBuilder>(layout.GetEnginePage());
      full->SetLayoutPage(&layout);
      ASSERT_TRUE(full->Render(true, context->resolution));
      for (const auto& picture : layout.pictureElements) {
        ASSERT_TRUE(picture);
        auto cut = full->MakePicture(picture->rect, &layout);
        ASSERT_TRUE(cut);
        EXPECT_EQ(BmpOf(*picture), BmpOf(*cut));
      }
    }
  }
  // At least three pages with pictures and one without must have been met.
  EXPECT_GT(pictured, 2);
  EXPECT_GT(bare, 0);
}

}  // namespace
