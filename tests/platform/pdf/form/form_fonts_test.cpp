// Default resources and default appearances of a form: the AcroForm made
// with Helvetica, standard fonts and their encodings, font tags, lookups by
// tag, name and character set, removal, the default font; and what a
// control resolves: its DA, the DA's font, Q and the highlighting mode.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

form_test::Pdf Bare(const std::string& catalogExtra = "") {
  return form_test::BuildDocument({"<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>",
                                   "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>"});
}

TEST(FormFonts, InitMakesTheAcroFormWithHelvetica) {
  auto pdf = Bare();
  CPdfiumDictionary* form = CPdfiumInterForm::InitInterFormDict(pdf.doc());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(pdf.doc()->GetRoot()->GetDictFor("AcroForm"), form);
  EXPECT_NE(form->GetObjNum(), 0u);
  ASSERT_NE(form->GetArrayFor("Fields"), nullptr);
  const CPdfiumDictionary* helv = form->GetDictFor("DR")->GetDictFor("Font")->GetDictFor("Helv");
  ASSERT_NE(helv, nullptr);
  EXPECT_EQ(helv->GetNameFor("BaseFont"), "Helvetica");
  EXPECT_EQ(helv->GetNameFor("Encoding"), "WinAnsiEncoding");
  EXPECT_EQ(form->GetStringFor("DA"), "/Helv 0 Tf 0 g");
  // An existing DA stays; the font is not added twice.
  form->SetNewFor<CPdfiumString>("DA", CPdfiumByteString("/Helv 9 Tf 1 0 0 rg"));
  EXPECT_EQ(CPdfiumInterForm::InitInterFormDict(pdf.doc()), form);
  EXPECT_EQ(form->GetStringFor("DA"), "/Helv 9 Tf 1 0 0 rg");
  EXPECT_EQ(form->GetDictFor("DR")->GetDictFor("Font")->GetCount(), 1u);
  CPdfiumDocument none(nullptr);
  EXPECT_EQ(CPdfiumInterForm::InitInterFormDict(&none), nullptr);
}

TEST(FormFonts, StandardFontsAndTheirEncodings) {
  auto pdf = Bare();
  struct Row {
    const char* name;
    const char* encoding;
  };
  for (const Row& row : {Row{"ZapfDingbats", ""}, Row{"Times-Roman", "WinAnsiEncoding"},
                         Row{"Symbol", "WinAnsiEncoding"}, Row{"Helvetica-Bold", "WinAnsiEncoding"}}) {
    SCOPED_TRACE(row.name);
    CPdfiumFont* font = CPdfiumInterForm::AddStandardFont(pdf.doc(), row.name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontDict()->GetNameFor("BaseFont"), row.name);
    EXPECT_EQ(font->GetFontDict()->GetNameFor("Encoding"), row.encoding);
  }
  EXPECT_EQ(CPdfiumInterForm::AddStandardFont(pdf.doc(), ""), nullptr);
  EXPECT_EQ(CPdfiumInterForm::AddStandardFont(pdf.doc(), "Comic Sans"), nullptr);
}

TEST(FormFonts, TagsLookupsAndRemoval) {
  auto pdf = Bare();
  CPdfiumInterForm form(pdf.doc(), false);
  EXPECT_EQ(form.CountFormFonts(), 0u);
  CPdfiumFont* helvetica = CPdfiumInterForm::AddStandardFont(pdf.doc(), "Helvetica");
  CPdfiumFont* dingbats = CPdfiumInterForm::AddStandardFont(pdf.doc(), "ZapfDingbats");
  CPdfiumFont* courier = CPdfiumInterForm::AddStandardFont(pdf.doc(), "Courier");
  CPdfiumFont* times = CPdfiumInterForm::AddStandardFont(pdf.doc(), "Times-Bold");
  EXPECT_EQ(form.AddFormFont(helvetica), "Helv");
  EXPECT_EQ(form.AddFormFont(dingbats), "ZaDb");
  EXPECT_EQ(form.AddFormFont(courier), "F1");
  EXPECT_EQ(form.AddFormFont(times), "F2");
  EXPECT_EQ(form.AddFormFont(courier), "F1");
  EXPECT_EQ(form.AddFormFont(nullptr), "");
  EXPECT_NE(form.GetFormDict(), nullptr);
  ASSERT_EQ(form.CountFormFonts(), 4u);
  CPdfiumByteString tag;
  ASSERT_NE(form.GetFormFont(2, &tag), nullptr);
  EXPECT_EQ(tag, "F1");
  EXPECT_EQ(form.GetFormFont(4, &tag), nullptr);
  EXPECT_EQ(form.GetFormFont(CPdfiumByteString("ZaDb"))->GetFontDict(), dingbats->GetFontDict());
  EXPECT_EQ(form.GetFormFontByName("Times-Bold", &tag)->GetFontDict(), times->GetFontDict());
  EXPECT_EQ(tag, "F2");
  EXPECT_EQ(form.GetNativeFormFont(2, &tag)->GetFontDict(), dingbats->GetFontDict());
  EXPECT_EQ(form.GetNativeFormFont(0, &tag)->GetFontDict(), helvetica->GetFontDict());
  EXPECT_EQ(form.GetNativeFormFont(128, &tag), nullptr);
  EXPECT_TRUE(form.FindFormFont(courier, &tag));
  EXPECT_EQ(tag, "F1");
  form.RemoveFormFont(courier);
  EXPECT_FALSE(form.FindFormFont(courier, &tag));
  form.RemoveFormFont(CPdfiumByteString("Helv"));
  EXPECT_EQ(form.CountFormFonts(), 2u);
  // A new font takes the first free number.
  EXPECT_EQ(form.AddFormFont(courier), "F1");
}

