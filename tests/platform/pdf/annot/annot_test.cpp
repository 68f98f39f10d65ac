// Single annotations: subtype codes, flags and visibility, rectangles, the
// appearance stream chosen per mode and state, the fitting matrix, and the
// MK and icon fit views.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/annot/pdfium_annot.h"
#include "platform/pdf/annot/pdfium_appearance_settings.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

TEST(Annot, SubtypeCodesMatchNamesExactly) {
  struct Row {
    const char* name;
    PdfiumAnnotSubtype subtype;
    bool markup;
  };
  const Row rows[] = {
      {"Text", PdfiumAnnotSubtype::kText, true},          {"Link", PdfiumAnnotSubtype::kLink, false},
      {"Squiggly", PdfiumAnnotSubtype::kSquiggly, true},  {"Popup", PdfiumAnnotSubtype::kPopup, false},
      {"Sound", PdfiumAnnotSubtype::kSound, true},        {"FileAttachment", PdfiumAnnotSubtype::kFileAttachment, true},
      {"Widget", PdfiumAnnotSubtype::kWidget, false},     {"3D", PdfiumAnnotSubtype::k3D, false},
      {"Redact", PdfiumAnnotSubtype::kRedact, true},      {"text", PdfiumAnnotSubtype::kUnknown, false},
      {"", PdfiumAnnotSubtype::kUnknown, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CPdfiumAnnot::StringToSubtype(row.name), row.subtype);
    EXPECT_EQ(CPdfiumAnnot::IsMarkup(row.subtype), row.markup);
    if (row.subtype != PdfiumAnnotSubtype::kUnknown) {
      EXPECT_EQ(CPdfiumAnnot::SubtypeToString(row.subtype), row.name);
    }
  }
  EXPECT_EQ(static_cast<int>(CPdfiumAnnot::StringToSubtype("3D")), 25);
}

TEST(Annot, FlagsRectAndVisibility) {
  form_test::EnsurePlatform();
  CPdfiumDocument doc(nullptr);
  struct Row {
    const char* dict;
    bool onScreen;
    bool printed;
  };
  const Row rows[] = {
      {"<< /F 4 >>", true, true},  {"<< >>", true, false},       {"<< /F 6 >>", false, false},
      {"<< /F 36 >>", false, true}, {"<< /F 32 >>", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dict);
    auto dict = form_test::ParseObject(&doc, row.dict);
    CPdfiumAnnot annot(dict->AsDictionary(), &doc);
    EXPECT_EQ(annot.IsVisible(false), row.onScreen);
    EXPECT_EQ(annot.IsVisible(true), row.printed);
  }
  auto dict = form_test::ParseObject(&doc, "<< /Subtype /Square /Rect [100 200 50 20] /F 4 /AS /On >>");
  CPdfiumAnnot annot(dict->AsDictionary(), &doc);
  EXPECT_EQ(annot.GetSubtype(), PdfiumAnnotSubtype::kSquare);
  EXPECT_EQ(annot.GetRect(), CPdfiumRect::FromLRBT(50, 100, 20, 200));
  EXPECT_EQ(annot.GetFlags(), 4u);
  EXPECT_EQ(annot.GetAppearanceState(), "On");
  CPdfiumAnnot empty(nullptr, nullptr);
  EXPECT_EQ(empty.GetSubtype(), PdfiumAnnotSubtype::kUnknown);
  EXPECT_EQ(empty.GetRect(), CPdfiumRect());
  EXPECT_EQ(empty.GetAPStream(PdfiumAppearanceMode::kNormal), nullptr);
}

