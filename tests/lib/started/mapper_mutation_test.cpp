// Seeded damage with the font mapper installed: mutants of a Latin and a
// CJK corpus file load, parse their first page, render it at 18 dpi and
// make its text page, without a crash, a sanitizer report or more page
// objects than a page may hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/text/pdfium_text_page.h"
#include "tests/platform/pdf/page/page_test_support.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

TEST(MapperMutation, DamagedFilesRenderAndExtractThroughTheMapper) {
  int flips = 24, truncations = 6;
  if (const char* counts = std::getenv("VANTREL_MUTANTS")) {
    if (std::sscanf(counts, "%d,%d", &flips, &truncations) != 2) flips = truncations = 0;
  }
  int rendered = 0;
  uint32_t seed = 2101;
  for (const char* name : {"rl-text-lists.pdf", "lo-cjk.pdf"}) {
    const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    ASSERT_FALSE(original.empty()) << name;
    for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(original, seed++, flips, truncations)) {
      SCOPED_TRACE(std::string(name) + ": " + mutant.description);
      auto opened = rendertest::OpenBytes(std::string(mutant.bytes.begin(), mutant.bytes.end()));
      if (opened->document && opened->document->GetPageCount() > 0) {
        rendertest::ParsedPage page(opened->document, 0);
        size_t objects = 0;
        pagetest::ForEachObject(page, CPdfiumMatrix(), [&](const auto&, const auto&, const auto&) { ++objects; });
        EXPECT_LE(objects, pdfium_page_limits::kMaxPageObjects);
        int width = 0, height = 0;
        rendertest::PagePixelSize(page, 18, &width, &height);
        if (rendertest::RenderPage(&page, std::clamp(width, 1, 2000), std::clamp(height, 1, 2000))) ++rendered;
        CPdfiumTextPage text(&page, PdfiumTextDirection::kLeftToRight);
        text.GetText();
      }
    }
  }
  EXPECT_GT(rendered, 0);
}

}  // namespace
