// The content writers over damaged files: every page of the damaged corpus
// files that open, and page 1 of seeded mutants of real files, is
// regenerated and rewritten without a crash, a hang or a sanitizer report.

#include <gtest/gtest.h>

#include <string>

#include "pdf/model/content/content_stream_rewriter.h"
#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

// Regenerates and then rewrites each of the first `pages` pages.
void WriteContentOfPages(CPdfiumDocument* document, int pages) {
  const int count = std::min(document->GetPageCount(), pages);
  for (int i = 0; i < count; ++i) {
    rendertest::ParsedPage page(document, i);
    CPageContentGenerator(&page, false).GenerateContent();
    rendertest::ParsedPage again(document, i);
    CContentStreamRewriter rewriter(&again, false);
    rewriter.SetRecurseForms(true);
    rewriter.SetFormSet(std::make_shared<RewriteFormSet>());
    rewriter.Rewrite();
  }
}

TEST(ContentDamage, DamagedCorpusPagesAreWrittenAgain) {
  int opened = 0;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    auto document = rendertest::OpenFile(vantrel::testing::CorpusPath(name));
    if (!document->document) continue;
    ++opened;
    WriteContentOfPages(document->document, 1000);
  }
  EXPECT_GT(opened, 0);
}

TEST(ContentMutation, MutantsFirstPagesAreWrittenAgain) {
  vantrel::testing::ForEachCorpusMutant(20, 5, [](const std::string& file, const vantrel::testing::Mutant& m) {
    auto document = rendertest::OpenBytes(std::string(m.bytes.begin(), m.bytes.end()),
                                          file.rfind("enc-", 0) == 0 ? "user" : "");
    if (document->document) WriteContentOfPages(document->document, 1);
  });
}

}  // namespace