TEST(Annot, AppearanceStreamPerModeAndState) {
  auto pdf = form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /Length 1 /Name /n >> stream\nn\nendstream",
      "<< /Length 1 /Name /d >> stream\nd\nendstream",
      "<< /Length 1 /Name /on >> stream\no\nendstream",
      "<< /Length 1 /Name /off >> stream\nf\nendstream",
      "<< /FT /Btn /V /On /Kids [] >>",
  });
  struct Row {
    std::string dict;
    PdfiumAppearanceMode mode;
    const char* chosen;
  };
  const Row rows[] = {
      {"<< /AP << /N 3 0 R /D 4 0 R >> >>", PdfiumAppearanceMode::kNormal, "n"},
      {"<< /AP << /N 3 0 R /D 4 0 R >> >>", PdfiumAppearanceMode::kDown, "d"},
      {"<< /AP << /N 3 0 R /D 4 0 R >> >>", PdfiumAppearanceMode::kRollover, "n"},
      {"<< /AS /On /AP << /N << /On 5 0 R /Off 6 0 R >> >> >>", PdfiumAppearanceMode::kNormal, "on"},
      {"<< /AS /Off /AP << /N << /On 5 0 R /Off 6 0 R >> >> >>", PdfiumAppearanceMode::kDown, "off"},
      {"<< /AS /Other /AP << /N << /On 5 0 R /Off 6 0 R >> >> >>", PdfiumAppearanceMode::kNormal, ""},
      // Without AS the field's value names the state, else Off.
      {"<< /Parent 7 0 R /AP << /N << /On 5 0 R /Off 6 0 R >> >> >>", PdfiumAppearanceMode::kNormal, "on"},
      {"<< /AP << /N << /On 5 0 R /Off 6 0 R >> >> >>", PdfiumAppearanceMode::kNormal, "off"},
      {"<< /AP << /N (not a stream) >> >>", PdfiumAppearanceMode::kNormal, ""},
      {"<< /AP 3 0 R >>", PdfiumAppearanceMode::kNormal, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dict);
    auto dict = form_test::ParseObject(pdf.doc(), row.dict);
    CPdfiumStream* stream = CPdfiumAnnot::GetAnnotAP(dict->AsDictionary(), row.mode);
    EXPECT_EQ(stream ? stream->GetDict()->GetNameFor("Name").ToStdString() : "", row.chosen);
  }
}

TEST(Annot, AppearanceFormsAreCachedPerModeUntilCleared) {
  auto pdf = form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /BBox [0 0 10 10] /Length 10 >> stream\n0 0 5 5 re\nendstream",
      "<< /BBox [0 0 10 10] /Length 25 >> stream\n0 0 5 5 re f 1 1 m 2 2 l S\nendstream",
      "<< /AS /On /AP << /N << /On 3 0 R /Off 4 0 R >> >> >>",
  });
  auto* dict = pdf.doc()->GetOrParseIndirectObject(5)->AsDictionary();
  CPdfiumAnnot annot(dict, pdf.doc());
  CPdfiumForm* on = annot.GetAPForm(nullptr, PdfiumAppearanceMode::kNormal);
  ASSERT_NE(on, nullptr);
  EXPECT_TRUE(on->IsParsed());
  EXPECT_EQ(on->GetStream()->GetObjNum(), 3u);
  EXPECT_EQ(annot.GetAPForm(nullptr, PdfiumAppearanceMode::kNormal), on);
  // Another state picks the other stream.
  dict->SetNewFor<CPdfiumName>("AS", "Off");
  CPdfiumForm* off = annot.GetAPForm(nullptr, PdfiumAppearanceMode::kNormal);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->GetStream()->GetObjNum(), 4u);
  EXPECT_EQ(off->GetCount(), 2u);
  // New content in the same stream shows after ClearCachedAP.
  auto* stream = pdf.doc()->GetOrParseIndirectObject(4)->AsStream();
  const std::string empty = "";
  stream->SetData(reinterpret_cast<const uint8_t*>(empty.data()), 0, false);
  EXPECT_EQ(annot.GetAPForm(nullptr, PdfiumAppearanceMode::kNormal)->GetCount(), 2u);
  annot.ClearCachedAP();
  EXPECT_EQ(annot.GetAPForm(nullptr, PdfiumAppearanceMode::kNormal)->GetCount(), 0u);
  dict->RemoveFor("AP");
  EXPECT_EQ(annot.GetAPForm(nullptr, PdfiumAppearanceMode::kDown), nullptr);
}

