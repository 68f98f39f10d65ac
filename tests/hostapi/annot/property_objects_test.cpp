// Property objects of Square and Circle with their border objects: the
// border style and effect readings of built fixtures, the refused codes,
// clones that leave their source alone, and a Square on lo-report with a
// dashed border, stroke and interior colours, saved and checked by qpdf
// and drawn by pdftoppm inside its rectangle only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_border.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_ref.h"
#include "hostapi/annot/pdf_color.h"
#include "api/std_wide_string.h"
#include "hostapi/annot/pdf_page_annotations.h"
#include "hostapi/annot/pdf_point_list.h"
#include "hostapi/annot/wrap_annotation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/support/slot_of.h"

namespace {

using pdfium_test::JsonValue;

// Wraps one annotation of the first page by its index and returns its square properties. The kind
// is checked before the cast, because the cast itself would accept another type of annotation. A
// wrong kind or a failed wrap gives a null reference, which callers have to test.
PdfRef<IPdfSquareCircleProperties> SquareProperties(annot_test::Document* document, int32_t index) {
  CAnnotHandle* handle = document->List(0)->GetAnnotAt(index);
  PdfRef<IPdfAnnotation> annotation(WrapAnnotation(document->engine.get(), handle, false));
  if (!annotation || annotation->GetKind() != kPdfAnnotSquare) return PdfRef<IPdfSquareCircleProperties>();
  return PdfRef<IPdfSquareCircleProperties>(static_cast<IPdfSquareAnnotation*>(annotation.Get())->GetSquareProperties());
}

// Copies the dash array into a vector that tests can compare. A border style without D and one
// with an empty D are both expected to come out as an empty vector.
std::vector<int32_t> Dashes(IPdfBorderStyle* style) {
  std::vector<int32_t> out;
  PdfRef<IPdfIntegerList> list(style->GetDashArray());
  ReadIntegerList(list.Get(), &out, 100);
  return out;
}

// Pins methods of the property interfaces and their helper objects to fixed positions. The
// annotation property interfaces begin their own methods at 14, while helpers such as the border
// style begin at 5. A method added to a base interface would push back the methods of each
// interface derived from it. A listed method that moves fails here, so an addition goes to the end
// of its interface.
TEST(PropertyObjects, SlotsAreInTheirFixedOrder) {
  vantrel::testing::ExpectSlots({
      SLOT(IPdfSquareCircleProperties, GetBorder, 14), SLOT(IPdfSquareCircleProperties, GetInteriorColor, 15),
      SLOT(IPdfSquareCircleProperties, SetInteriorColor, 16),
      SLOT(IPdfSquareCircleProperties, GetRectDifferences, 17),
      SLOT(IPdfSquareCircleProperties, SetRectDifferences, 18),
      SLOT(IPdfAnnotationBorder, GetColor, 5),     SLOT(IPdfAnnotationBorder, SetColor, 6),
      SLOT(IPdfAnnotationBorder, SetBorderStyle, 7), SLOT(IPdfAnnotationBorder, GetBorderStyle, 8),
      SLOT(IPdfAnnotationBorder, SetBorderEffect, 9), SLOT(IPdfAnnotationBorder, GetBorderEffect, 10),
      SLOT(IPdfBorderStyle, GetDashArray, 5),      SLOT(IPdfBorderStyle, SetDashArray, 6),
      SLOT(IPdfBorderStyle, GetWidth, 7),          SLOT(IPdfBorderStyle, SetWidth, 8),
      SLOT(IPdfBorderStyle, GetStyle, 9),          SLOT(IPdfBorderStyle, SetStyle, 10),
      SLOT(IPdfBorderStyle, Clone, 11),
      SLOT(IPdfBorderEffect, GetStyle, 5),         SLOT(IPdfBorderEffect, SetStyle, 6),
      SLOT(IPdfBorderEffect, GetIntensity, 7),     SLOT(IPdfBorderEffect, SetIntensity, 8),
      SLOT(IPdfBorderEffect, Clone, 9),
      SLOT(IPdfIntegerList, IsEmpty, 5),           SLOT(IPdfIntegerList, GetHead, 6),
      SLOT(IPdfIntegerList, GetTail, 7),           SLOT(IPdfIntegerList, GetCount, 8),
      SLOT(IPdfIntegerListCursor, GetCurrent, 7),  SLOT(IPdfIntegerListCursor, Clone, 10),
      SLOT(IPdfDefaultAppearance, GetFontName, 5), SLOT(IPdfDefaultAppearance, SetFontName, 6),
      SLOT(IPdfDefaultAppearance, GetFontSize, 7), SLOT(IPdfDefaultAppearance, SetFontSize, 8),
      SLOT(IPdfDefaultAppearance, GetFillColor, 9), SLOT(IPdfDefaultAppearance, SetFillColor, 10),
      SLOT(IPdfDefaultAppearance, GetStrokeColor, 11), SLOT(IPdfDefaultAppearance, SetStrokeColor, 12),
      SLOT(IPdfDefaultAppearance, GetTextMatrix, 13), SLOT(IPdfDefaultAppearance, SetTextMatrix, 14),
      SLOT(IPdfFreeTextFormat, GetRichText, 5),    SLOT(IPdfFreeTextFormat, SetRichText, 6),
      SLOT(IPdfFreeTextFormat, GetDefaultStyle, 7), SLOT(IPdfFreeTextFormat, SetDefaultStyle, 8),
      SLOT(IPdfFreeTextFormat, GetColor, 9),       SLOT(IPdfFreeTextFormat, SetColor, 10),
      SLOT(IPdfFreeTextFormat, GetDefaultAppearance, 11), SLOT(IPdfFreeTextFormat, SetDefaultAppearance, 12),
      SLOT(IPdfFreeTextFormat, GetQuadding, 13),   SLOT(IPdfFreeTextFormat, SetQuadding, 14),
      SLOT(IPdfFreeTextProperties, GetFormat, 14), SLOT(IPdfFreeTextProperties, GetBorder, 15),
      SLOT(IPdfFreeTextCalloutProperties, GetCalloutLine, 14),
      SLOT(IPdfFreeTextCalloutProperties, SetCalloutLine, 15),
      SLOT(IPdfFreeTextCalloutProperties, GetCalloutLineEnding, 16),
      SLOT(IPdfFreeTextCalloutProperties, SetCalloutLineEnding, 17),
      SLOT(IPdfFreeTextCalloutProperties, GetRectDifferences, 18),
      SLOT(IPdfFreeTextCalloutProperties, SetRectDifferences, 19),
      SLOT(IPdfFreeTextCalloutProperties, GetFormat, 20), SLOT(IPdfFreeTextCalloutProperties, GetBorder, 21),
      SLOT(IPdfFreeTextTypewriterProperties, GetFormat, 14),
      SLOT(IPdfLinkProperties, GetHighlightMode, 14), SLOT(IPdfLinkProperties, SetQuadPoints, 17),
      SLOT(IPdfLinkProperties, GetBorder, 18),
      SLOT(IPdfLineProperties, GetBorder, 14),     SLOT(IPdfLineProperties, GetLine, 17),
      SLOT(IPdfLineProperties, SetLineEndings, 20), SLOT(IPdfLineProperties, GetShowCaption, 25),
      SLOT(IPdfLineProperties, GetCaptionPosition, 29), SLOT(IPdfLineProperties, GetMeasure, 31),
      SLOT(IPdfLineProperties, SetCaptionOffset, 34),
      SLOT(IPdfPolygonProperties, GetInteriorColor, 14), SLOT(IPdfPolygonProperties, GetVertices, 16),
      SLOT(IPdfPolygonProperties, GetBorder, 18),  SLOT(IPdfPolygonProperties, SetMeasure, 20),
      SLOT(IPdfPolyLineProperties, GetBorder, 14), SLOT(IPdfPolyLineProperties, GetVertices, 15),
      SLOT(IPdfPolyLineProperties, GetInteriorColor, 17), SLOT(IPdfPolyLineProperties, GetLineEndings, 19),
      SLOT(IPdfPolyLineProperties, SetMeasure, 22),
      SLOT(IPdfInkProperties, GetColor, 14),       SLOT(IPdfInkProperties, GetInkList, 16),
      SLOT(IPdfInkProperties, SetInkList, 17),     SLOT(IPdfInkProperties, SetBorderStyle, 19),
      SLOT(IPdfPointListList, GetHead, 6),         SLOT(IPdfPointListList, GetCount, 8),
      SLOT(IPdfPointListListCursor, GetCurrent, 7), SLOT(IPdfPointListListCursor, Clone, 10),
      SLOT(IPdfWatermarkProperties, GetFixedPrint, 14), SLOT(IPdfWatermarkProperties, SetFixedPrint, 15),
      SLOT(IPdfFixedPrint, GetMatrix, 5),          SLOT(IPdfFixedPrint, SetVertical, 10),
      SLOT(IPdfRedactProperties, GetQuadPoints, 14), SLOT(IPdfRedactProperties, GetFillColor, 16),
      SLOT(IPdfRedactProperties, GetOverlayOpacity, 20), SLOT(IPdfRedactProperties, GetOverlayText, 24),
      SLOT(IPdfRedactProperties, GetRepeat, 26),   SLOT(IPdfRedactProperties, GetQuadding, 28),
      SLOT(IPdfRedactProperties, GetDefaultAppearance, 30), SLOT(IPdfRedactProperties, SetOverlayForm, 32),
      SLOT(IPdfRedactProperties, GetNormalAppearanceForm, 34),
  });
}

TEST(PropertyObjects, BorderStylesAndEffectsReadAsStored) {
  // One BS dictionary as written in the file, with the width, style code and dashes that must be
  // read from it.
  struct Row {
    std::string bs;
    float width;
    int32_t style;
    std::vector<int32_t> dashes;
  };
  // The first row shows that a dash of 3.7 is cut to 3 and not rounded to 4. The others cover the
  // fallbacks: a missing W reads as width 1, an unknown or missing S reads as solid, and a D that
  // is missing or empty gives no dashes.
  const std::vector<Row> rows = {
      {"<< /W 2 /S /D /D [3.7 2] >>", 2.0f, kPdfBorderDashed, {3, 2}},
      {"<< /S /Foo >>", 1.0f, kPdfBorderSolid, {}},
      {"<< /S /U /D [] >>", 1.0f, kPdfBorderUnderline, {}},
      {"<< >>", 1.0f, kPdfBorderSolid, {}},
  };
  std::string annots;
  std::vector<std::string> bodies;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The annotations are numbered from object 4, so rows 0 to 3 become "4 0 R" to "7 0 R". The
    // order of the references has to match that of the bodies, because the loop below finds each
    // row again by its index.
    annots += std::to_string(4 + i) + " 0 R ";
    bodies.push_back("<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /BS " + rows[i].bs +
                     " /BE << /S /c /I 2 >> >>");
  }
  auto document = annot_test::AnnotPage(annots, bodies);
  ASSERT_EQ(document->result, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    PdfRef<IPdfSquareCircleProperties> properties(SquareProperties(document.get(), static_cast<int32_t>(i)));
    ASSERT_TRUE(properties) << i;
    PdfRef<IPdfAnnotationBorder> border(properties->GetBorder());
    ASSERT_TRUE(border);
    PdfRef<IPdfBorderStyle> style(border->GetBorderStyle());
    ASSERT_TRUE(style);
    // The getters are checked before any setter is called on the same object, so the values are
    // those of the stored dictionary.
    EXPECT_EQ(style->GetWidth(), rows[i].width) << rows[i].bs;
    EXPECT_EQ(style->GetStyle(), rows[i].style) << rows[i].bs;
    EXPECT_EQ(Dashes(style.Get()), rows[i].dashes) << rows[i].bs;
    // A refused code leaves S as it was.
    EXPECT_FALSE(style->SetStyle(5));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_EQ(style->GetStyle(), rows[i].style);
    PdfRef<IPdfBorderEffect> effect(border->GetBorderEffect());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetStyle(), kPdfBorderEffectNone);  // a lower-case c is no cloud
    // The intensity is read by itself: a style name that isn't recognised doesn't reset the 2
    // stored in I.
    EXPECT_EQ(effect->GetIntensity(), 2);
    EXPECT_FALSE(effect->SetStyle(2));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_FALSE(border->SetBorderStyle(nullptr));
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  }

  // A clone changed and stored into another annotation leaves its source.
  PdfRef<IPdfSquareCircleProperties> first(SquareProperties(document.get(), 0));
  PdfRef<IPdfSquareCircleProperties> second(SquareProperties(document.get(), 1));
  PdfRef<IPdfAnnotationBorder> firstBorder(first->GetBorder());
  PdfRef<IPdfAnnotationBorder> secondBorder(second->GetBorder());
  // Row 0 is the source, with width 2 and dashes {3, 2}, and row 1 is the target. The values set
  // on the copy differ from both, so a mix-up between the objects would show.
  PdfRef<IPdfBorderStyle> source(firstBorder->GetBorderStyle());
  PdfRef<IPdfBorderStyle> copy(source->Clone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->SetWidth(7));
  PdfRef<IPdfIntegerList> empty(NewIntegerList({}));
  // An empty list is a valid value and takes away the dashes the clone brought along. Without this
  // step the target would read {3, 2}.
  EXPECT_TRUE(copy->SetDashArray(empty.Get()));
  EXPECT_TRUE(secondBorder->SetBorderStyle(copy.Get()));
  PdfRef<IPdfBorderStyle> stored(secondBorder->GetBorderStyle());
  EXPECT_EQ(stored->GetWidth(), 7.0f);
  EXPECT_TRUE(Dashes(stored.Get()).empty());
  // The style is fetched from the first border again. The check therefore covers the annotation's
  // own dictionary and not only the object held in source.
  PdfRef<IPdfBorderStyle> again(firstBorder->GetBorderStyle());
  EXPECT_EQ(again->GetWidth(), 2.0f);
  EXPECT_EQ(Dashes(again.Get()), (std::vector<int32_t>{3, 2}));
}

