// The content parser: operators into page objects with their states,
// Contents arrays, q/Q, clipping, colours, ExtGState keys, text, inline
// images, forms, shadings and marked content.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_page_data.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_tiling_pattern.h"
#include "tests/platform/pdf/page/page_test_support.h"

namespace {

using pagetest::ContentFixture;

const CPdfiumPathObject* PathAt(const ContentFixture& f, size_t i) {
  const CPdfiumPageObject* object = f.page->GetObjectByIndex(i);
  return object ? object->AsPath() : nullptr;
}

const CPdfiumTextObject* TextAt(const ContentFixture& f, size_t i) {
  const CPdfiumPageObject* object = f.page->GetObjectByIndex(i);
  return object ? object->AsText() : nullptr;
}

// A form XObject stream written in PDF syntax.
std::string Form(std::string_view content, std::string_view extraKeys = "") {
  return "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] " + std::string(extraKeys) + " /Length " +
         std::to_string(content.size()) + " >>\nstream\n" + std::string(content) + "\nendstream";
}

const char* kHelvetica = "<< /Font << /F1 4 0 R >> >>";
const char* kHelveticaFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

TEST(ContentParser, PathsWithTheirPaintingOperators) {
  EXPECT_FALSE(ContentFixture("0 0 m 1 1 l S").page->ParseStoppedEarly());
  struct Case {
    const char* op;
    PdfiumFillMode fill;
    bool stroke;
    bool closes;
  };
  const Case cases[] = {
      {"S", PdfiumFillMode::kNone, true, false},     {"s", PdfiumFillMode::kNone, true, true},
      {"f", PdfiumFillMode::kWinding, false, false}, {"F", PdfiumFillMode::kWinding, false, false},
      {"f*", PdfiumFillMode::kEvenOdd, false, false}, {"B", PdfiumFillMode::kWinding, true, false},
      {"B*", PdfiumFillMode::kEvenOdd, true, false}, {"b", PdfiumFillMode::kWinding, true, true},
      {"b*", PdfiumFillMode::kEvenOdd, true, true},
  };
  for (const Case& row : cases) {
    ContentFixture f(std::string("2 0 0 2 5 5 cm 0 0 m 10 0 l 10 10 20 20 30 10 c 5 5 6 6 v 7 7 8 8 y ") + row.op);
    const CPdfiumPathObject* path = PathAt(f, 0);
    ASSERT_NE(path, nullptr) << row.op;
    EXPECT_EQ(path->fillMode, row.fill) << row.op;
    EXPECT_EQ(path->stroke, row.stroke) << row.op;
    EXPECT_EQ(path->matrix, CPdfiumMatrix(2, 0, 0, 2, 5, 5));
    const auto& points = path->path->GetPoints();
    ASSERT_EQ(points.size(), 11u) << row.op;
    EXPECT_EQ(points[0].GetType(), PdfiumPathPointType::kMoveTo);
    EXPECT_EQ(points[1].GetType(), PdfiumPathPointType::kLineTo);
    EXPECT_EQ(points[2].GetType(), PdfiumPathPointType::kBezierTo);
    // v takes the current point as its first control point, y repeats
    // the end point as the second.
    EXPECT_EQ(points[5].GetPoint(), CPdfiumPoint(30, 10));
    EXPECT_EQ(points[9].GetPoint(), CPdfiumPoint(8, 8));
    EXPECT_EQ(points[10].GetPoint(), CPdfiumPoint(8, 8));
    EXPECT_EQ(points.back().IsClosing(), row.closes) << row.op;
  }
  // n paints nothing.
  ContentFixture none("0 0 m 10 10 l n");
  EXPECT_EQ(none.page->GetCount(), 0u);
}

TEST(ContentParser, RectanglesAndBoxes) {
  ContentFixture f("5 w 10 20 30 40 re S 10 20 30 40 re f");
  ASSERT_EQ(f.page->GetCount(), 2u);
  EXPECT_TRUE(PathAt(f, 0)->path->IsRect());
  // A stroked box grows by half the line width.
  EXPECT_EQ(PathAt(f, 0)->GetBBox(), CPdfiumRect::FromLRBT(7.5f, 42.5f, 17.5f, 62.5f));
  EXPECT_EQ(PathAt(f, 1)->GetBBox(), CPdfiumRect::FromLRBT(10, 40, 20, 60));
}

TEST(ContentParser, ContentsArraysJoinWithWhiteSpace) {
  ContentFixture f(std::vector<std::string>{"0 0 m 10", "20 l S"}, "<<>>", {});
  ASSERT_EQ(f.page->GetCount(), 1u);
  EXPECT_EQ(PathAt(f, 0)->path->GetPoint(1), CPdfiumPoint(10, 20));
}

TEST(ContentParser, SaveAndRestore) {
  ContentFixture f("2 w q 5 w 0 0 1 rg 1 0 0 1 50 50 cm 0 0 m 1 1 l B Q 0 0 m 1 1 l B Q Q 0 0 m 1 1 l S");
  ASSERT_EQ(f.page->GetCount(), 3u);
  EXPECT_EQ(PathAt(f, 0)->graphState.GetLineWidth(), 5.0f);
  EXPECT_EQ(PathAt(f, 0)->matrix, CPdfiumMatrix(1, 0, 0, 1, 50, 50));
  EXPECT_EQ(PathAt(f, 1)->graphState.GetLineWidth(), 2.0f);
  EXPECT_EQ(PathAt(f, 1)->colorState.GetFillRGB(), 0u);
  EXPECT_TRUE(PathAt(f, 1)->matrix.IsIdentity());
  // Extra Q operators change nothing.
  EXPECT_EQ(PathAt(f, 2)->graphState.GetLineWidth(), 2.0f);
}

TEST(ContentParser, SaveStackIsBounded) {
  // 2000 q, a path, 2000 Q: the saves beyond the limit are ignored and so
  // are the restores that match them.
  std::string content = "3 w ";
  for (int i = 0; i < 2000; ++i) content += "q ";
  content += "7 w 0 0 m 1 1 l S ";
  for (int i = 0; i < 2000; ++i) content += "Q ";
  content += "0 0 m 1 1 l S";
  ContentFixture f(content);
  ASSERT_EQ(f.page->GetCount(), 2u);
  EXPECT_EQ(PathAt(f, 0)->graphState.GetLineWidth(), 7.0f);
  EXPECT_EQ(PathAt(f, 1)->graphState.GetLineWidth(), 3.0f);
}

TEST(ContentParser, ClipsApplyToTheObjectsAfterTheClippingPath) {
  ContentFixture f("10 10 50 50 re W n 0 0 100 100 re W* f 20 20 m 30 30 l S");
  ASSERT_EQ(f.page->GetCount(), 2u);
  // The first rectangle clips the fill; the fill's own path clips only
  // what follows (two rectangles become their intersection).
  const CPdfiumPathObject* fill = PathAt(f, 0);
  ASSERT_EQ(fill->clipPath.GetPathCount(), 1u);
  EXPECT_EQ(fill->clipPath.GetClipBox(CPdfiumRect()), CPdfiumRect::FromLRBT(10, 60, 10, 60));
  const CPdfiumPathObject* stroke = PathAt(f, 1);
  EXPECT_EQ(stroke->clipPath.GetPathCount(), 1u);
  EXPECT_EQ(stroke->clipPath.GetClipBox(CPdfiumRect()), CPdfiumRect::FromLRBT(10, 60, 10, 60));
  // Clip paths are kept in page space, with their rule.
  ContentFixture g("2 0 0 2 0 0 cm 0 0 m 10 0 l 0 10 l h W* n 0 0 5 5 re f");
  ASSERT_EQ(g.page->GetCount(), 1u);
  EXPECT_EQ(PathAt(g, 0)->clipPath.GetClipType(0), PdfiumFillMode::kEvenOdd);
  EXPECT_EQ(PathAt(g, 0)->clipPath.GetPath(0)->GetPoint(1), CPdfiumPoint(20, 0));
}

TEST(ContentParser, ColoursFromDeviceOperatorsAndNamedSpaces) {
  ContentFixture f(
      "0.5 g 1 0 0 RG 0 0 m 1 1 l B "
      "0 1 0 0 k 0 0 0 0.2 K 0 0 m 1 1 l B 0.5 K "
      "/CS0 cs 1 sc /DeviceRGB CS 0 0 1 SC 0 0 m 1 1 l B",
      "<< /ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <000000FFFF00>] >> >>");
  ASSERT_EQ(f.page->GetCount(), 3u);
  EXPECT_EQ(PathAt(f, 0)->colorState.GetFillRGB(), 0x808080u);
  EXPECT_EQ(PathAt(f, 0)->colorState.GetStrokeRGB(), 0x0000FFu);
  EXPECT_EQ(PathAt(f, 1)->colorState.GetFillColor()->GetColorSpace()->GetFamily(), PdfiumColorSpaceFamily::kDeviceCMYK);
  EXPECT_EQ(PathAt(f, 1)->colorState.GetFillRGB(), 0xFF00FFu);
  EXPECT_EQ(PathAt(f, 1)->colorState.GetStrokeRGB(), 0xCCCCCCu);
  EXPECT_EQ(PathAt(f, 2)->colorState.GetFillColor()->GetColorSpace()->GetFamily(), PdfiumColorSpaceFamily::kIndexed);
  EXPECT_EQ(PathAt(f, 2)->colorState.GetFillRGB(), 0x00FFFFu);
  EXPECT_EQ(PathAt(f, 2)->colorState.GetStrokeRGB(), 0xFF0000u);
  // A space that is not there leaves the colour as it was.
  ContentFixture missing("1 0 0 rg /Nothing cs 0.5 sc 0 0 m 1 1 l f");
  EXPECT_EQ(PathAt(missing, 0)->colorState.GetFillColor()->GetColorSpace()->GetFamily(),
            PdfiumColorSpaceFamily::kDeviceRGB);
}

TEST(ContentParser, PatternColoursAndShadings) {
  const std::vector<std::string> extra = {
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>",
      "<< /PatternType 2 /Shading 4 0 R >>",
      "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 /Length 11 >>\n"
      "stream\n0 0 5 5 re f\nendstream",
  };
  ContentFixture f(
      "/Pattern cs /P1 scn 0 0 50 50 re f /P2 scn 0 0 20 20 re f "
      "q 10 10 80 80 re W n /Sh1 sh Q",
      "<< /Pattern << /P1 5 0 R /P2 6 0 R >> /Shading << /Sh1 4 0 R >> >>", extra);
  ASSERT_EQ(f.page->GetCount(), 3u);
  const CPdfiumColor* shadingFill = PathAt(f, 0)->colorState.GetFillColor();
  ASSERT_TRUE(shadingFill->IsPattern());
  ASSERT_NE(shadingFill->GetPattern(), nullptr);
  EXPECT_NE(shadingFill->GetPattern()->AsShadingPattern(), nullptr);
  EXPECT_EQ(PathAt(f, 0)->colorState.GetFillRGB(), 0xFFFFFFFFu);
  CPdfiumTilingPattern* tiling = PathAt(f, 1)->colorState.GetFillColor()->GetPattern()->AsTilingPattern();
  ASSERT_NE(tiling, nullptr);
  ASSERT_NE(tiling->GetForm(), nullptr);
  EXPECT_TRUE(tiling->GetForm()->IsParsed());
  EXPECT_EQ(tiling->GetForm()->GetCount(), 1u);
  EXPECT_EQ(tiling->GetXStep(), 10.0f);

  const CPdfiumShadingObject* shading = f.page->GetObjectByIndex(2)->AsShading();
  ASSERT_NE(shading, nullptr);
  EXPECT_EQ(shading->GetShading()->GetShadingType(), PdfiumShadingType::kAxial);
  EXPECT_EQ(shading->GetBBox(), CPdfiumRect::FromLRBT(10, 90, 10, 90));
  float color[3];
  const float t = 1.0f;
  ASSERT_TRUE(shading->GetShading()->EvaluateFunctions(&t, 1, color));
  EXPECT_FLOAT_EQ(color[2], 1.0f);
}

TEST(ContentParser, ExtGStateKeys) {
  const std::vector<std::string> extra = {
      "<< /LW 3 /LC 1 /LJ 2 /ML 4 /D [[2 1] 0.5] /RI /Perceptual /CA 0.25 /ca 0.5 /BM /Multiply /SA true "
      "/OP true /OPM 1 /FL 2 /SM 0.1 /AIS true /TK true /SMask << /S /Luminosity /G 5 0 R >> "
      "/Font [6 0 R 14] >>",
      "<< /Subtype /Form /BBox [0 0 1 1] /Length 0 >>\nstream\n\nendstream",
      kHelveticaFont,
  };
  ContentFixture f("2 0 0 2 0 0 cm /G1 gs 0 0 m 1 1 l S BT (A) Tj ET", "<< /ExtGState << /G1 4 0 R >> >>", extra);
  ASSERT_EQ(f.page->GetCount(), 2u);
  const CPdfiumPathObject* path = PathAt(f, 0);
  EXPECT_EQ(path->graphState.GetLineWidth(), 3.0f);
  EXPECT_EQ(path->graphState.GetLineCap(), PdfiumLineCap::kRound);
  EXPECT_EQ(path->graphState.GetLineJoin(), PdfiumLineJoin::kBevel);
  EXPECT_EQ(path->graphState.GetMiterLimit(), 4.0f);
  EXPECT_EQ(path->graphState.GetDashArray(), (std::vector<float>{2, 1}));
  EXPECT_EQ(path->graphState.GetDashPhase(), 0.5f);
  const CPdfiumGeneralStateData* general = path->generalState.GetObject();
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->renderingIntent, PdfiumRenderingIntent::kPerceptual);
  EXPECT_EQ(general->strokeAlpha, 0.25f);
  EXPECT_EQ(general->fillAlpha, 0.5f);
  EXPECT_EQ(general->blendType, PdfiumBlendMode::kMultiply);
  EXPECT_EQ(general->blendModeName, "Multiply");
  EXPECT_TRUE(general->strokeAdjust);
  EXPECT_TRUE(general->strokeOverprint);
  EXPECT_TRUE(general->fillOverprint);  // OP without op sets both
  EXPECT_EQ(general->overprintMode, 1);
  EXPECT_EQ(general->flatness, 2.0f);
  EXPECT_FLOAT_EQ(general->smoothness, 0.1f);
  EXPECT_TRUE(general->alphaSource);
  EXPECT_TRUE(general->textKnockout);
  ASSERT_NE(general->softMask, nullptr);
  EXPECT_EQ(general->softMaskMatrix, CPdfiumMatrix(2, 0, 0, 2, 0, 0));
  EXPECT_EQ(general->matrix, CPdfiumMatrix(2, 0, 0, 2, 0, 0));
  const CPdfiumTextObject* text = TextAt(f, 1);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->GetFont(), nullptr);
  EXPECT_EQ(text->GetFont()->GetBaseFontName(), "Helvetica");
  EXPECT_EQ(text->GetFontSize(), 14.0f);
}