TEST(Annot, AppearanceMatrixFitsTheMappedBoxOntoRect) {
  CPdfiumDocument doc(nullptr);
  auto form = form_test::ParseObject(&doc, "<< /BBox [0 0 20 10] >>");
  CPdfiumMatrix plain = CPdfiumAnnot::GetAPMatrix(CPdfiumRect::FromLRBT(100, 140, 50, 60), form->AsDictionary());
  EXPECT_EQ(plain.Transform(CPdfiumPoint(0, 0)), CPdfiumPoint(100, 50));
  EXPECT_EQ(plain.Transform(CPdfiumPoint(20, 10)), CPdfiumPoint(140, 60));
  // A quarter turn: the box maps onto [-10 0 0 20] before fitting.
  auto turned = form_test::ParseObject(&doc, "<< /BBox [0 0 20 10] /Matrix [0 1 -1 0 0 0] >>");
  CPdfiumMatrix fit = CPdfiumAnnot::GetAPMatrix(CPdfiumRect::FromLRBT(0, 10, 0, 20), turned->AsDictionary());
  CPdfiumPoint corner = fit.Transform(CPdfiumPoint(20, 10));
  EXPECT_NEAR(corner.x, 0, 1e-4);
  EXPECT_NEAR(corner.y, 20, 1e-4);
}

TEST(AppearanceSettings, ColoursByComponentCount) {
  CPdfiumDocument doc(nullptr);
  auto mk = form_test::ParseObject(
      &doc, "<< /BC [] /BG [0.2] /A [1 0 0] /B [0 0 0 1] /C [1 1] /R 90 /CA (4) /TP 2 /IF << /SW /B >> >>");
  CPdfiumAppearanceSettings settings(mk->AsDictionary());
  struct Row {
    const char* key;
    PdfiumMKColorType type;
    uint32_t argb;
  };
  const Row rows[] = {
      {"BC", PdfiumMKColorType::kTransparent, 0},       {"BG", PdfiumMKColorType::kGray, 0xFF333333},
      {"A", PdfiumMKColorType::kRGB, 0xFFFF0000},       {"B", PdfiumMKColorType::kCMYK, 0xFF000000},
      {"C", PdfiumMKColorType::kTransparent, 0},        {"X", PdfiumMKColorType::kTransparent, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    PdfiumMKColorType type;
    EXPECT_EQ(settings.GetColorARGB(row.key, &type), row.argb);
    EXPECT_EQ(type, row.type);
  }
  EXPECT_FLOAT_EQ(settings.GetColorComponent("BG", 0), 0.2f);
  EXPECT_EQ(settings.GetRotation(), 90);
  EXPECT_EQ(settings.GetCaption("CA"), L"4");
  EXPECT_EQ(settings.GetTextPosition(), 2);
  EXPECT_EQ(settings.GetIconFit().GetScaleMethod(), PdfiumIconScaleMethod::kBigger);
  CPdfiumAppearanceSettings::SetColor(mk->AsDictionary(), "BC", 0xFFFF7F00);
  const CPdfiumArray* written = mk->AsDictionary()->GetArrayFor("BC");
  ASSERT_EQ(written->GetCount(), 3u);
  EXPECT_FLOAT_EQ(written->GetNumberAt(0), 1.0f);
  EXPECT_NEAR(written->GetNumberAt(1), 127.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(written->GetNumberAt(2), 0.0f);
}

TEST(IconFit, DefaultsForMissingEntries) {
  CPdfiumDocument doc(nullptr);
  CPdfiumIconFit none(nullptr);
  EXPECT_EQ(none.GetScaleMethod(), PdfiumIconScaleMethod::kAlways);
  EXPECT_TRUE(none.IsProportionalScale());
  EXPECT_EQ(none.GetIconBottomLeftPosition(), CPdfiumPoint(0.5f, 0.5f));
  EXPECT_FALSE(none.GetFittingBounds());
  auto dict = form_test::ParseObject(&doc, "<< /SW /Q /S /A /A [0.25] /FB true >>");
  CPdfiumIconFit fit(dict->AsDictionary());
  EXPECT_EQ(fit.GetScaleMethod(), PdfiumIconScaleMethod::kAlways);
  EXPECT_FALSE(fit.IsProportionalScale());
  EXPECT_EQ(fit.GetIconBottomLeftPosition(), CPdfiumPoint(0.25f, 0.5f));
  EXPECT_TRUE(fit.GetFittingBounds());
}

}  // namespace
