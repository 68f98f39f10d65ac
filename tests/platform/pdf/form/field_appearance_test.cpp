// Generated widget appearances: what the content of each kind holds
// (background, border, /Tx BMC text, comb cells, password, options and
// selection, check glyphs, captions), the resources and box, rotation,
// buttons that keep their designed appearance, and the annotation list's
// generation under NeedAppearances.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/form/pdfium_field_appearance.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

std::string StreamText(const CPdfiumStream* stream) {
  std::vector<uint8_t> data;
  if (!stream || !stream->GetDecodedData(1 << 20, &data)) return std::string();
  return std::string(data.begin(), data.end());
}

std::string NormalAppearance(const CPdfiumDictionary* widget) {
  return StreamText(CPdfiumAnnot::GetAnnotAP(widget, PdfiumAppearanceMode::kNormal));
}

CPdfiumFormField* FieldNamed(const CPdfiumInterForm& form, const wchar_t* name) {
  return form.CountFields(name) ? form.GetField(0, name) : nullptr;
}

TEST(FieldAppearance, TextFieldsOfTheCorpusForm) {
  auto pdf = form_test::LoadCorpus("rl-form.pdf");
  CPdfiumInterForm form(pdf.doc(), true);
  CPdfiumFormField* email = FieldNamed(form, L"email");
  ASSERT_NE(email, nullptr);
  ASSERT_TRUE(email->SetValue(L"me (at) example\u6F22.org"));
  CPdfiumDictionary* widget = email->GetControl(0)->GetWidget();
  const std::string content = NormalAppearance(widget);
  // Background and border from MK, the text inside /Tx BMC with the DA's
  // font and colour; the character Helvetica cannot encode is gone.
  EXPECT_NE(content.find("0.8 0.843 1 rg\n0 0 250 20 re f"), std::string::npos) << content;
  EXPECT_NE(content.find("0.1 0.1 0.1 RG\n1 w\n0.5 0.5 249 19 re S"), std::string::npos) << content;
  size_t bmc = content.find("/Tx BMC");
  ASSERT_NE(bmc, std::string::npos);
  EXPECT_NE(content.find("/Helv 12 Tf\n.1 .1 .1 rg", bmc), std::string::npos);
  EXPECT_NE(content.find("(me \\(at\\) example.org) Tj", bmc), std::string::npos);
  EXPECT_NE(content.find("EMC", bmc), std::string::npos);
  const CPdfiumStream* stream = CPdfiumAnnot::GetAnnotAP(widget, PdfiumAppearanceMode::kNormal);
  EXPECT_EQ(stream->GetDict()->GetRectFor("BBox"), CPdfiumRect::FromLRBT(0, 250, 0, 20));
  EXPECT_EQ(stream->GetDict()->GetNameFor("Subtype"), "Form");
  const CPdfiumDictionary* fonts = stream->GetDict()->GetDictFor("Resources")->GetDictFor("Font");
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->GetDictFor("Helv")->GetNameFor("BaseFont"), "Helvetica");

  // Several lines wrap inside the comments field.
  CPdfiumFormField* comments = FieldNamed(form, L"comments");
  ASSERT_TRUE(comments->SetValue(L"first line\nsecond line that is long enough to wrap inside the box width"));
  const std::string multi = NormalAppearance(comments->GetControl(0)->GetWidget());
  size_t shows = 0;
  for (size_t at = multi.find(" Tj"); at != std::string::npos; at = multi.find(" Tj", at + 1)) ++shows;
  EXPECT_GE(shows, 3u) << multi;
}

// One text field per row on one page, each with its own flags.
form_test::Pdf TextFieldFile(const std::string& extra, const std::string& widgetExtra = "") {
  return form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /DA (/Helv 10 Tf 0 g) >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] >>",
      "<< /T (f) /FT /Tx " + extra + " /Type /Annot /Subtype /Widget /Rect [10 10 110 30] /P 3 0 R " +
          widgetExtra + " >>",
  });
}