TEST(ContentParser, TextPositionsFromWidthsAndSpacing) {
  // Helvetica: H 722, e 556, l 222, o 556, space 278.
  ContentFixture f("BT /F1 10 Tf 100 200 Td 1 Tc 2 Tw (Hel lo) Tj ET", kHelvetica, {kHelveticaFont});
  const CPdfiumTextObject* text = TextAt(f, 0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetPos(), CPdfiumPoint(100, 200));
  ASSERT_EQ(text->CountChars(), 6u);
  const float expected[] = {0, 8.22f, 14.78f, 18.0f, 23.78f, 27.0f};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(text->GetCharInfo(i).x, expected[i], 1e-4) << i;
  EXPECT_EQ(text->GetCharInfo(3).code, static_cast<uint32_t>(' '));
}

TEST(ContentParser, KerningItemsAndTextMatrixAdvance) {
  ContentFixture f("BT /F1 10 Tf [(A) -500 (B) 250 250 (C)] TJ (D) Tj ET", kHelvetica, {kHelveticaFont});
  ASSERT_EQ(f.page->GetCount(), 2u);
  const CPdfiumTextObject* text = TextAt(f, 0);
  ASSERT_EQ(text->CountItems(), 5u);
  EXPECT_EQ(text->GetCharPositions().size(), 4u);
  EXPECT_EQ(text->GetItemInfo(1).code, CPdfiumTextObject::kCharKerning);
  EXPECT_EQ(text->GetItemInfo(1).x, -500.0f);  // a kerning item keeps its number
  EXPECT_EQ(text->GetItemInfo(3).x, 500.0f);   // numbers in a row add up
  // A 667 + 5 (kerning) = 11.67, B 667 - 5 = 18.34 from the origin.
  EXPECT_NEAR(text->GetCharInfo(1).x, 11.67f, 1e-4);
  EXPECT_NEAR(text->GetCharInfo(2).x, 13.34f, 1e-4);
  // The next show starts after C (722).
  EXPECT_NEAR(TextAt(f, 1)->GetPos().x, 20.56f, 1e-3);
  // Numbers before the first string move the start.
  ContentFixture lead("BT /F1 10 Tf [-1000 (A)] TJ ET", kHelvetica, {kHelveticaFont});
  EXPECT_NEAR(TextAt(lead, 0)->GetPos().x, 10.0f, 1e-4);
  EXPECT_EQ(TextAt(lead, 0)->CountItems(), 1u);
}