TEST(FormFonts, DefaultFontFollowsTheAcroFormsDefaultAppearance) {
  auto pdf = Bare("/AcroForm << /Fields [] /DA (/Cour 10 Tf 0 0 1 rg) >>");
  CPdfiumInterForm form(pdf.doc(), false);
  EXPECT_EQ(form.GetDefaultFormFont(), nullptr);
  CPdfiumFont* courier = CPdfiumInterForm::AddStandardFont(pdf.doc(), "Courier");
  form.SetDefaultFormFont(courier);
  EXPECT_EQ(form.GetDefaultAppearance().GetString(), "/F1 10 Tf 0 0 1 rg");
  ASSERT_NE(form.GetDefaultFormFont(), nullptr);
  EXPECT_EQ(form.GetDefaultFormFont()->GetFontDict(), courier->GetFontDict());
  EXPECT_TRUE(form.IsModified());
}

TEST(FormControl, ResolvesDefaultAppearanceFontAlignmentAndHighlighting) {
  auto pdf = form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 7 0 R] /DA (/Helv 0 Tf 0 g) /Q 2 "
      "/DR << /Font << /Helv 9 0 R >> >> >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /PageFont 10 0 R >> >> >>",
      "<< /T (p) /FT /Tx /DA (/PageFont 8 Tf) /Q 1 /Kids [5 0 R 6 0 R] >>",
      "<< /Parent 4 0 R /Rect [0 0 1 1] /P 3 0 R /H /O >>",
      "<< /Parent 4 0 R /Rect [0 0 1 1] /DA (/Missing 5 Tf) /Q 0 /H /Q >>",
      "<< /T (q) /FT /Tx /Rect [0 0 1 1] /H /P >>",
      "<< >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormControl* inherits = form.GetField(0)->GetControl(0);
  CPdfiumFormControl* own = form.GetField(0)->GetControl(1);
  CPdfiumFormControl* plain = form.GetField(1)->GetControl(0);
  EXPECT_EQ(inherits->GetDefaultAppearance().GetString(), "/PageFont 8 Tf");
  EXPECT_EQ(own->GetDefaultAppearance().GetString(), "/Missing 5 Tf");
  EXPECT_EQ(plain->GetDefaultAppearance().GetString(), "/Helv 0 Tf 0 g");
  // The DA's font: DR first, then the widget's page.
  ASSERT_NE(inherits->GetDefaultControlFont(), nullptr);
  EXPECT_EQ(inherits->GetDefaultControlFont()->GetBaseFontName(), "Courier");
  EXPECT_EQ(own->GetDefaultControlFont(), nullptr);
  EXPECT_EQ(plain->GetDefaultControlFont()->GetBaseFontName(), "Helvetica");
  EXPECT_EQ(inherits->GetControlAlignment(), 1);
  EXPECT_EQ(own->GetControlAlignment(), 0);
  EXPECT_EQ(plain->GetControlAlignment(), 2);
  EXPECT_EQ(inherits->GetHighlightingMode(), PdfiumHighlightingMode::kOutline);
  EXPECT_EQ(own->GetHighlightingMode(), PdfiumHighlightingMode::kInvert);
  EXPECT_EQ(plain->GetHighlightingMode(), PdfiumHighlightingMode::kPush);
  for (auto mode : {PdfiumHighlightingMode::kNone, PdfiumHighlightingMode::kInvert, PdfiumHighlightingMode::kOutline,
                    PdfiumHighlightingMode::kPush, PdfiumHighlightingMode::kToggle}) {
    EXPECT_EQ(CPdfiumFormControl::HighlightingModeName(mode), std::string_view("NIOPT").substr(static_cast<int>(mode), 1));
  }
}

}  // namespace