TEST(PropertyObjects, SquareBorderAndColoursAreSavedAndDrawnInItsRect) {
  if (!vantrel::testing::ToolAvailable("qpdf") || !vantrel::testing::ToolAvailable("pdftoppm"))
    GTEST_SKIP() << "no qpdf or pdftoppm";
  auto document = annot_test::LoadCorpus("lo-report.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), document->List(0)));
  // The new annotation is reached through its entry, the entry's comment and the comment's
  // annotation. The cast to a square further down rests on the kind requested here.
  PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(kPdfAnnotKindSquare));
  PdfRef<IPdfComment> comment(at->GetComment());
  PdfRef<IPdfAnnotation> annotation(comment->GetAnnotation());
  PdfRef<IPdfSquareCircleProperties> properties(
      static_cast<IPdfSquareAnnotation*>(annotation.Get())->GetSquareProperties());
  ASSERT_TRUE(properties);
  const PdfRect rect{100, 250, 400, 500};
  EXPECT_TRUE(properties->SetRect(&rect));
  // A new square has no interior colour. The getter answers null and leaves the last error at 0,
  // so a missing entry can be told from a failed read.
  EXPECT_FALSE(properties->GetInteriorColor());
  EXPECT_EQ(GetPdfLastError(), 0u);
  PdfRef<IPdfColor> grey(NewDeviceColor({0.5f}));
  EXPECT_TRUE(properties->SetInteriorColor(grey.Get()));
  PdfRef<IPdfAnnotationBorder> border(properties->GetBorder());
  PdfRef<IPdfColor> blue(NewDeviceColor({0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(border->SetColor(blue.Get()));
  // Width, style and dashes are first changed on this style object and then stored together by
  // SetBorderStyle. The saved file is checked afterwards, so leaving out that last call would
  // leave the result to whatever the setters do on their own.
  PdfRef<IPdfBorderStyle> style(border->GetBorderStyle());
  EXPECT_TRUE(style->SetWidth(2));
  EXPECT_TRUE(style->SetStyle(kPdfBorderDashed));
  PdfRef<IPdfIntegerList> dashes(NewIntegerList({3, 2}));
  EXPECT_TRUE(style->SetDashArray(dashes.Get()));
  EXPECT_TRUE(border->SetBorderStyle(style.Get()));

  std::vector<uint8_t> bytes;
  // A result of 0 means the save failed. The bytes go to a scratch file because qpdf and pdftoppm
  // both need a path.
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("square-border.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  // qpdf names objects in the form "12 0 R", so the annotation's object number leads straight to
  // its dictionary.
  const JsonValue* dict = qpdf.Object(std::to_string(annotation->GetObjectNumber()) + " 0 R");
  ASSERT_TRUE(dict);
  const JsonValue* bs = qpdf.Get(dict, "/BS");
  ASSERT_TRUE(bs);
  const JsonValue* w = qpdf.Get(bs, "/W");
  // Numbers are compared by value, so "2" and "2.0" are equally good in the file. A missing W
  // turns into 0 and fails the comparison instead of being read through a null pointer.
  EXPECT_EQ(w ? std::stof(w->text) : 0.0f, 2.0f);
  const JsonValue* s = qpdf.Get(bs, "/S");
  EXPECT_EQ(s ? s->text : "", "/D");
  const JsonValue* d = qpdf.Get(bs, "/D");
  ASSERT_TRUE(d && d->items.size() == 2);
  EXPECT_EQ(d->items[0].text, "3");
  const JsonValue* ic = qpdf.Get(dict, "/IC");
  // A grey colour has to be stored with its one component. An interior colour widened to RGB would
  // have three items and fail here.
  ASSERT_TRUE(ic && ic->items.size() == 1);
  EXPECT_EQ(std::stof(ic->items[0].text), 0.5f);
  const JsonValue* c = qpdf.Get(dict, "/C");
  ASSERT_TRUE(c && c->items.size() == 3);
  // The last of the three components is the blue one, set to 1 above.
  EXPECT_EQ(std::stof(c->items[2].text), 1.0f);

  // Poppler draws the square from these entries: grey inside, nothing
  // outside the rectangle.
  const auto before = vantrel::testing::PdftoppmPage(vantrel::testing::CorpusPath("lo-report.pdf"), 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_GT(before.width, 0);
  ASSERT_EQ(before.width, after.width);
  bool outside = false;
  int grey_inside = 0;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      // The raster has three bytes per pixel, row after row. With a width of 612, the pixel at x 2
      // in row 1 starts at (612 + 2) * 3 = 1842.
      const size_t i = (static_cast<size_t>(y) * before.width + x) * 3;
      int difference = 0;
      for (int k = 0; k < 3; ++k) difference = std::max(difference, std::abs(before.rgb[i + k] - after.rgb[i + k]));
      // Takes the largest difference of the three channels, and differences below 30 don't count
      // as drawing.
      if (difference < 30) continue;
      // Uses the centre of the pixel and turns the vertical axis round, because raster rows run
      // down from the top while PDF coordinates run up from the bottom. On a page 792 high, row 0
      // lies at y 791.5.
      const double px = x + 0.5, py = before.height - (y + 0.5);
      const bool in = px >= rect.left - 1.5 && px <= rect.right + 1.5 && py >= rect.bottom - 1.5 && py <= rect.top + 1.5;
      if (!in) outside = true;
      // A grey of 0.5 is about 128 of 255, and a tolerance of 8 allows for rounding. Red must also
      // equal blue, which keeps pixels of the blue border out of the count.
      if (in && std::abs(after.rgb[i] - 128) < 8 && after.rgb[i] == after.rgb[i + 2]) ++grey_inside;
    }
  }
  EXPECT_FALSE(outside);
  EXPECT_GT(grey_inside, 1000);
}

// Takes over the caller's reference and releases it on return, so it is meant for a string fresh
// from a getter and not for one that a PdfRef still holds. The text is built with its length and
// not up to a terminator. A null string and an empty one both give "".
std::string Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> owned(text);
  return owned ? std::string(owned->GetString(), owned->GetLength()) : std::string();
}

// Like Bytes, this takes over the reference it is given, so getter results can be passed in
// directly. The outcome of the read isn't reported; callers compare the vector with the components
// they expect.
std::vector<float> Components(IPdfColor* color) {
  PdfRef<IPdfColor> owned(color);
  std::vector<float> out;
  ReadColorComponents(owned.Get(), &out);
  return out;
}

// Wraps an annotation of the first page without looking at its kind. Callers cast the result to a
// concrete interface, so the index has to point at an annotation of that type.
PdfRef<IPdfAnnotation> AnnotationAt(annot_test::Document* document, int32_t index) {
  return PdfRef<IPdfAnnotation>(WrapAnnotation(document->engine.get(), document->List(0)->GetAnnotAt(index), false));
}

TEST(PropertyObjects, FreeTextFormatDefaultAppearanceAndCallout) {
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R 6 0 R 7 0 R",
      {"<< /Type /Annot /Subtype /FreeText /Rect [0 0 10 10] /DA (/Helv 12 Tf 0 0 1 rg) >>",
       "<< /Type /Annot /Subtype /FreeText /Rect [0 0 10 10] /DA (1 g) >>",
       "<< /Type /Annot /Subtype /FreeText /IT /FreeTextCallout /Rect [0 0 10 10] /CL [10 20 30 40 50 60] "
       "/LE /OpenArrow >>",
       "<< /Type /Annot /Subtype /FreeText /IT /FreeTextCallout /Rect [0 0 10 10] /CL [1 2 3 4] >>"});
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfAnnotation> first(AnnotationAt(document.get(), 0));
  PdfRef<IPdfFreeTextProperties> properties(
      static_cast<IPdfFreeTextAnnotation*>(first.Get())->GetFreeTextProperties());
  ASSERT_TRUE(properties);
  PdfRef<IPdfFreeTextFormat> format(properties->GetFormat());
  PdfRef<IPdfDefaultAppearance> da(format->GetDefaultAppearance());
  ASSERT_TRUE(da);
  EXPECT_EQ(Bytes(da->GetFontName()), "Helv");
  EXPECT_EQ(da->GetFontSize(), 12.0f);
  // The fill comes from "0 0 1 rg". The DA sets no stroke colour, and the stroke then reads as
  // black in three components and not as a missing colour.
  EXPECT_EQ(Components(da->GetFillColor()), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(Components(da->GetStrokeColor()), (std::vector<float>{0, 0, 0}));
  PdfRef<IPdfAnnotationBorder> border(properties->GetBorder());
  EXPECT_EQ(Components(border->GetColor()), (std::vector<float>{0, 0, 1}));  // DA's fill

  // Gray and CMYK fills keep their own space.
  struct Row {
    std::vector<float> color;
    std::string written;
  };
  // The number of components selects the operator: one gives g, three give rg and four give k.
  const std::vector<Row> rows = {{{0.5f}, "0.5 g"}, {{0, 1, 0, 0}, "0 1 0 0 k"}, {{1, 0, 0}, "1 0 0 rg"}};
  PdfRef<IPdfByteString> key(NewByteStringFromCString("DA"));
  // The same appearance object goes through all rounds, so each fill replaces the one before. The
  // font part has to come through each time, which is why "/Helv 12 Tf" is looked for again.
  for (const Row& row : rows) {
    PdfRef<IPdfColor> color(NewDeviceColor(row.color));
    EXPECT_TRUE(da->SetFillColor(color.Get()));
    EXPECT_TRUE(format->SetDefaultAppearance(da.Get()));
    // Reads the DA entry from the annotation itself, so the test sees the stored string and not
    // the state of the appearance object.
    const std::string stored = Bytes(first->GetString(key.Get()));
    EXPECT_NE(stored.find(row.written), std::string::npos) << stored;
    EXPECT_NE(stored.find("/Helv 12 Tf"), std::string::npos) << stored;
  }
  EXPECT_FALSE(da->SetFillColor(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(format->SetDefaultAppearance(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  // A DA with only a colour: no font, the identity matrix.
  PdfRef<IPdfAnnotation> second(AnnotationAt(document.get(), 1));
  PdfRef<IPdfFreeTextProperties> plain(static_cast<IPdfFreeTextAnnotation*>(second.Get())->GetFreeTextProperties());
  PdfRef<IPdfFreeTextFormat> plainFormat(plain->GetFormat());
  PdfRef<IPdfDefaultAppearance> grayOnly(plainFormat->GetDefaultAppearance());
  EXPECT_EQ(grayOnly->GetFontSize(), 0.0f);
  // The helper turns a null string into "" as well, so a missing font name passes in either form.
  EXPECT_EQ(Bytes(grayOnly->GetFontName()), "");
  const PdfMatrix matrix = grayOnly->GetTextMatrix();
  EXPECT_EQ(matrix.a, 1.0f);
  EXPECT_EQ(matrix.e, 0.0f);

  // The callout: CL read in reverse, written back unchanged; LE range.
  PdfRef<IPdfAnnotation> callout(AnnotationAt(document.get(), 2));
  // The IT entry makes this FreeText annotation a callout of its own kind, and the cast below
  // depends on that.
  ASSERT_EQ(callout->GetKind(), kPdfAnnotFreeTextCallout);
  PdfRef<IPdfAnnotationProperties> common(callout->GetProperties());
  // The same annotation has two views: the common properties report the FreeText kind, while the
  // callout properties report their own. A caller must not conclude from the first that there is
  // no callout.
  EXPECT_EQ(common->GetKind(), kPdfPropertiesFreeText);
  PdfRef<IPdfFreeTextCalloutProperties> own(
      static_cast<IPdfFreeTextCalloutAnnotation*>(callout.Get())->GetFreeTextCalloutProperties());
  EXPECT_EQ(own->GetKind(), kPdfPropertiesFreeTextCallout);
  // CL holds (10, 20), (30, 40) and (50, 60). Read from the back, the first point is (50, 60), the
  // second (30, 40) and the third (10, 20).
  const PdfCalloutPoints line = own->GetCalloutLine();
  EXPECT_EQ(line.first.x, 50.0f);
  EXPECT_EQ(line.first.y, 60.0f);
  EXPECT_EQ(line.second.x, 30.0f);
  EXPECT_EQ(line.third.y, 20.0f);
  // Storing has to turn the order round again. If it wrote the points as given, the next read
  // would return 10 and not 50 as the first x.
  EXPECT_TRUE(own->SetCalloutLine(&line));
  PdfRef<IPdfByteString> clKey(NewByteStringFromCString("CL"));
  EXPECT_TRUE(callout->HasKey(clKey.Get()));
  const PdfCalloutPoints again = own->GetCalloutLine();
  EXPECT_EQ(again.first.x, 50.0f);
  EXPECT_EQ(again.third.x, 10.0f);
  // OpenArrow reads as code 4. The code 10 is refused, and the ending stays what it was.
  EXPECT_EQ(own->GetCalloutLineEnding(), 4);
  EXPECT_FALSE(own->SetCalloutLineEnding(10));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(own->GetCalloutLineEnding(), 4);
  PdfRef<IPdfAnnotation> shortLine(AnnotationAt(document.get(), 3));
  PdfRef<IPdfFreeTextCalloutProperties> shortOwn(
      static_cast<IPdfFreeTextCalloutAnnotation*>(shortLine.Get())->GetFreeTextCalloutProperties());
  // Four numbers make only two points. The whole line then reads as zeros, so the points that are
  // there don't come through half-filled.
  const PdfCalloutPoints zeros = shortOwn->GetCalloutLine();
  EXPECT_EQ(zeros.first.x, 0.0f);
  EXPECT_EQ(zeros.third.y, 0.0f);
  // Without an LE entry the ending reads as 9, the same code that a line without LE gives for both
  // its ends.
  EXPECT_EQ(shortOwn->GetCalloutLineEnding(), 9);
}

TEST(PropertyObjects, LineEndingsHighlightModesAndRefusedCodes) {
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R 6 0 R 7 0 R",
      {"<< /Type /Annot /Subtype /Line /Rect [0 0 10 10] /L [1 2 3 4] >>",
       "<< /Type /Annot /Subtype /Line /Rect [0 0 10 10] /L [1 2] /LE [/OpenArrow /Foo] >>",
       "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /H /T >>",
       "<< /Type /Annot /Subtype /PolyLine /Rect [0 0 10 10] /LE [/Circle /Square] >>"});
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfAnnotation> plain(AnnotationAt(document.get(), 0));
  // A Line without an IT entry comes out as the dimension kind, so that is the interface the casts
  // in this test use.
  ASSERT_EQ(plain->GetKind(), kPdfAnnotLineDimension);
  PdfRef<IPdfLineProperties> line(static_cast<IPdfLineDimensionAnnotation*>(plain.Get())->GetLineProperties());
  PdfLineEndings endings = line->GetLineEndings();
  EXPECT_EQ(endings.start, 9);
  EXPECT_EQ(endings.end, 9);
  const PdfLinePoints points = line->GetLine();
  // L [1 2 3 4] splits into the start (1, 2) and the end (3, 4).
  EXPECT_EQ(points.start.x, 1.0f);
  EXPECT_EQ(points.end.y, 4.0f);
  EXPECT_EQ(line->GetLeaderLineLength(), 0.0f);
  EXPECT_FALSE(line->GetShowCaption());
  // A line without a measure gives null and no error, while passing null to SetMeasure is an
  // invalid argument.
  EXPECT_FALSE(line->GetMeasure());
  EXPECT_EQ(GetPdfLastError(), 0u);
  EXPECT_FALSE(line->SetMeasure(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  PdfRef<IPdfAnnotation> ended(AnnotationAt(document.get(), 1));
  PdfRef<IPdfLineProperties> endedLine(static_cast<IPdfLineDimensionAnnotation*>(ended.Get())->GetLineProperties());
  endings = endedLine->GetLineEndings();
  // The two ends are read one by one: OpenArrow gives 4, and the unknown name Foo falls back to 9
  // without spoiling the start.
  EXPECT_EQ(endings.start, 4);
  EXPECT_EQ(endings.end, 9);
  const PdfLinePoints shortLine = endedLine->GetLine();
  EXPECT_EQ(shortLine.start.x, 0.0f);  // fewer than two points read as zeros
  // The start code 2 would do and only the end code 10 is refused. The start must still read 4
  // afterwards, so the pair is checked as a whole before any of it is stored.
  const PdfLineEndings bad{2, 10};
  EXPECT_FALSE(endedLine->SetLineEndings(&bad));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  endings = endedLine->GetLineEndings();
  EXPECT_EQ(endings.start, 4);
  EXPECT_FALSE(endedLine->SetCaptionPosition(2));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  PdfRef<IPdfAnnotation> linkObject(AnnotationAt(document.get(), 2));
  PdfRef<IPdfLinkProperties> link(static_cast<IPdfLinkAnnotation*>(linkObject.Get())->GetLinkProperties());
  EXPECT_EQ(link->GetHighlightMode(), 0);  // T reads as I
  EXPECT_FALSE(link->SetHighlightMode(4));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Null is allowed here: the link then has no quad points, and the getter returns an empty list
  // and not null. SetVertices on the polyline below refuses null instead.
  EXPECT_TRUE(link->SetQuadPoints(nullptr));
  PdfRef<IPdfPointList> none(link->GetQuadPoints());
  EXPECT_TRUE(none->IsEmpty());

  PdfRef<IPdfAnnotation> polyLineObject(AnnotationAt(document.get(), 3));
  PdfRef<IPdfPolyLineProperties> polyLine(
      static_cast<IPdfPolyLineAnnotation*>(polyLineObject.Get())->GetPolyLineProperties());
  endings = polyLine->GetLineEndings();
  // Circle reads as 1 and Square as 8. The two names differ so that a swap of start and end would
  // show.
  EXPECT_EQ(endings.start, 1);
  EXPECT_EQ(endings.end, 8);
  EXPECT_FALSE(polyLine->SetVertices(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

// Lines, polygons and ink on lo-report page 1, set up through their
// property objects and saved: qpdf reads back L, LE, Vertices, IC and
// InkList as set.
TEST(PropertyObjects, GeometryOfLinesPolygonsAndInkIsSavedAsQpdfReadsIt) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  auto document = annot_test::LoadCorpus("lo-report.pdf");
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfPageAnnotations> list(NewPageAnnotations(document->engine.get(), document->List(0)));
  // Creates an annotation of the given kind and follows its entry and comment to the annotation.
  // Each step passes a null on, so a failed creation shows up in the assertion after the three
  // calls and not as a crash in here.
  auto make = [&](int32_t kind) {
    PdfRef<IPdfAnnotationEntry> at(list->CreateAnnotation(kind));
    PdfRef<IPdfComment> comment(at ? at->GetComment() : nullptr);
    return PdfRef<IPdfAnnotation>(comment ? comment->GetAnnotation() : nullptr);
  };
  PdfRef<IPdfAnnotation> arrow(make(kPdfAnnotKindLineArrow));
  PdfRef<IPdfAnnotation> polygon(make(kPdfAnnotKindPolygonCloud));
  PdfRef<IPdfAnnotation> ink(make(kPdfAnnotKindInk));
  ASSERT_TRUE(arrow && polygon && ink);
  PdfRef<IPdfColor> red(NewDeviceColor({1, 0, 0}));

  PdfRef<IPdfLineProperties> line(static_cast<IPdfLineArrowAnnotation*>(arrow.Get())->GetLineProperties());
  const PdfLinePoints points{{100, 100}, {200, 150}};
  EXPECT_TRUE(line->SetLine(&points));
  const PdfLineEndings endings{1, 4};  // Circle, OpenArrow
  EXPECT_TRUE(line->SetLineEndings(&endings));
  EXPECT_TRUE(line->SetInteriorColor(red.Get()));

  PdfRef<IPdfPolygonProperties> shape(
      static_cast<IPdfPolygonCloudAnnotation*>(polygon.Get())->GetPolygonProperties());
  PdfRef<IPdfPointList> vertices(MakePointListFromVector({{300, 300}, {400, 300}, {350, 380}}));
  EXPECT_TRUE(shape->SetVertices(vertices.Get()));

  PdfRef<IPdfInkProperties> strokes(static_cast<IPdfInkAnnotation*>(ink.Get())->GetInkProperties());
  // The strokes have two and three points. With different lengths, strokes that were merged,
  // swapped or cut short can't pass the checks on the saved file.
  PdfRef<IPdfPointListList> lines(MakePointListList({{{50, 50}, {60, 70}}, {{80, 80}, {90, 95}, {100, 80}}}));
  EXPECT_TRUE(strokes->SetInkList(lines.Get()));
  // The refused null must leave the stored strokes alone, so the count read next is still 2.
  EXPECT_FALSE(strokes->SetInkList(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfPointListList> back(strokes->GetInkList());
  EXPECT_EQ(back->GetCount(), 2);

  std::vector<uint8_t> bytes;
  ASSERT_NE(model_test::SaveToBytes(*document->engine, &bytes, false, false, false), 0);
  const std::string path = model_test::ScratchFile("geometry.pdf", bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  model_test::QpdfJson qpdf(path);
  ASSERT_TRUE(qpdf.ok());
  // Turns a JSON array into floats. A missing array gives an empty vector, which then differs from
  // the expected values. The conditional yields a temporary copy of the items, and the range-based
  // loop keeps it alive until it ends.
  auto numbers = [&](const JsonValue* array) {
    std::vector<float> out;
    for (const JsonValue& item : array ? array->items : std::vector<JsonValue>{}) out.push_back(std::stof(item.text));
    return out;
  };
  const JsonValue* lineDict = qpdf.Object(std::to_string(arrow->GetObjectNumber()) + " 0 R");
  EXPECT_EQ(numbers(qpdf.Get(lineDict, "/L")), (std::vector<float>{100, 100, 200, 150}));
  const JsonValue* le = qpdf.Get(lineDict, "/LE");
  ASSERT_TRUE(le && le->items.size() == 2);
  EXPECT_EQ(le->items[0].text, "/Circle");
  EXPECT_EQ(le->items[1].text, "/OpenArrow");
  EXPECT_EQ(numbers(qpdf.Get(lineDict, "/IC")), (std::vector<float>{1, 0, 0}));
  const JsonValue* polygonDict = qpdf.Object(std::to_string(polygon->GetObjectNumber()) + " 0 R");
  // The three vertices are stored as one flat array of x and y in turn, and not as an array per
  // point as in InkList.
  EXPECT_EQ(numbers(qpdf.Get(polygonDict, "/Vertices")), (std::vector<float>{300, 300, 400, 300, 350, 380}));
  const JsonValue* it = qpdf.Get(polygonDict, "/IT");
  // Nothing in this test sets IT. It has to come from the kind chosen at creation, and it is what
  // marks the polygon as a cloud.
  EXPECT_EQ(it ? it->text : "", "/PolygonCloud");
  const JsonValue* inkDict = qpdf.Object(std::to_string(ink->GetObjectNumber()) + " 0 R");
  const JsonValue* inkList = qpdf.Get(inkDict, "/InkList");
  ASSERT_TRUE(inkList && inkList->items.size() == 2);
  // A stroke may be stored as a reference to another object, so it is resolved before its numbers
  // are read.
  EXPECT_EQ(numbers(qpdf.Resolve(&inkList->items[1])), (std::vector<float>{80, 80, 90, 95, 100, 80}));
}

// A host's colour that claims more components than any device colour.
class HostileColor final : public IPdfColor {
 public:
  explicit HostileColor(int32_t count) : count_(count) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // The counts are constants because the object lives on the stack of the test. Release never
  // reports zero, and references taken or dropped by the library have no effect on its lifetime.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  IPdfColorSpace* GetColorSpace() override { return nullptr; }
  IPdfColor* Clone() override { return nullptr; }
  int32_t GetComponentCount() override { return count_; }
  bool GetComponents(float* components) override {
    // Writes at most four values, whatever count is claimed. With 2 it fills two, with 1 << 30 it
    // still fills four, and with -1 it writes nothing, so a reader that relied on the count would
    // use values that were never set.
    for (int32_t i = 0; i < std::min(count_, 4); ++i) components[i] = 0.5f;
    return true;
  }

 private:
  int32_t count_;
};

// A host's point list whose cursor never ends.
class EndlessPoints final : public IPdfPointList {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // Constant counts again, as the list itself is a local variable of the test. Its cursors are
  // real heap objects and do count.
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  bool IsEmpty() override { return false; }
  // The new cursor starts with a count of 1, which belongs to the caller, so one Release destroys
  // it.
  IPdfPointListCursor* GetHead() override { return new Cursor(); }
  IPdfPointListCursor* GetTail() override { return nullptr; }
  // Four points is a proper length for one quadrilateral. The list therefore passes a check of its
  // count alone, and only the walk reveals that it doesn't end.
  int64_t GetCount() override { return 4; }

 private:
  class Cursor final : public IPdfPointListCursor {
   public:
    bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
    int64_t AddRef() override { return ++count_; }
    int64_t Release() override {
      // After the delete the method has to return at once, because count_ went away with the
      // object.
      if (--count_ == 0) {
        delete this;
        return 0;
      }
      return count_;
    }
    // Each step succeeds, so a loop that waits for a false result never finishes. A reader must
    // stop by itself once it has gone past the announced count.
    bool MoveNext() override { return true; }
    bool MovePrevious() override { return true; }
    PdfPoint GetCurrent() override { return PdfPoint{1, 2}; }
    bool IsEqual(IPdfPointListCursor*) override { return false; }
    bool Assign(IPdfPointListCursor*) override { return false; }
    IPdfPointListCursor* Clone() override { return nullptr; }

   private:
    int64_t count_ = 1;
  };
};

// A border style of the host's own making.
class ForeignBorderStyle final : public IPdfBorderStyle {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 2; }
  int64_t Release() override { return 1; }
  IPdfIntegerList* GetDashArray() override { return nullptr; }
  bool SetDashArray(IPdfIntegerList*) override { return false; }
  // Width and style are ordinary values. The refusal in the test therefore can't come from the
  // readings and has to depend on the object not being one of the library's own.
  float GetWidth() override { return 9; }
  bool SetWidth(float) override { return false; }
  int32_t GetStyle() override { return 1; }
  bool SetStyle(int32_t) override { return false; }
  IPdfBorderStyle* Clone() override { return nullptr; }
};

TEST(PropertyObjectsHostile, HostObjectsAreReadSafelyOrRefused) {
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R", {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /C [0 0 1] >>",
                      "<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] /QuadPoints [0 10 10 10 0 0 10 0] >>"});
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfSquareCircleProperties> square(SquareProperties(document.get(), 0));
  PdfRef<IPdfAnnotationBorder> border(square->GetBorder());
  // None of these is the component count of a device colour, which has 1, 3 or 4. The list takes
  // in both neighbours, a huge number and a negative one.
  for (int32_t count : {0, 2, 5, 1 << 30, -1}) {
    HostileColor color(count);
    EXPECT_FALSE(border->SetColor(&color)) << count;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    // The same colour is offered to the interior as well, so both setters have to check the count
    // for themselves.
    EXPECT_FALSE(square->SetInteriorColor(&color)) << count;
  }
  EXPECT_EQ(Components(border->GetColor()), (std::vector<float>{0, 0, 1}));  // C as it was
  ForeignBorderStyle foreign;
  // The foreign style is refused with the same code as a null one, so the host has to start from a
  // style that GetBorderStyle or Clone gave it.
  EXPECT_FALSE(border->SetBorderStyle(&foreign));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  PdfRef<IPdfAnnotation> highlight(AnnotationAt(document.get(), 1));
  PdfRef<IPdfTextMarkupProperties> markup(
      static_cast<IPdfHighlightAnnotation*>(highlight.Get())->GetTextMarkupProperties());
  EndlessPoints endless;
  // The call has to come back at all, which it does only if reading the list is bounded. It then
  // refuses the list as a whole and keeps none of the points already read.
  EXPECT_FALSE(markup->SetQuadPoints(&endless));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfPointList> quads(markup->GetQuadPoints());
  EXPECT_EQ(quads->GetCount(), 4);  // QuadPoints as they were
}

TEST(PropertyObjects, RedactionAndWatermarkEntries) {
  auto document = annot_test::AnnotPage(
      "4 0 R 5 0 R", {"<< /Type /Annot /Subtype /Redact /Rect [0 0 10 10] /OverlayText (Gone) >>",
                      "<< /Type /Annot /Subtype /Watermark /Rect [0 0 10 10] >>"});
  ASSERT_EQ(document->result, 0);
  PdfRef<IPdfAnnotation> redactObject(AnnotationAt(document.get(), 0));
  PdfRef<IPdfRedactProperties> redact(static_cast<IPdfRedactAnnotation*>(redactObject.Get())->GetRedactProperties());
  ASSERT_TRUE(redact);
  // The two opacities have different values for "not set": the overlay's reads as -1, the
  // annotation's own as 1.
  EXPECT_EQ(redact->GetOverlayOpacity(), -1.0f);
  EXPECT_EQ(redact->GetOpacity(), 1.0f);
  // The code 3 is refused while 1 is taken, and the getter confirms the accepted value.
  EXPECT_FALSE(redact->SetQuadding(3));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_TRUE(redact->SetQuadding(1));
  EXPECT_EQ(redact->GetQuadding(), 1u);
  PdfRef<IPdfWideString> text(redact->GetOverlayText());
  ASSERT_TRUE(text);
  EXPECT_EQ(std::wstring(text->GetString(), text->GetLength()), L"Gone");
  PdfRef<IPdfColor> black(NewDeviceColor({0.0f}));
  EXPECT_TRUE(redact->SetFillColor(black.Get()));
  EXPECT_EQ(Components(redact->GetFillColor()), std::vector<float>{0.0f});
  // Null is a valid argument here and removes the fill colour, after which the getter returns
  // null. SetOverlayForm below treats null as an error.
  EXPECT_TRUE(redact->SetFillColor(nullptr));
  EXPECT_FALSE(PdfRef<IPdfColor>(redact->GetFillColor()));
  EXPECT_FALSE(redact->GetOverlayForm());
  EXPECT_FALSE(redact->SetOverlayForm(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);

  PdfRef<IPdfAnnotation> watermarkObject(AnnotationAt(document.get(), 1));
  PdfRef<IPdfWatermarkProperties> watermark(
      static_cast<IPdfWatermarkAnnotation*>(watermarkObject.Get())->GetWatermarkProperties());
  // The watermark has no FixedPrint entry, yet an object comes back with 1 as the first matrix
  // value, ready to be changed and stored.
  PdfRef<IPdfFixedPrint> fixed(watermark->GetFixedPrint());
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->GetMatrix().a, 1.0f);
  // A quarter turn with a shift: the point (1, 0) goes to (10, 21), since x is 0 * 1 - 1 * 0 + 10
  // and y is 1 * 1 + 0 * 0 + 20.
  const PdfMatrix turn{0, 1, -1, 0, 10, 20};
  EXPECT_TRUE(fixed->SetMatrix(&turn));
  EXPECT_TRUE(fixed->SetHorizontal(0.25f));
  PdfRef<IPdfByteString> key(NewByteStringFromCString("FixedPrint"));
  EXPECT_FALSE(watermarkObject->HasKey(key.Get()));  // used once handed over
  EXPECT_TRUE(watermark->SetFixedPrint(fixed.Get()));
  EXPECT_TRUE(watermarkObject->HasKey(key.Get()));
  // Fetches a new object from the watermark, so the matrix and the horizontal value are read from
  // what was stored and not from the object changed above.
  PdfRef<IPdfFixedPrint> stored(watermark->GetFixedPrint());
  EXPECT_EQ(stored->GetMatrix().e, 10.0f);
  EXPECT_EQ(stored->GetHorizontal(), 0.25f);
  EXPECT_FALSE(watermark->SetFixedPrint(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

}  // namespace