TEST(ContentParser, ScaleAndRiseFoldIntoTheTextMatrix) {
  ContentFixture f("BT /F1 10 Tf 50 Tz 3 Ts 2 0 0 2 10 20 Tm (AB) Tj (C) Tj ET", kHelvetica, {kHelveticaFont});
  const CPdfiumTextObject* text = TextAt(f, 0);
  // [0.5 0 0 1 0 3] x [2 0 0 2 10 20].
  EXPECT_EQ(text->GetTextMatrix(), CPdfiumMatrix(1, 0, 0, 2, 10, 26));
  // Positions stay unscaled: the matrix carries the 50 %.
  EXPECT_NEAR(text->GetCharInfo(1).x, 6.67f, 1e-4);
  // The pen moved 13.34 x 0.5 in text space, 13.34 on the page.
  EXPECT_NEAR(TextAt(f, 1)->GetPos().x, 10 + 13.34f, 1e-3);
  EXPECT_NEAR(TextAt(f, 1)->GetPos().y, 26, 1e-4);
}

TEST(ContentParser, TextLineOperators) {
  ContentFixture f("BT /F1 10 Tf 14 TL 10 100 Td (a) Tj T* (b) Tj 5 -20 TD (c) Tj (d) ' 3 1 (e) \" ET", kHelvetica,
                   {kHelveticaFont});
  ASSERT_EQ(f.page->GetCount(), 5u);
  EXPECT_EQ(TextAt(f, 1)->GetPos(), CPdfiumPoint(10, 86));
  EXPECT_EQ(TextAt(f, 2)->GetPos(), CPdfiumPoint(15, 66));
  EXPECT_EQ(TextAt(f, 3)->GetPos(), CPdfiumPoint(15, 46));  // TD set the leading to 20
  EXPECT_EQ(TextAt(f, 4)->GetPos(), CPdfiumPoint(15, 26));
  EXPECT_EQ(TextAt(f, 4)->textState.GetWordSpace(), 3.0f);
  EXPECT_EQ(TextAt(f, 4)->textState.GetCharSpace(), 1.0f);
}

