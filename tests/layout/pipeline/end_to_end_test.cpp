// Real pages through the default stage table: every corpus page laid out
// for the output kinds this build lays out, and the glyphs of a Type 3
// document without Unicode read back from a temporary page image and cut
// as pictures.

#include <algorithm>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/pipeline/page_capture.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/pipeline/page_pipeline.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/layout/pipeline/pipeline_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/support/ocr_double/layout_recognizer_double.h"
#include "tests/support/test_paths.h"

namespace {

std::string PasswordOf(const std::string& name) {
  return name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos ? "user" : "";
}

// The kinds every page of this build lays out with layout on; those with
// ruled tables (4, 6) wait for their stage.
const uint32_t kLaidOutKinds[] = {3, 8, 9, 10};

class EndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, EveryPageLaysOutAndItsPicturesEncode) {
  const std::string name = GetParam();
  const std::string password = PasswordOf(name);
  CEngineDocument document;
  if (model_test::LoadCorpus(document, name, password.empty() ? nullptr : password.c_str()) != kEngineLoadSuccess) {
    GTEST_SKIP() << name << " does not load";
  }
  const int step = name == "real/luatex.pdf" ? 25 : 1;
  for (uint32_t kind : kLaidOutKinds) {
    auto context = std::make_shared<CLayoutContext>();
    InstallPagePipeline(*context);
    context->OpenDocument(&document);
    context->SetOutputKind(kind);
    context->resolution = 48;
    for (int i = 0; i < document.GetPageCount(); i += step) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " page " + std::to_string(i + 1));
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      ASSERT_TRUE(page);
      const bool parsedBefore = page->IsContentParsed();
      {
        CLayoutPage layout;
        ASSERT_TRUE(layout.Load(page, context));
        if (kind == 3) {
          EXPECT_TRUE(layout.pictureElements.empty()) << "plain text keeps no graphics";
          EXPECT_TRUE(layout.pathElements.empty());
        }
        const CPdfiumRect box = page->GetPageRect();
        for (const auto& picture : layout.pictureElements) {
          EXPECT_EQ(picture->GetTypeCode(), PageElementType::kPicture);
          EXPECT_GE(picture->rect.left, box.left - 0.01f);
          EXPECT_LE(picture->rect.right, box.right + 0.01f);
          pipeline_test::MemoryImageStream png;
          EXPECT_TRUE(picture->WriteImage(&png, PageImageType::kPng));
        }
      }
      EXPECT_EQ(page->IsContentParsed(), parsedBefore) << "a page the layout parsed is unparsed after";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, EndToEnd, ::testing::ValuesIn(model_test::AllCorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return model_test::ParamName(info.param);
                         });

TEST(EndToEndGlyphs, Type3GlyphsWithoutUnicodeBecomePicturesMeasuredOnATemporaryImage) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "tex-article-type3.pdf"), kEngineLoadSuccess);
  std::shared_ptr<CEnginePage> first = document.GetPage(0);
  ASSERT_TRUE(first);
  // The engine recognises nothing, so every word without usable Unicode
  // is taken out of the text and cut as a picture.
  auto recognizer = std::make_shared<ocr_double::ScriptedLayoutRecognizer>();
  auto stages = std::make_shared<PageStages>(*DefaultPageStages());
  bool unmapped = false;
  std::vector<CPdfiumPageObject*> rasterised;
  stages->rasterizeUnmappedGlyphs = [&](PageRun& run, IPageCapture& capture) {
    unmapped = capture.HasUnmappedGlyphs();
    RasterizeUnmappedGlyphs(run, capture);
    rasterised = run.context.rasterizedObjects;
  };
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context, stages);
  context->SetRecognizer(recognizer);
  context->OpenDocument(&document);
  context->SetOutputKind(10);
  // Type 3 text is kept as text, and its words without Unicode checked.
  context->SetRasterizeTextOption(1);
  context->resolution = 72;
  CLayoutPage layout;
  ASSERT_TRUE(layout.Load(first, context));
  EXPECT_TRUE(unmapped);
  EXPECT_FALSE(rasterised.empty());
  EXPECT_NE(std::find(recognizer->journal.begin(), recognizer->journal.end(), "RecognizeImageRegion"),
            recognizer->journal.end());
  EXPECT_FALSE(layout.pictureElements.empty());
  EXPECT_EQ(context->imageBuilder->GetObjectList(), rasterised) << "the page image keeps those glyphs";
}

}  // namespace
