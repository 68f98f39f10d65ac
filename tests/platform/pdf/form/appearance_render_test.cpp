// Generated appearances against qpdf's: rl-form.pdf gets new values in
// every text and choice field; one copy is saved with our regenerated
// appearances, the other with NeedAppearances for qpdf
// --generate-appearances. Our copy, rendered by pdftoppm and by the render
// stage, must agree with pdftoppm's page of qpdf's copy within the
// renderer tolerance (each pixel's difference is its smallest over the 3x3
// neighbourhood; 95% of the pixels within 40 levels, a mean difference of
// at most 8), both ways round.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/platform/pdf/creator/creator_fixture.h"
#include "tests/platform/pdf/form/form_fixture.h"
#include "tests/platform/pdf/form/qpdf_appearances.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

// Gives every text and choice field of the form a new value.
void FillForm(CPdfiumInterForm* form) {
  for (size_t i = 0; i < form->CountFields(); ++i) {
    CPdfiumFormField* field = form->GetField(i);
    switch (field->GetType()) {
      case PdfiumFieldType::kText:
        field->SetValue(field->GetFieldFlags() & pdfium_field_flags::kMultiline
                            ? L"A longer comment that runs over more than one line of the box."
                            : L"Filled " + field->GetFullName());
        break;
      case PdfiumFieldType::kComboBox:
        field->SetItemSelection(1, true);
        break;
      case PdfiumFieldType::kListBox:
        field->SetItemSelection(2, true);
        break;
      default:
        break;
    }
  }
}

TEST(AppearanceRender, FilledCorpusFormRendersLikeQpdfsAppearances) {
  auto ours = form_test::LoadCorpus("rl-form.pdf");
  {
    CPdfiumInterForm form(ours.doc(), true);
    FillForm(&form);
  }
  const std::string oursPath = creator_test::WriteScratch("ours.pdf", creator_test::Save(ours.doc(), 0));

  auto reference = form_test::LoadCorpus("rl-form.pdf");
  {
    CPdfiumInterForm form(reference.doc(), false);
    FillForm(&form);
  }
  const std::string qpdfPath = form_test::QpdfGeneratedAppearances(reference.doc());
  ASSERT_FALSE(qpdfPath.empty());

  const rendertest::RgbImage qpdfImage = rendertest::PdftoppmPage(qpdfPath, 1, 72);
  ASSERT_GT(qpdfImage.width, 0);
  // pdftoppm's reading of our appearances, and the render stage's.
  const rendertest::RgbImage viaPdftoppm = rendertest::PdftoppmPage(oursPath, 1, 72);
  auto reloaded = creator_test::LoadFile(oursPath);
  ASSERT_NE(reloaded.document(), nullptr);
  const rendertest::RgbImage viaRenderer =
      form_test::RenderWithAnnotList(reloaded.document(), 0, qpdfImage.width, qpdfImage.height);
  for (const rendertest::RgbImage* ourImage : {&viaPdftoppm, &viaRenderer}) {
    SCOPED_TRACE(ourImage == &viaPdftoppm ? "pdftoppm" : "render stage");
    for (const rendertest::Comparison& c :
         {rendertest::CompareImages(*ourImage, qpdfImage), rendertest::CompareImages(qpdfImage, *ourImage)}) {
      EXPECT_GE(c.withinShare, 0.95) << "mean " << c.meanDifference;
      EXPECT_LE(c.meanDifference, 8.0) << "within " << c.withinShare;
    }
  }
  // The filled appearances differ from the original ones: the comparison
  // sees the field text.
  const rendertest::RgbImage original = rendertest::PdftoppmPage(vantrel::testing::CorpusPath("rl-form.pdf"), 1, 72);
  EXPECT_LT(rendertest::CompareImages(original, qpdfImage, 0).withinShare, 1.0);
}

}  // namespace