TEST(ContentParser, TextStateKeepsTheCtmAndAddsClipText) {
  ContentFixture f("2 0 0 3 0 0 cm BT /F1 10 Tf 7 Tr (A) Tj ET 0 0 5 5 re f", kHelvetica, {kHelveticaFont});
  ASSERT_EQ(f.page->GetCount(), 2u);
  const CPdfiumTextObject* text = TextAt(f, 0);
  EXPECT_EQ(text->textState.GetCTM(), CPdfiumMatrix(2, 0, 0, 3, 0, 0));
  EXPECT_EQ(text->textState.GetRenderMode(), PdfiumTextRenderMode::kClip);
  // The text clips what follows; a null entry ends its group.
  const CPdfiumPathObject* clipped = PathAt(f, 1);
  ASSERT_EQ(clipped->clipPath.GetTextCount(), 2u);
  EXPECT_NE(clipped->clipPath.GetText(0), nullptr);
  EXPECT_EQ(clipped->clipPath.GetText(1), nullptr);
  // Storage order of the text matrix is a, c, b, d.
  ContentFixture skew("BT /F1 1 Tf 1 2 3 4 0 0 Tm (A) Tj ET", kHelvetica, {kHelveticaFont});
  const float* stored = TextAt(skew, 0)->textState.GetObject()->matrix;
  EXPECT_EQ(stored[0], 1.0f);
  EXPECT_EQ(stored[1], 3.0f);
  EXPECT_EQ(stored[2], 2.0f);
  EXPECT_EQ(stored[3], 4.0f);
}

