// Every page and form of real files regenerated from its page objects,
// then saved: the result is sound for qpdf, renders like the original and
// keeps pdftotext's words in place.

#include <gtest/gtest.h>

#include "pdf/model/content/page_content_generator.h"
#include "tests/pdf/model/content/corpus_content_check.h"
#include "tests/platform/pdf/render/render_fixture.h"

namespace {

class CorpusGeneration : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusGeneration, RegeneratedPagesRenderAndReadAsTheOriginal) {
  const std::string problem = contenttest::ProcessAndCheck(GetParam(), [](CPdfiumPageObjects* holder, bool isForm) {
    return CPageContentGenerator(holder, isForm).GenerateContent();
  });
  EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusGeneration, ::testing::ValuesIn(contenttest::ContentCheckFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return rendertest::CorpusTestName(info.param);
                         });

}  // namespace
