// Seeded damage: mutants of five corpus files load, parse their first page
// and render it at 18 dpi without crashing or hanging.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "tests/platform/pdf/render/render_fixture.h"
#include "tests/support/mutation.h"

namespace {

TEST(RenderMutation, DamagedFilesRenderTheirFirstPage) {
  int rendered = 0;
  vantrel::testing::ForEachCorpusMutant(24, 6, [&](const std::string& file, const vantrel::testing::Mutant& mutant) {
    SCOPED_TRACE(file + ": " + mutant.description);
    const std::string bytes(mutant.bytes.begin(), mutant.bytes.end());
    auto opened = rendertest::OpenBytes(bytes, file.rfind("enc-", 0) == 0 ? "user" : "");
    if (!opened->document || opened->document->GetPageCount() == 0) return;
    rendertest::ParsedPage page(opened->document, 0);
    int width = 0, height = 0;
    rendertest::PagePixelSize(page, 18, &width, &height);
    // Damaged boxes can ask for absurd sizes; the bitmap cap refuses those.
    auto bitmap = rendertest::RenderPage(&page, std::clamp(width, 1, 2000), std::clamp(height, 1, 2000));
    if (bitmap) ++rendered;
  });
  EXPECT_GT(rendered, 0);
}

}  // namespace