TEST(ContentParser, InlineImages) {
  // Unfiltered data is sized from its dictionary, even when it holds "EI".
  const std::string sized = "q 20 0 0 10 5 5 cm BI /W 4 /H 1 /CS /G /BPC 8 ID \x45I \x01 EI Q 0 0 1 1 re f";
  ContentFixture f(sized);
  ASSERT_EQ(f.page->GetCount(), 2u);
  const CPdfiumImageObject* image = f.page->GetObjectByIndex(0)->AsImage();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->GetImage()->IsInline());
  EXPECT_EQ(image->GetImage()->GetPixelWidth(), 4u);
  EXPECT_EQ(image->GetImage()->GetDict()->GetNameFor("ColorSpace"), "DeviceGray");
  EXPECT_EQ(image->GetImage()->GetDict()->GetIntegerFor("BitsPerComponent"), 8);
  std::vector<uint8_t> data;
  ASSERT_TRUE(image->GetImage()->GetStream()->GetRawData(&data));
  EXPECT_EQ(data, (std::vector<uint8_t>{'E', 'I', ' ', 1}));
  EXPECT_EQ(image->GetBBox(), CPdfiumRect::FromLRBT(5, 25, 5, 15));

  // Filtered data ends at the first EI between white space.
  ContentFixture hex("BI /W 1 /H 1 /BPC 8 /CS /RGB /F /AHx ID FF00FF> EI 0 0 1 1 re f");
  ASSERT_EQ(hex.page->GetCount(), 2u);
  const CPdfiumImage* decoded = hex.page->GetObjectByIndex(0)->AsImage()->GetImage();
  EXPECT_EQ(decoded->GetDict()->GetNameFor("Filter"), "ASCIIHexDecode");
  std::vector<uint8_t> pixels;
  ASSERT_TRUE(decoded->GetStream()->GetDecodedData(16, &pixels));
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0xFF, 0x00, 0xFF}));

  // An image without EI ends the content; what came before stays.
  ContentFixture cut("0 0 1 1 re f BI /W 1 /H 1 /F /AHx ID 00");
  EXPECT_EQ(cut.page->GetCount(), 1u);
  EXPECT_TRUE(cut.page->IsParsed());
}

