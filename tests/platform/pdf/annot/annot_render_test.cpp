// Pages with annotations rendered through the page's annotation list
// against pdftoppm at 72 dpi, both ways round within the renderer
// tolerance; the same page without its annotations must fall clearly
// behind, so that the annotations are seen to be drawn.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "tests/platform/pdf/form/form_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class AnnotRender : public testing::TestWithParam<const char*> {};

TEST_P(AnnotRender, AppearancesRenderAsPdftoppmRendersThem) {
  const std::string name = GetParam();
  auto pdf = form_test::LoadCorpus(name);
  ASSERT_NE(pdf.doc(), nullptr);
  const std::string path = vantrel::testing::CorpusPath(name);
  for (int index = 0; index < pdf.doc()->GetPageCount(); ++index) {
    SCOPED_TRACE(testing::Message() << name << " page " << index + 1);
    const rendertest::RgbImage theirs = rendertest::PdftoppmPage(path, index + 1, 72);
    ASSERT_GT(theirs.width, 0);
    const rendertest::RgbImage ours = form_test::RenderWithAnnotList(pdf.doc(), index, theirs.width, theirs.height);
    rendertest::ExpectMatchesReference(ours, theirs, name + "-" + std::to_string(index + 1));
    if (pdf.doc()->GetPageDictionary(index)->GetArrayFor("Annots")) {
      const rendertest::RgbImage bare =
          form_test::RenderWithAnnotList(pdf.doc(), index, theirs.width, theirs.height, false);
      const rendertest::Comparison without = rendertest::CompareImages(theirs, bare, 8);
      const rendertest::Comparison with = rendertest::CompareImages(theirs, ours, 8);
      EXPECT_LT(without.withinShare + 0.005, with.withinShare);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, AnnotRender, testing::Values("mu-annots.pdf", "rl-form.pdf"));

}  // namespace