TEST(FieldAppearance, TextFlagsShapeTheText) {
  struct Row {
    const char* what;
    std::string extra;
    std::string widgetExtra;
    const wchar_t* value;
    std::vector<std::string> wanted;
    std::vector<std::string> unwanted;
  };
  const Row rows[] = {
      {"password", "/Ff 8192", "", L"abc", {"(***) Tj"}, {"abc"}},
      {"comb", "/Ff 16777216 /MaxLen 4", "", L"abcdef", {"(a) Tj", "(d) Tj"}, {"(e) Tj", "(ab"}},
      {"max length", "/MaxLen 3", "", L"abcdef", {"(abc) Tj"}, {"(abcd"}},
      {"centred", "/Q 1", "", L"x", {"(x) Tj"}, {}},
      {"no border without BC", "", "/MK << /BG [1 1 0] >>", L"x", {"1 1 0 rg"}, {" re S"}},
      {"dashed", "", "/MK << /BC [0 0 1] >> /BS << /S /D /W 2 /D [2 1] >>", L"x", {"[2 1] 0 d", "0 0 1 RG\n2 w"}, {}},
      {"beveled", "", "/MK << /BC [0] /BG [0.5] >> /BS << /S /B >>", L"x", {"1 g\n", "0.5 g\n", "h f"}, {}},
      {"underline", "", "/MK << /BC [0] >> /BS << /S /U >>", L"x", {" l S"}, {" re S"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto pdf = TextFieldFile(row.extra, row.widgetExtra);
    CPdfiumInterForm form(pdf.doc(), true);
    ASSERT_TRUE(form.GetField(0)->SetValue(row.value));
    const std::string content = NormalAppearance(form.GetField(0)->GetControl(0)->GetWidget());
    for (const std::string& text : row.wanted) EXPECT_NE(content.find(text), std::string::npos) << text << "\n" << content;
    for (const std::string& text : row.unwanted) EXPECT_EQ(content.find(text), std::string::npos) << text << "\n" << content;
  }
}

TEST(FieldAppearance, RotationTurnsTheBox) {
  auto pdf = TextFieldFile("", "/MK << /R 90 >>");
  CPdfiumInterForm form(pdf.doc(), true);
  ASSERT_TRUE(form.GetField(0)->SetValue(L"up"));
  const CPdfiumStream* stream =
      CPdfiumAnnot::GetAnnotAP(form.GetField(0)->GetControl(0)->GetWidget(), PdfiumAppearanceMode::kNormal);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->GetDict()->GetRectFor("BBox"), CPdfiumRect::FromLRBT(0, 20, 0, 100));
  EXPECT_EQ(stream->GetDict()->GetMatrixFor("Matrix"), CPdfiumMatrix(0, 1, -1, 0, 0, 0));
  CPdfiumMatrix fit = CPdfiumAnnot::GetAPMatrix(CPdfiumRect::FromLRBT(10, 110, 10, 30), stream->GetDict());
  CPdfiumPoint corner = fit.Transform(CPdfiumPoint(20, 100));
  EXPECT_NEAR(corner.x, 10, 1e-3);
  EXPECT_NEAR(corner.y, 30, 1e-3);
}

TEST(FieldAppearance, ChoiceFieldsOfTheCorpusForm) {
  auto pdf = form_test::LoadCorpus("rl-form.pdf");
  CPdfiumInterForm form(pdf.doc(), true);
  CPdfiumFormField* country = FieldNamed(form, L"country");
  ASSERT_TRUE(country->SetItemSelection(2, true));
  EXPECT_NE(NormalAppearance(country->GetControl(0)->GetWidget()).find("(Japan) Tj"), std::string::npos);
  CPdfiumFormField* colours = FieldNamed(form, L"colours");
  ASSERT_TRUE(colours->SetItemSelection(1, true));
  const std::string list = NormalAppearance(colours->GetControl(0)->GetWidget());
  for (const char* text : {"(red) Tj", "(green) Tj", "(blue) Tj", "0.6 0.75 0.85 rg"}) {
    EXPECT_NE(list.find(text), std::string::npos) << text << "\n" << list;
  }
}

TEST(FieldAppearance, ButtonsKeepTheirDesignUnlessForced) {
  auto pdf = form_test::LoadCorpus("rl-form.pdf");
  CPdfiumInterForm form(pdf.doc(), true);
  CPdfiumFormField* agree = FieldNamed(form, L"agree");
  CPdfiumDictionary* widget = agree->GetControl(0)->GetWidget();
  const std::string before = NormalAppearance(widget);
  ASSERT_TRUE(agree->CheckControl(0, false));
  EXPECT_EQ(widget->GetNameFor("AS"), "Off");
  ASSERT_TRUE(agree->CheckControl(0, true));
  EXPECT_EQ(NormalAppearance(widget), before);
  form.GenerateAppearance(agree);
  const std::string forced = NormalAppearance(widget);
  EXPECT_NE(forced, before);
  EXPECT_NE(forced.find("/ZaDb"), std::string::npos) << forced;
  EXPECT_NE(forced.find("(4) Tj"), std::string::npos) << forced;
}

TEST(FieldAppearance, ButtonsWithoutAppearancesGetBothStates) {
  auto pdf = form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 5 0 R 6 0 R] >>",
      "<< /T (check) /FT /Btn /Type /Annot /Subtype /Widget /Rect [0 0 20 20] /MK << /CA (8) >> /V /Yes >>",
      "<< /T (radio) /FT /Btn /Ff 32768 /Type /Annot /Subtype /Widget /Rect [30 0 50 20] >>",
      "<< /T (push) /FT /Btn /Ff 65536 /Type /Annot /Subtype /Widget /Rect [60 0 160 20] "
      "/MK << /CA (Send) /BG [0.75] >> /DA (/Helv 0 Tf 0 g) >>",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  form.GenerateAllAppearances();
  CPdfiumDictionary* check = form.GetField(0)->GetControl(0)->GetWidget();
  const CPdfiumDictionary* states = check->GetDictFor("AP")->GetDictFor("N");
  ASSERT_NE(states, nullptr);
  EXPECT_NE(StreamText(states->GetStreamFor("Yes")).find("(8) Tj"), std::string::npos);
  EXPECT_EQ(StreamText(states->GetStreamFor("Off")).find("Tj"), std::string::npos);
  EXPECT_EQ(check->GetNameFor("AS"), "Off");
  const CPdfiumDictionary* radio = form.GetField(1)->GetControl(0)->GetWidget()->GetDictFor("AP")->GetDictFor("N");
  EXPECT_NE(StreamText(radio->GetStreamFor("Yes")).find("(l) Tj"), std::string::npos);
  const std::string push = NormalAppearance(form.GetField(2)->GetControl(0)->GetWidget());
  EXPECT_NE(push.find("(Send) Tj"), std::string::npos) << push;
  EXPECT_NE(push.find("0.75 g"), std::string::npos) << push;
  // The check box can now be checked against its generated on-state.
  EXPECT_TRUE(form.GetField(0)->CheckControl(0, true));
  EXPECT_EQ(check->GetNameFor("AS"), "Yes");
}

