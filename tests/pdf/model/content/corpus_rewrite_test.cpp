// Every page of real files rewritten by the optimiser's rewriter, with the
// forms they draw, then saved: sound for qpdf, rendering and reading like
// the original, and never larger once compressed.

#include <gtest/gtest.h>

#include <vector>

#include "pdf/model/content/content_stream_rewriter.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "tests/pdf/model/content/corpus_content_check.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace {

class CorpusRewrite : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusRewrite, RewrittenPagesRenderAndReadAsTheOriginalAndNeverGrow) {
  auto forms = std::make_shared<RewriteFormSet>();
  int pages = 0, stored = 0;
  std::string growth;
  const std::string problem = contenttest::ProcessAndCheck(GetParam(), [&](CPdfiumPageObjects* holder, bool isForm) {
    // Forms are rewritten from the pages that draw them.
    if (isForm) return true;
    ++pages;
    const int64_t before = GetStoredContentSize(holder->GetDict());
    CContentStreamRewriter rewriter(holder, false);
    rewriter.SetFormSet(forms);
    rewriter.SetRecurseForms(true);
    // A page the rewriter cannot write (text in a clip) keeps its content.
    if (!rewriter.Rewrite() || !rewriter.Stored()) return true;
    ++stored;
    std::vector<uint8_t> compressed;
    const std::string& content = rewriter.GetContent();
    PdfiumFlateEncode(reinterpret_cast<const uint8_t*>(content.data()), content.size(), &compressed);
    if (static_cast<int64_t>(compressed.size()) > before) growth = "page content grew";
    return true;
  });
  EXPECT_EQ(problem, "");
  EXPECT_EQ(growth, "");
  RecordProperty("rewritten", std::to_string(stored) + " of " + std::to_string(pages));
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRewrite, ::testing::ValuesIn(contenttest::ContentCheckFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return rendertest::CorpusTestName(info.param);
                         });

}  // namespace