TEST(ContentParser, FormsParseIntoTheirOwnLists) {
  const std::vector<std::string> extra = {
      Form("0 0 1 rg 0 0 10 10 re f /Fm2 Do", "/Matrix [1 0 0 1 5 5] /Resources << /XObject << /Fm2 5 0 R >> >>"),
      Form("1 0 0 rg 0 0 5 5 re f"),
  };
  ContentFixture f("2 w 3 0 0 3 0 0 cm /Fm1 Do 0 0 1 1 re f", "<< /XObject << /Fm1 4 0 R >> >>", extra);
  ASSERT_EQ(f.page->GetCount(), 2u);
  const CPdfiumFormObject* outer = f.page->GetObjectByIndex(0)->AsForm();
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->formMatrix, CPdfiumMatrix(3, 0, 0, 3, 15, 15));
  ASSERT_TRUE(outer->GetForm()->IsParsed());
  ASSERT_EQ(outer->GetForm()->GetCount(), 2u);
  // The form's objects are in form space and inherit the line width.
  const CPdfiumPageObject* square = outer->GetForm()->GetObjectByIndex(0);
  EXPECT_TRUE(square->AsPath()->matrix.IsIdentity());
  EXPECT_EQ(square->graphState.GetLineWidth(), 2.0f);
  const CPdfiumFormObject* inner = outer->GetForm()->GetObjectByIndex(1)->AsForm();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetForm()->GetObjectByIndex(0)->colorState.GetFillRGB(), 0x0000FFu);
  // The box covers the form's objects on the page.
  EXPECT_EQ(outer->GetBBox(), CPdfiumRect::FromLRBT(15, 45, 15, 45));
  // Drawing order runs through the forms in content order.
  EXPECT_LT(outer->GetDrawOrder(), square->GetDrawOrder());
  EXPECT_LT(inner->GetForm()->GetObjectByIndex(0)->GetDrawOrder(), f.page->GetObjectByIndex(1)->GetDrawOrder());
}

TEST(ContentParser, TransparencyGroupsStartWithoutTheInvokingAlphaBlendAndMask) {
  // Fm1 is a transparency group, Fm2 a plain form; both are drawn with the
  // same state, and each draws a rectangle and the other form's twin Fm3
  // (a group) inside.
  const std::vector<std::string> extra = {
      Form("0 0 10 10 re f", "/Group << /S /Transparency >>"),
      Form("0 0 10 10 re f /Fm3 Do", "/Resources << /XObject << /Fm3 4 0 R >> >>"),
      "<< /Type /ExtGState /ca 0.5 /CA 0.25 /BM /Multiply /SMask << /S /Luminosity /G 4 0 R >> /FL 3 /LW 4 >>",
  };
  ContentFixture f("/GS gs /Fm1 Do /Fm2 Do 0 0 1 1 re f",
                   "<< /XObject << /Fm1 4 0 R /Fm2 5 0 R >> /ExtGState << /GS 6 0 R >> >>", extra);
  ASSERT_EQ(f.page->GetCount(), 3u);
  const auto expectInvoking = [](const CPdfiumPageObject* object, const char* what) {
    EXPECT_FLOAT_EQ(object->generalState.GetFillAlpha(), 0.5f) << what;
    EXPECT_FLOAT_EQ(object->generalState.GetStrokeAlpha(), 0.25f) << what;
    EXPECT_EQ(object->generalState.GetBlendType(), PdfiumBlendMode::kMultiply) << what;
    EXPECT_NE(object->generalState.GetSoftMask(), nullptr) << what;
  };
  const auto expectReset = [](const CPdfiumPageObject* object, const char* what) {
    EXPECT_FLOAT_EQ(object->generalState.GetFillAlpha(), 1.0f) << what;
    EXPECT_FLOAT_EQ(object->generalState.GetStrokeAlpha(), 1.0f) << what;
    EXPECT_EQ(object->generalState.GetBlendType(), PdfiumBlendMode::kNormal) << what;
    EXPECT_EQ(object->generalState.GetSoftMask(), nullptr) << what;
    // The rest of the state is still the invoking one.
    EXPECT_FLOAT_EQ(object->generalState.GetFlatness(), 3.0f) << what;
    EXPECT_FLOAT_EQ(object->graphState.GetLineWidth(), 4.0f) << what;
  };
  const CPdfiumFormObject* group = f.page->GetObjectByIndex(0)->AsForm();
  const CPdfiumFormObject* plain = f.page->GetObjectByIndex(1)->AsForm();
  ASSERT_TRUE(group && plain);
  // The form objects and what follows them keep the state they were drawn with.
  expectInvoking(group, "group object");
  expectInvoking(plain, "plain form object");
  expectInvoking(f.page->GetObjectByIndex(2), "object after the forms");
  ASSERT_EQ(group->GetForm()->GetCount(), 1u);
  expectReset(group->GetForm()->GetObjectByIndex(0), "inside the group");
  // A form that is no group hands its state on to its content.
  ASSERT_EQ(plain->GetForm()->GetCount(), 2u);
  expectInvoking(plain->GetForm()->GetObjectByIndex(0), "inside the plain form");
  const CPdfiumFormObject* nested = plain->GetForm()->GetObjectByIndex(1)->AsForm();
  ASSERT_TRUE(nested);
  expectInvoking(nested, "group object inside the plain form");
  ASSERT_EQ(nested->GetForm()->GetCount(), 1u);
  expectReset(nested->GetForm()->GetObjectByIndex(0), "inside the nested group");
}