TEST(FieldAppearance, NeedAppearancesMakesTheAnnotationListGenerate) {
  auto pdf = form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] /NeedAppearances true /DA (/Helv 9 Tf 0 g) >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] >>",
      "<< /T (f) /FT /Tx /V (later) /Type /Annot /Subtype /Widget /Rect [10 10 110 30] >>",
  });
  CPdfiumPage page;
  page.Load(pdf.doc(), pdf.doc()->GetPageDictionary(0), false);
  CPdfiumInterForm::SetUpdateAP(false);
  { CPdfiumAnnotList list(&page); }
  EXPECT_EQ(NormalAppearance(pdf.doc()->GetPageDictionary(0)->GetArrayFor("Annots")->GetDictAt(0)), "");
  CPdfiumInterForm::SetUpdateAP(true);
  CPdfiumAnnotList list(&page);
  EXPECT_NE(NormalAppearance(list.GetAt(0)->GetAnnotDict()).find("(later) Tj"), std::string::npos);
}

TEST(FieldAppearance, WidgetsWithoutRectOrTypeAreLeftAlone) {
  form_test::EnsurePlatform();
  auto pdf = form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /T (a) /FT /Tx /V (x) >>",
      "<< /T (b) /FT /Sig /Rect [0 0 1 1] >>",
      "<< /T (c) /Rect [0 0 1 1] >>",
  });
  for (uint32_t number : {3u, 4u, 5u}) {
    auto* widget = pdf.doc()->GetOrParseIndirectObject(number)->AsDictionary();
    EXPECT_FALSE(CPdfiumFieldAppearance::GenerateWidget(pdf.doc(), widget, true)) << number;
    EXPECT_FALSE(widget->KeyExist("AP"));
  }
  EXPECT_FALSE(CPdfiumFieldAppearance::GenerateWidget(pdf.doc(), nullptr, true));
}

}  // namespace