TEST(ContentParser, AFormThatDrawsItselfStops) {
  const std::vector<std::string> extra = {
      Form("0 0 1 1 re f /Me Do", "/Resources << /XObject << /Me 4 0 R >> >>"),
  };
  ContentFixture f("/Me Do", "<< /XObject << /Me 4 0 R >> >>", extra);
  ASSERT_EQ(f.page->GetCount(), 1u);
  const CPdfiumForm* form = f.page->GetObjectByIndex(0)->AsForm()->GetForm();
  // The form's own Do is refused: it is being parsed already.
  ASSERT_EQ(form->GetCount(), 1u);
  EXPECT_TRUE(form->GetObjectByIndex(0)->IsPath());
}

TEST(ContentParser, FormNestingStopsAtTheLimit) {
  // Forms 4 to 43, each drawing the next: only the first 32 are parsed.
  std::vector<std::string> extra;
  for (int i = 0; i < 40; ++i) {
    extra.push_back(Form("0 0 1 1 re f /N Do", "/Resources << /XObject << /N " + std::to_string(5 + i) + " 0 R >> >>"));
  }
  ContentFixture f("/N Do", "<< /XObject << /N 4 0 R >> >>", extra);
  int depth = 0;
  const CPdfiumPageObjects* list = f.page.get();
  while (list && list->GetCount() > 0) {
    const CPdfiumPageObject* last = list->GetObjectByIndex(list->GetCount() - 1);
    if (!last->IsForm()) break;
    list = last->AsForm()->GetForm();
    ++depth;
  }
  EXPECT_EQ(depth, pdfium_limits::kMaxFormNesting);
}

TEST(ContentParser, MarkedContent) {
  ContentFixture f(
      "/Artifact BMC 0 0 1 1 re f /P <</MCID 7>> BDC 0 0 1 1 re f /Span /MC0 BDC 0 0 1 1 re f EMC "
      "/Span << /ActualText (x) /MCID 9 >> BDC 0 0 1 1 re f EMC EMC EMC 0 0 1 1 re f EMC",
      "<< /Properties << /MC0 << /Type /OCG /Name (layer) >> >> >>");
  ASSERT_EQ(f.page->GetCount(), 5u);
  const CPdfiumContentMarks& first = f.page->GetObjectByIndex(0)->contentMarks;
  ASSERT_EQ(first.CountItems(), 1u);
  EXPECT_EQ(first.GetItem(0).GetTag(), "Artifact");
  EXPECT_EQ(first.GetItem(0).GetParamKind(), PdfiumMarkParamKind::kNone);
  const CPdfiumContentMarks& second = f.page->GetObjectByIndex(1)->contentMarks;
  ASSERT_EQ(second.CountItems(), 2u);
  EXPECT_EQ(second.GetItem(1).GetParamKind(), PdfiumMarkParamKind::kMCID);
  EXPECT_EQ(second.GetMarkedContentID(), 7);
  const CPdfiumContentMarks& third = f.page->GetObjectByIndex(2)->contentMarks;
  ASSERT_EQ(third.CountItems(), 3u);
  EXPECT_EQ(third.GetItem(2).GetParamKind(), PdfiumMarkParamKind::kPropertiesResource);
  EXPECT_EQ(third.GetItem(2).GetPropertyName(), "MC0");
  ASSERT_NE(third.GetItem(2).GetParam(), nullptr);
  EXPECT_EQ(third.GetItem(2).GetParam()->GetNameFor("Type"), "OCG");
  const CPdfiumContentMarks& fourth = f.page->GetObjectByIndex(3)->contentMarks;
  EXPECT_EQ(fourth.GetItem(2).GetParamKind(), PdfiumMarkParamKind::kDirectDictionary);
  EXPECT_EQ(fourth.GetMarkedContentID(), 9);
  // Every sequence is closed before the last object; the extra EMC is
  // ignored.
  EXPECT_EQ(f.page->GetObjectByIndex(4)->contentMarks.CountItems(), 0u);
}

TEST(ContentParser, UnknownOperatorsAreSkippedAndAFatalErrorKeepsWhatWasParsed) {
  ContentFixture f("0 0 1 1 re f 1 2 3 frobnicate BX /Foo xyzzy EX 0 0 2 2 re f [1 2 (x) <<");
  EXPECT_TRUE(f.page->IsParsed());
  EXPECT_TRUE(f.page->ParseStoppedEarly());
  ASSERT_EQ(f.page->GetCount(), 2u);
  EXPECT_EQ(PathAt(f, 1)->path->GetPoint(2), CPdfiumPoint(2, 2));
}

TEST(ContentParser, PagesReadTheirHolderFromTheDictionary) {
  ContentFixture f("0 0 1 1 re f", "<< /ExtGState << >> >>");
  CPdfiumPage& page = *f.page;
  EXPECT_TRUE(page.IsPage());
  EXPECT_EQ(page.GetDocument(), f.opened.document);
  EXPECT_EQ(page.GetDict(), page.GetPageDict());
  ASSERT_NE(page.GetResources(), nullptr);
  EXPECT_TRUE(page.GetResources()->KeyExist("ExtGState"));
  EXPECT_EQ(page.GetPageResources(), page.GetResources());
  EXPECT_EQ(page.GetBBox(), CPdfiumRect::FromLRBT(0, 200, 0, 200));
  // Loading the page again drops its parsed content.
  page.SetPageDict(page.GetPageDict());
  EXPECT_FALSE(page.IsParsed());
  EXPECT_EQ(page.GetCount(), 0u);
  page.ParseContent();
  EXPECT_EQ(page.GetCount(), 1u);
}

TEST(ContentParser, Type3GlyphMetrics) {
  auto document = std::make_unique<CPdfiumDocument>(nullptr);
  std::unique_ptr<CPdfiumObject> parsed = pagetest::ParseObject("<< /Length 0 >>");
  auto stream = std::make_unique<CPdfiumStream>(
      std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(parsed.release())));
  const std::string content = "500 0 10 -20 490 700 d1 1 0 0 rg 0 0 100 100 re f";
  stream->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
  CPdfiumForm form(document.get(), nullptr, stream.get());
  form.ParseContent();
  ASSERT_TRUE(form.HasType3Metrics());
  EXPECT_FALSE(form.IsType3Colored());
  EXPECT_EQ(form.GetType3Width(), 500.0f);
  EXPECT_EQ(form.GetType3BBox(), CPdfiumRect::FromLRBT(10, 490, -20, 700));
  // After d1 the glyph takes the colour of the text that shows it.
  ASSERT_EQ(form.GetCount(), 1u);
  EXPECT_EQ(form.GetObjectByIndex(0)->colorState.GetFillRGB(), 0u);
}

TEST(ContentParser, ProgressiveParsingPausesBetweenSteps) {
  std::string content;
  for (int i = 0; i < 5000; ++i) content += "0 0 1 1 re f ";
  ContentFixture big(content);
  CPdfiumPage page;
  page.Load(big.opened.document, big.opened.document->GetPageDictionary(0), true);
  struct Always : IPdfiumPause {
    bool NeedToPauseNow() override { return true; }
  } pause;
  page.StartParse();
  EXPECT_EQ(page.GetParseState(), PdfiumParseState::kParsing);
  int steps = 0;
  while (!page.ContinueParse(&pause)) ++steps;
  EXPECT_GT(steps, 2);
  EXPECT_TRUE(page.IsParsed());
  EXPECT_EQ(page.GetCount(), 5000u);
  // A parsed page counts in the page data, which refuses a forced clear
  // while it does.
  CPdfiumPageData* data = big.opened.document->GetPageData();
  EXPECT_EQ(data->GetParsedPageCount(), 2);  // this page and the fixture's own
  big.page.reset();
  EXPECT_FALSE(data->Clear(true));
  page.ClearParsedContent();
  EXPECT_EQ(page.GetParseState(), PdfiumParseState::kNotParsed);
  EXPECT_EQ(page.GetCount(), 0u);
  EXPECT_EQ(data->GetParsedPageCount(), 0);
  EXPECT_TRUE(data->Clear(true));
}

}  // namespace
